/*
 * Writes the 96-byte chart settings record to little-endian bytes at fixed offsets and reads it
 * back, derives a 32-bit number from the login name, and resets a chart information record for a
 * new chart. ToBytes and FromBytes mirror each other field by field, so an offset changed in one
 * must change in the other. NewChartInfo keeps the format versions and update time it is given and
 * stamps creation time, creator and time zone.
 */
#include "document/zchartinfo.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>

#include "lib/zbytes.h"
#include "lib/zlanguage.h"

void ZChartSettings::ToBytes(uint8_t* out) const {
    // The fields fill bytes 0 to 95 (the 20 reserved bytes at 76 end at 96), so out must hold
    // kByteSize bytes.
    std::memset(out, 0, kByteSize);
    PutLe32(out + 0, uint32_t(recordMark));
    PutLe32(out + 4, uint32_t(paletteId));
    PutLe32(out + 8, uint32_t(recordVersion));
    PutLe32(out + 12, uint32_t(reserved0));
    PutLe32(out + 16, creatorUserId);
    PutLe32(out + 20, lastSaverUserId);
    PutLe16(out + 24, uint16_t(clothKind));
    PutLe16(out + 26, uint16_t(clothColourIndex));
    PutLe32(out + 28, paletteClothColour);
    PutLe32(out + 32, uint32_t(colourCount));
    PutLe32(out + 36, uint32_t(totalStitchCount));
    PutLe32(out + 40, uint32_t(verticalCountInt));
    PutLe32(out + 44, uint32_t(printMeshSize));
    PutLe32(out + 48, uint32_t(printPageOptions));
    PutLe32(out + 52, uint32_t(printOptionBit));
    PutLeFloat(out + 56, horizontalCount);
    PutLeFloat(out + 60, verticalCount);
    PutLe16(out + 64, chartFlags);
    PutLe16(out + 66, reserved1);
    PutLe16(out + 68, uint16_t(timeZoneBiasCreated));
    PutLe16(out + 70, uint16_t(timeZoneBiasSaved));
    // Single bytes are stored as they are, with no byte order.
    out[72] = beadOffsetMode;
    out[73] = beadOffsetParity;
    PutLe16(out + 74, reserved2);
    std::memcpy(out + 76, reserved3.data(), reserved3.size());
}

ZChartSettings ZChartSettings::FromBytes(const uint8_t* in) {
    ZChartSettings s;
    // Signed fields are read as unsigned and cast back, so a record mark of -3 stored as
    // 0xFFFFFFFD reads as -3 again.
    s.recordMark = int32_t(GetLe32(in + 0));
    s.paletteId = int32_t(GetLe32(in + 4));
    s.recordVersion = int32_t(GetLe32(in + 8));
    s.reserved0 = int32_t(GetLe32(in + 12));
    s.creatorUserId = GetLe32(in + 16);
    s.lastSaverUserId = GetLe32(in + 20);
    s.clothKind = int16_t(GetLe16(in + 24));
    s.clothColourIndex = int16_t(GetLe16(in + 26));
    s.paletteClothColour = GetLe32(in + 28);
    s.colourCount = int32_t(GetLe32(in + 32));
    s.totalStitchCount = int32_t(GetLe32(in + 36));
    s.verticalCountInt = int32_t(GetLe32(in + 40));
    s.printMeshSize = int32_t(GetLe32(in + 44));
    s.printPageOptions = int32_t(GetLe32(in + 48));
    s.printOptionBit = int32_t(GetLe32(in + 52));
    s.horizontalCount = GetLeFloat(in + 56);
    s.verticalCount = GetLeFloat(in + 60);
    s.chartFlags = GetLe16(in + 64);
    s.reserved1 = GetLe16(in + 66);
    s.timeZoneBiasCreated = int16_t(GetLe16(in + 68));
    s.timeZoneBiasSaved = int16_t(GetLe16(in + 70));
    s.beadOffsetMode = in[72];
    s.beadOffsetParity = in[73];
    s.reserved2 = GetLe16(in + 74);
    std::memcpy(s.reserved3.data(), in + 76, s.reserved3.size());
    return s;
}

uint32_t CurrentUserIdentifier() {
    std::string name;
    // Without a password entry or name the numeric uid is hashed as text instead, so uid 1000
    // hashes "1000".
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_name != nullptr) name = pw->pw_name;
    if (name.empty()) name = std::to_string(getuid());
    // FNV-1a: stable across runs and machines for the same login name.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    // A hash of 0 becomes 1, so the result is never 0.
    return hash == 0 ? 1 : hash;
}

void NewChartInfo(ZChartInfo& info, int16_t cellUnit, int32_t width, int32_t height) {
    // The versions and update time are saved here because the next assignments reset the whole
    // record, settings included.
    const int32_t version = info.formatVersion;
    const int32_t version2 = info.formatVersion2;
    const ZDateTime updated = info.updated;
    info = ZChartInfo{};
    info.formatVersion = version;
    info.formatVersion2 = version2;
    info.updated = updated;
    info.created = ZDateTime::Now();
    info.cellUnit = cellUnit;
    info.width = width;
    info.height = height;

    ZChartSettings& s = info.settings;
    s.creatorUserId = CurrentUserIdentifier();
    // Every other settings field keeps the default that the reset gave it.
    s.printPageOptions = GetLanguage() == kLangJapanese ? 576 : 256;
    s.timeZoneBiasCreated = CurrentTimeZoneBias();
    // A new chart's saved bias starts equal to its creation bias.
    s.timeZoneBiasSaved = s.timeZoneBiasCreated;
}
