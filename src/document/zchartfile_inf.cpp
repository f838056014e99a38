/*
 * Converts the chart information record to and from its stored block. InfWriter appends
 * little-endian fields to a buffer; InfReader walks a span with a cursor and refuses reads past
 * its end. Writer and reader must keep one field order: two version words, the 44-byte fixed part,
 * the strings, the settings record, an end mark.
 */
#include "document/zchartfile_inf.h"

#include "lib/zbytes.h"

namespace {

// Each method appends at the end, so fields come out in call order.
class InfWriter {
public:
    void U16(uint16_t v) {
        uint8_t b[2];
        PutLe16(b, v);
        out_.insert(out_.end(), b, b + 2);
    }
    void U32(uint32_t v) {
        uint8_t b[4];
        PutLe32(b, v);
        out_.insert(out_.end(), b, b + 4);
    }
    void Raw(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }
    // Length first, as 32 bits, then the bytes with no terminator: "ab" becomes 02 00 00 00 'a'
    // 'b'.
    void String(const std::string& s) {
        U32(uint32_t(s.size()));
        Raw(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
};

class InfReader {
public:
    explicit InfReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    size_t Left() const { return bytes_.size() - pos_; }
    // Pointer into the span, or nullptr without advancing when fewer than n bytes remain.
    const uint8_t* Take(size_t n) {
        if (Left() < n) return nullptr;
        const uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    bool U32(uint32_t& v) {
        const uint8_t* p = Take(4);
        if (p == nullptr) return false;
        v = GetLe32(p);
        return true;
    }
    // Does not advance and does no bounds check: callers test Left() >= 4 first.
    uint32_t PeekU32() const { return GetLe32(bytes_.data() + pos_); }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

enum StringResult { kStringRead, kStringEnd, kStringDamaged };

// A length of -1 ends the block; any other length below 1 is an empty string.
StringResult ReadString(InfReader& in, std::string& out) {
    uint32_t raw = 0;
    if (!in.U32(raw)) return kStringDamaged;
    // Read as signed so that a stored 0xFFFFFFFF is -1; lengths from 0x80000000 up are negative
    // and give an empty string, consuming no bytes.
    const int32_t length = int32_t(raw);
    if (length == -1) return kStringEnd;
    if (length < 1) {
        out.clear();
        return kStringRead;
    }
    // A positive length longer than what remains gives nullptr and marks the block damaged.
    const uint8_t* p = in.Take(size_t(length));
    if (p == nullptr) return kStringDamaged;
    out.assign(reinterpret_cast<const char*>(p), size_t(length));
    return kStringRead;
}

}  // namespace

std::string ScramblePassword(const std::string& bytes) {
    std::string out(bytes);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char(uint8_t(out[i]) ^ kPasswordKey[i % sizeof(kPasswordKey)]);
    return out;
}

std::vector<uint8_t> WriteChartInf(const ZChartInfo& info) {
    InfWriter w;
    w.U32(uint32_t(info.formatVersion));
    w.U32(uint32_t(info.formatVersion2));
    uint8_t time[ZDateTime::kByteSize];
    info.created.ToBytes(time);
    w.Raw(time, sizeof(time));
    info.updated.ToBytes(time);
    w.Raw(time, sizeof(time));
    // Field widths fix the reader's offsets: cellUnit at 20 after the two stamps, then
    // 4+4+2+4+4+2+2 bytes up to 44, the fixed part's size.
    w.U16(uint16_t(info.cellUnit));
    w.U32(uint32_t(info.width));
    w.U32(uint32_t(info.height));
    w.U16(uint16_t(info.countUnit));
    w.U32(uint32_t(info.reserved0));
    w.U32(uint32_t(info.reserved1));
    w.U16(uint16_t(info.horizontalCountInt));
    w.U16(uint16_t(info.threadsPerStitch));
    // All five strings are written; the reader takes the fifth only from format 1.07.00 on.
    w.String(info.author);
    w.String(info.title);
    w.String(info.reservedText);
    w.String(ScramblePassword(info.password));
    w.String(info.clothName);
    uint8_t record[ZChartSettings::kByteSize];
    info.settings.ToBytes(record);
    w.Raw(record, sizeof(record));
    w.U32(uint32_t(info.endMark));
    return w.Take();
}

ZInfReadStatus ReadChartInf(std::span<const uint8_t> bytes, ZChartInfo& info) {
    InfReader in(bytes);
    uint32_t version = 0, version2 = 0;
    const uint8_t* fixed = nullptr;
    // Both version words and the whole fixed part must be present, else nothing is decoded.
    if (!in.U32(version) || !in.U32(version2) || (fixed = in.Take(kInfFixedPartSize)) == nullptr)
        return kInfDamaged;
    info.formatVersion = int32_t(version);
    info.formatVersion2 = int32_t(version2);
    info.created = ZDateTime::FromBytes(fixed);
    info.updated = ZDateTime::FromBytes(fixed + 10);
    info.cellUnit = int16_t(GetLe16(fixed + 20));
    info.width = int32_t(GetLe32(fixed + 22));
    info.height = int32_t(GetLe32(fixed + 26));
    info.countUnit = int16_t(GetLe16(fixed + 30));
    info.reserved0 = int32_t(GetLe32(fixed + 32));
    info.reserved1 = int32_t(GetLe32(fixed + 36));
    info.horizontalCountInt = int16_t(GetLe16(fixed + 40));
    info.threadsPerStitch = int16_t(GetLe16(fixed + 42));
    // Along with the 28, countUnit is forced to 1.
    if (info.horizontalCountInt == 0) {
        info.horizontalCountInt = 28;
        info.countUnit = 1;
    }
    if (info.threadsPerStitch < 1) info.threadsPerStitch = 2;

    const bool hasClothName = info.formatVersion >= kChartVersion107;
    std::string* strings[] = {&info.author, &info.title, &info.reservedText, &info.password, &info.clothName};
    const size_t stringCount = hasClothName ? 5 : 4;
    bool endedEarly = false;
    for (size_t i = 0; i < stringCount && !endedEarly; ++i) {
        std::string value;
        switch (ReadString(in, value)) {
            case kStringDamaged:
                return kInfDamaged;
            case kStringEnd:
                endedEarly = true;
                break;
            case kStringRead:
                *strings[i] = (i == 3) ? ScramblePassword(value) : value;
                break;
        }
    }

    bool recordRead = false;
    // The mark is the record's first word, so it is peeked, not taken, and the whole record is
    // taken from there; a record cut short also counts as missing.
    if (!endedEarly && in.Left() >= 4 && int32_t(in.PeekU32()) == kSettingsRecordMark) {
        if (const uint8_t* record = in.Take(ZChartSettings::kByteSize)) {
            info.settings = ZChartSettings::FromBytes(record);
            recordRead = true;
        }
    }
    if (!recordRead) {
        // Defaults come from a new chart of the cell unit and size just read.
        ZChartInfo fresh;
        NewChartInfo(fresh, info.cellUnit, info.width, info.height);
        info.settings = fresh.settings;
    }
    // The end mark is read and ignored; a block without one is still whole.

    if (info.formatVersion < kChartVersion107) {
        // verticalCountInt comes from the settings record or its defaults.
        info.settings.horizontalCount = float(info.horizontalCountInt);
        info.settings.verticalCount = float(info.settings.verticalCountInt);
    }
    return recordRead ? kInfRead : kInfSettingsMissing;
}
