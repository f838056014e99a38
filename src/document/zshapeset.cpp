/*
 * Keeps the ordered shape list with its key counter and converts it to and from the stored byte
 * form. WriteRecord and ReadRecord must write and read the same fields in the same order, so a
 * change to one needs the same change to the other and to kRecordFixedBytes. Reader latches
 * failure: after the first short read every later read returns 0 and ok() stays false, so a record
 * is read whole and checked once. Append gives keys from the counter, while paths that take keys
 * from stored data call BumpKeys so later appends do not reuse them. Undo items hold stored forms;
 * Restore and KeepChangedShapes decode them into scratch sets and only then change this set.
 */
#include "document/zshapeset.h"

#include <algorithm>
#include <cstring>

#include "lib/zbytes.h"
#include "lib/zvaritem.h"

namespace {

// Closes every record; a reader that finds another value there has lost its place in the stream.
constexpr uint16_t kRecordEndMark = 0xFFFF;
// Bytes of one figure point: x and y doubles (16), code and reserved words (8) and the width
// factor double (8).
constexpr size_t kPointBytes = 32;

// --- writing ---------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void I32(int32_t v) {
        uint8_t b[4];
        PutLe32(b, uint32_t(v));
        out_.insert(out_.end(), b, b + 4);
    }
    void I16(int16_t v) {
        uint8_t b[2];
        PutLe16(b, uint16_t(v));
        out_.insert(out_.end(), b, b + 2);
    }
    // The double's raw bits are copied with memcpy and written low word first, each word
    // little-endian, which makes the whole value little-endian.
    void F64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        I32(int32_t(uint32_t(bits)));
        I32(int32_t(uint32_t(bits >> 32)));
    }
    void Bytes(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }
    void Sized(const void* p, size_t n) {
        I32(int32_t(n));
        Bytes(static_cast<const uint8_t*>(p), n);
    }
    // The prefix counts bytes, not points: 3 points write 96.
    void Points(const std::vector<ZFigurePoint>& points) {
        I32(int32_t(points.size() * kPointBytes));
        for (const ZFigurePoint& p : points) {
            F64(p.x);
            F64(p.y);
            I32(p.code);
            I32(p.reserved);
            F64(p.widthFactor);
        }
    }

private:
    std::vector<uint8_t>& out_;
};

// Only the origin is shifted by the offset; the axis vectors are relative and go out unchanged.
// The part flags come from EffectivePartFlags rather than the stored field, so the flags written
// always match the optional parts that follow.
void WriteRecord(Writer& w, const ZShape& s, double offsetX, double offsetY) {
    const int32_t parts = s.EffectivePartFlags();
    w.I32(s.kind);
    w.I32(s.key);
    w.I32(s.category);
    w.F64(s.frame.ox - offsetX);
    w.F64(s.frame.oy - offsetY);
    w.F64(s.frame.ux);
    w.F64(s.frame.uy);
    w.F64(s.frame.vx);
    w.F64(s.frame.vy);
    w.I32(s.classFlags);
    w.I32(parts);
    w.I32(s.styleBits);
    w.I32(int32_t(s.penColour));
    w.I32(s.lineStyle);
    w.F64(s.lineWidth);
    w.I32(s.patternA);
    w.I32(int32_t(s.fillColour));
    w.I32(s.words[0]);
    w.I32(s.words[1]);
    w.I32(s.startLink);
    w.I32(s.words[2]);
    w.F64(s.doubles[0]);
    w.F64(s.doubles[1]);
    w.I32(s.words[3]);
    w.I32(s.endLink);
    w.I32(s.words[4]);
    w.F64(s.doubles[2]);
    w.F64(s.doubles[3]);
    w.I16(s.shortWords[0]);
    w.I16(s.shortWords[1]);
    w.F64(s.doubles[4]);
    w.Bytes(s.pair.data(), s.pair.size());
    w.F64(s.doubles[5]);
    w.F64(s.doubles[6]);
    w.F64(s.doubles[7]);
    w.I16(s.patternB);
    if (parts & kPartText1) w.Sized(s.text1.data(), s.text1.size());
    if (parts & kPartText2) w.Sized(s.text2.data(), s.text2.size());
    if (parts & kPartRaw) w.Sized(s.raw.data(), s.raw.size());
    // Children are followed by a full end record, which ReadRecord uses to stop its child loop.
    if (parts & kPartSubSet) {
        // Children are stored relative to the same offset as their parent.
        for (const ZShape& child : s.subSet) WriteRecord(w, child, offsetX, offsetY);
        ZShape end;
        end.kind = kShapeEnd;
        end.category = 0;
        WriteRecord(w, end, 0, 0);
    }
    if (parts & kPartPoints) w.Points(s.points);
    if (parts & kPartPoints2) w.Points(s.points2);
    // Written after every optional part, so it is the last two bytes of each record.
    w.I16(int16_t(kRecordEndMark));
}

ZShape EndRecordShape() {
    // The end record is a shape initialised to kind -2 with every other field at its default.
    ZShape end;
    end.kind = kShapeEnd;
    end.category = 0;
    return end;
}

// --- reading ---------------------------------------------------------------------------------

class Reader {
public:
    // Holds a view of the bytes only; they must outlive the reader.
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    // Once false it stays false, so a failed read anywhere makes every later check fail too.
    bool Need(size_t n) {
        if (!ok_ || Remaining() < n) ok_ = false;
        return ok_;
    }
    int32_t I32() {
        if (!Need(4)) return 0;
        const int32_t v = int32_t(GetLe32(bytes_.data() + pos_));
        pos_ += 4;
        return v;
    }
    int16_t I16() {
        if (!Need(2)) return 0;
        const int16_t v = int16_t(GetLe16(bytes_.data() + pos_));
        pos_ += 2;
        return v;
    }
    // On failure both halves read as 0, so the value is 0.0.
    double F64() {
        const uint64_t lo = uint32_t(I32());
        const uint64_t hi = uint32_t(I32());
        const uint64_t bits = lo | (hi << 32);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // On failure the destination is left as it was.
    void Bytes(uint8_t* out, size_t n) {
        if (!Need(n)) return;
        std::memcpy(out, bytes_.data() + pos_, n);
        pos_ += n;
    }
    // A 4-byte length and that many bytes; a negative or too long length fails.
    template <class Container>
    void Sized(Container& out) {
        const int32_t n = I32();
        // The length is checked against the bytes left before anything is copied. Example: a
        // length of 10 with 6 bytes left fails and reads nothing.
        if (!ok_ || n < 0 || size_t(n) > Remaining()) {
            ok_ = false;
            return;
        }
        out.assign(bytes_.data() + pos_, bytes_.data() + pos_ + n);
        pos_ += size_t(n);
    }
    void Points(std::vector<ZFigurePoint>& out) {
        const int32_t n = I32();
        // The byte count must hold whole points: 40 fails, 64 gives 2 points.
        if (!ok_ || n < 0 || size_t(n) % kPointBytes != 0 || size_t(n) > Remaining()) {
            ok_ = false;
            return;
        }
        out.resize(size_t(n) / kPointBytes);
        for (ZFigurePoint& p : out) {
            p.x = F64();
            p.y = F64();
            p.code = I32();
            p.reserved = I32();
            p.widthFactor = F64();
        }
    }
    void Fail() { ok_ = false; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

bool KnownKind(int32_t kind) {
    return kind == kShapeEnd || kind == kShapeMarker || (kind >= 1 && kind <= 9);
}

bool ReadRecord(Reader& r, ZShape& s, double offsetX, double offsetY, int depth) {
    // Checks that a whole fixed part is there without consuming it, so a short tail fails before
    // any field is read.
    if (!r.Need(ZShapeSet::kRecordFixedBytes)) return false;
    s.kind = r.I32();
    if (!KnownKind(s.kind)) {
        r.Fail();
        return false;
    }
    s.key = r.I32();
    s.category = r.I32();
    s.frame.ox = r.F64() + offsetX;
    s.frame.oy = r.F64() + offsetY;
    s.frame.ux = r.F64();
    s.frame.uy = r.F64();
    s.frame.vx = r.F64();
    s.frame.vy = r.F64();
    s.classFlags = r.I32();
    s.partFlags = r.I32();
    s.styleBits = r.I32();
    s.penColour = ZColour(r.I32());
    s.lineStyle = r.I32();
    s.lineWidth = r.F64();
    s.patternA = r.I32();
    s.fillColour = ZColour(r.I32());
    s.words[0] = r.I32();
    s.words[1] = r.I32();
    s.startLink = r.I32();
    s.words[2] = r.I32();
    s.doubles[0] = r.F64();
    s.doubles[1] = r.F64();
    s.words[3] = r.I32();
    s.endLink = r.I32();
    s.words[4] = r.I32();
    s.doubles[2] = r.F64();
    s.doubles[3] = r.F64();
    s.shortWords[0] = r.I16();
    s.shortWords[1] = r.I16();
    s.doubles[4] = r.F64();
    r.Bytes(s.pair.data(), s.pair.size());
    s.doubles[5] = r.F64();
    s.doubles[6] = r.F64();
    s.doubles[7] = r.F64();
    s.patternB = r.I16();
    // The stored flags, not EffectivePartFlags, decide which optional parts are read.
    const int32_t parts = s.partFlags;
    if (parts & kPartText1) r.Sized(s.text1);
    if (parts & kPartText2) r.Sized(s.text2);
    if (parts & kPartRaw) r.Sized(s.raw);
    if (parts & kPartSubSet) {
        // Top-level records are depth 0, so a record at depth kMaxNesting that carries a sub-set
        // fails.
        if (depth >= ZShapeSet::kMaxNesting) {
            r.Fail();
            return false;
        }
        for (;;) {
            ZShape child;
            // Children get the same offset as their parent, as WriteRecord wrote them; a failed
            // child fails the whole record.
            if (!ReadRecord(r, child, offsetX, offsetY, depth + 1)) return false;
            // The end record has been read in full, end mark included, but is not kept.
            if (child.kind == kShapeEnd) break;
            s.subSet.push_back(std::move(child));
        }
    }
    if (parts & kPartPoints) r.Points(s.points);
    if (parts & kPartPoints2) r.Points(s.points2);
    // A wrong end mark means the fields before it were misread, so the record fails.
    if (uint16_t(r.I16()) != kRecordEndMark) r.Fail();
    return r.ok();
}

}  // namespace

size_t ZShapeSet::Append(ZShape shape, bool select) {
    // Any key the shape had is replaced by the counter's next value.
    shape.key = nextKey_++;
    shape.selected = select ? 1 : 0;
    shapes_.push_back(std::move(shape));
    return shapes_.size() - 1;
}

void ZShapeSet::CopyFrom(const ZShapeSet& other) {
    if (&other == this) return;
    shapes_ = other.shapes_;
    nextKey_ = other.nextKey_;
}

void ZShapeSet::CopyFrom(const ZShapeSet& other, size_t from) {
    // Copying from itself just drops the first `from` shapes and keeps the counter; a `from` past
    // the end empties the set.
    if (&other == this) {
        shapes_.erase(shapes_.begin(), shapes_.begin() + std::min(from, shapes_.size()));
        return;
    }
    shapes_.clear();
    // A `from` past the other set's end leaves this set empty, but the counter is still copied.
    if (from < other.shapes_.size()) shapes_.assign(other.shapes_.begin() + from, other.shapes_.end());
    nextKey_ = other.nextKey_;
}

void ZShapeSet::AppendCopies(const ZShapeSet& other) {
    // Append grows shapes_, which would invalidate iteration over the same vector. The copies get
    // new keys but their startLink and endLink are kept, so they still name the original keys.
    const std::vector<ZShape> copies = other.shapes_;  // the other set may be this one
    for (const ZShape& shape : copies) Append(shape, shape.selected != 0);
}

void ZShapeSet::Clear() {
    shapes_.clear();
    nextKey_ = 1;
}

void ZShapeSet::MoveAll(double dx, double dy) {
    for (ZShape& shape : shapes_) shape.MoveBy(dx, dy);
}

bool ZShapeSet::BoundingBox(ZBoxF& box) const {
    if (shapes_.empty()) return false;
    // Starting from the first shape avoids uniting with a default box; uniting the first with
    // itself changes nothing.
    box = shapes_.front().Bounds();
    for (const ZShape& shape : shapes_) box.Unite(shape.Bounds());
    return true;
}

size_t ZShapeSet::RestyleColour(ZColour penColour, int32_t lineStyle, int32_t patternA, int16_t patternB) {
    size_t changed = 0;
    for (ZShape& shape : shapes_) {
        // Matches on pen colour only; a shape whose fill alone is that colour is not restyled.
        if (shape.penColour != penColour) continue;
        shape.lineStyle = lineStyle;
        shape.patternA = patternA;
        shape.patternB = patternB;
        ++changed;
    }
    return changed;
}

size_t ZShapeSet::RecolourColour(ZColour from, ZColour to) {
    size_t changed = 0;
    for (ZShape& shape : shapes_) {
        if (shape.penColour != from) continue;
        shape.penColour = to;
        // Example: from=A, to=B; pen A with fill A becomes B and B, pen A with fill C becomes B
        // and C, and pen C with fill A is left alone.
        if (shape.fillColour == from) shape.fillColour = to;
        ++changed;
    }
    return changed;
}

size_t ZShapeSet::RemoveColour(ZColour penColour) {
    const size_t before = shapes_.size();
    std::erase_if(shapes_, [penColour](const ZShape& s) { return s.penColour == penColour; });
    const size_t removed = before - shapes_.size();
    // FindKey is linear, so the link check is only run when shapes actually went.
    if (removed != 0) DropDanglingLinks();
    return removed;
}

size_t ZShapeSet::RemoveOutside(const ZBoxF& area) {
    // Shapes ending exactly on the edge stay: a tolerance well below any grid step absorbs the
    // rounding of moved coordinates.
    constexpr double kTolerance = 1e-6;
    const size_t before = shapes_.size();
    std::erase_if(shapes_, [&area](const ZShape& s) {
        const ZBoxF b = s.Bounds();
        // Example: with area right at 100, a shape ending at 100.0000005 stays and one ending at
        // 100.00001 goes.
        return b.left < area.left - kTolerance || b.top < area.top - kTolerance ||
               b.right > area.right + kTolerance || b.bottom > area.bottom + kTolerance;
    });
    const size_t removed = before - shapes_.size();
    if (removed != 0) DropDanglingLinks();
    return removed;
}

void ZShapeSet::DropDanglingLinks() {
    for (ZShape& shape : shapes_) {
        // A link of 0 means none and is left as it is.
        if (shape.startLink != 0 && FindKey(shape.startLink) < 0) shape.startLink = 0;
        if (shape.endLink != 0 && FindKey(shape.endLink) < 0) shape.endLink = 0;
    }
}

size_t ZShapeSet::CountCategory(int32_t category, ZColour penColour) const {
    return size_t(std::count_if(shapes_.begin(), shapes_.end(), [&](const ZShape& s) {
        return s.category == category && s.penColour == penColour;
    }));
}

size_t ZShapeSet::CountCategory(int32_t category) const {
    return size_t(std::count_if(shapes_.begin(), shapes_.end(),
                                [&](const ZShape& s) { return s.category == category; }));
}

bool ZShapeSet::UsesColour(ZColour penColour) const {
    return std::any_of(shapes_.begin(), shapes_.end(),
                       [&](const ZShape& s) { return s.penColour == penColour; });
}

size_t ZShapeSet::RecolourSelected(ZColour colour) {
    size_t changed = 0;
    for (ZShape& shape : shapes_) {
        if (shape.selected == 0) continue;
        shape.penColour = colour;
        shape.fillColour = colour;
        ++changed;
    }
    return changed;
}

std::vector<uint8_t> ZShapeSet::SelectedToBytes(ZBoxF* box) const {
    // Shapes are pushed directly, not through Append, so they keep their keys and the links
    // between them still hold.
    ZShapeSet selected;
    for (const ZShape& shape : shapes_)
        if (shape.selected != 0) selected.shapes_.push_back(shape);
    ZBoxF bounds;
    if (!selected.BoundingBox(bounds)) return {};
    if (box != nullptr) *box = bounds;
    // Origins are written relative to the box's top-left. Example: box left 10, top 5 and a shape
    // origin at (12,7) is stored as (2,2).
    return selected.ToBytes(0, bounds.left, bounds.top);
}

size_t ZShapeSet::SelectedCount() const {
    return size_t(
        std::count_if(shapes_.begin(), shapes_.end(), [](const ZShape& s) { return s.selected != 0; }));
}

void ZShapeSet::SelectAll(bool selected) {
    for (ZShape& shape : shapes_) shape.selected = selected ? 1 : 0;
}

size_t ZShapeSet::RemoveSelected() {
    const size_t before = shapes_.size();
    std::erase_if(shapes_, [](const ZShape& s) { return s.selected != 0; });
    return before - shapes_.size();
}

int32_t ZShapeSet::FindKey(int32_t key) const {
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].key == key) return int32_t(i);
    return -1;
}

// A `from` past the end gives just the header and the end record.
std::vector<uint8_t> ZShapeSet::ToBytes(size_t from, double offsetX, double offsetY) const {
    std::vector<uint8_t> out;
    Writer w(out);
    w.I32(kFormatNumber);
    w.I32(0);
    w.I32(0);
    for (size_t i = from; i < shapes_.size(); ++i) WriteRecord(w, shapes_[i], offsetX, offsetY);
    // The end record goes out with zero offset, as the one after each sub-set does.
    WriteRecord(w, EndRecordShape(), 0, 0);
    return out;
}

bool ZShapeSet::AppendFromBytes(std::span<const uint8_t> bytes, double offsetX, double offsetY, bool select,
                                size_t* skipped) {
    // Cleared first so a failed read reports 0.
    if (skipped != nullptr) *skipped = 0;
    Reader r(bytes);
    const int32_t format = r.I32();
    r.I32();
    r.I32();
    if (!r.ok()) return false;
    if (format != kFormatNumber) return true;
    // Shapes are collected apart and added only after the end record is read, so any failure
    // leaves the set as it was.
    std::vector<ZShape> read;
    size_t dropped = 0;
    for (;;) {
        ZShape shape;
        if (!ReadRecord(r, shape, offsetX, offsetY, 0)) return false;
        if (shape.kind == kShapeEnd) break;
        // Such a shape's bytes were read, so reading goes on at the next record.
        if (!shape.Finite()) {
            ++dropped;
            continue;
        }
        shape.selected = select ? 1 : 0;
        shape.highlighted = 0;
        read.push_back(std::move(shape));
    }
    // The counter moves past the stored keys before they join the set.
    BumpKeys(read);
    shapes_.insert(shapes_.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    if (skipped != nullptr) *skipped = dropped;
    return true;
}

bool ZShapeSet::AppendFromLegacyBytes(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    const int32_t count = r.I32();
    if (!r.ok()) return false;
    // Bounded by the count and by the data left; a negative count reads nothing and succeeds.
    for (int32_t i = 0; i < count && r.Remaining() > 0; ++i) {
        const int32_t tag = r.I32();
        if (tag != 0) continue;
        const ZColour colour = ZColour(r.I32());
        const int32_t x1 = r.I32(), y1 = r.I32(), x2 = r.I32(), y2 = r.I32();
        if (!r.ok()) return false;
        // Coordinates are hundredths: 250 becomes 2.5.
        ZShape line = ZShape::MakeLine(ZPointF{x1 * 0.01, y1 * 0.01}, ZPointF{x2 * 0.01, y2 * 0.01});
        line.category = kCategoryBackStitch;
        line.penColour = colour;
        Append(std::move(line), false);
    }
    return r.ok();
}

bool ZShapeSet::KeepChangedShapes(ZShapeSetUndoItem& before, ZShapeSetUndoItem& after) {
    if (before.Mode() != ZShapeSetUndoItem::kReplaceAll || after.Mode() != ZShapeSetUndoItem::kReplaceAll)
        return false;
    ZShapeSet was, is;
    size_t skippedBefore = 0, skippedAfter = 0;
    // Both copies are decoded with zero offset and no selection, so re-encoding each shape gives
    // comparable bytes.
    if (!was.AppendFromBytes(before.Shapes(), 0, 0, false, &skippedBefore) ||
        !is.AppendFromBytes(after.Shapes(), 0, 0, false, &skippedAfter))
        return false;
    // Positions must mean the same shapes in the set and in the copies: nothing left out.
    if (skippedBefore != 0 || skippedAfter != 0 || was.shapes_.size() != is.shapes_.size()) return false;
    // Positions are stored as 32-bit values.
    if (was.shapes_.size() > size_t(INT32_MAX)) return false;
    std::vector<int32_t> positions;
    std::vector<uint8_t> a, b;
    for (size_t i = 0; i < was.shapes_.size(); ++i) {
        a.clear();
        b.clear();
        Writer wa(a), wb(b);
        WriteRecord(wa, was.shapes_[i], 0, 0);
        WriteRecord(wb, is.shapes_[i], 0, 0);
        // A shape counts as changed when any stored byte differs, so a change in its links or key
        // counts too.
        if (a != b) positions.push_back(int32_t(i));
    }
    // More than half changed keeps the whole copies. Example: 10 shapes with 6 changed gives 12 >
    // 10 and returns false; 5 changed gives 10 and is kept.
    if (positions.size() * 2 > was.shapes_.size()) return false;
    ZShapeSet wasChanged, isChanged;
    for (const int32_t p : positions) {
        wasChanged.shapes_.push_back(std::move(was.shapes_[size_t(p)]));
        isChanged.shapes_.push_back(std::move(is.shapes_[size_t(p)]));
    }
    const int32_t count = int32_t(was.shapes_.size());
    // Both items get the same positions and set count; the copy for `before` is made before
    // `after` takes the vector.
    before.KeepChanged(wasChanged.ToBytes(), positions, count);
    after.KeepChanged(isChanged.ToBytes(), std::move(positions), count);
    return true;
}

bool ZShapeSet::Restore(const ZShapeSetUndoItem& item) {
    ZShapeSet restored;
    // Decoded first, so damaged data returns false before the set is touched.
    if (!restored.AppendFromBytes(item.Shapes(), 0, 0, false)) return false;
    if (item.Mode() == ZShapeSetUndoItem::kChanged) {
        // The set goes through its stored form, as a whole copy would, and the changed shapes
        // take their places.
        const std::vector<int32_t>& positions = item.Positions();
        ZShapeSet current;
        size_t skipped = 0;
        // The current set is passed through its stored form, which also clears every selection, so
        // the result matches what restoring a whole copy gives.
        if (!current.AppendFromBytes(ToBytes(), 0, 0, false, &skipped) || skipped != 0) return false;
        // A negative count is taken as 0 before the comparison, so it cannot turn into a huge
        // size.
        if (current.shapes_.size() != size_t(std::max(item.SetCount(), 0)) ||
            restored.shapes_.size() != positions.size())
            return false;
        // Every position is checked before any shape is replaced, so a bad item leaves the set
        // unchanged.
        for (const int32_t p : positions)
            if (p < 0 || size_t(p) >= current.shapes_.size()) return false;
        for (size_t i = 0; i < positions.size(); ++i)
            current.shapes_[size_t(positions[i])] = std::move(restored.shapes_[i]);
        shapes_ = std::move(current.shapes_);
        // The counter is rebuilt from the keys now present rather than kept from before.
        nextKey_ = 1;
        BumpKeys(shapes_);
        return true;
    }
    if (item.Mode() == ZShapeSetUndoItem::kReplaceAll) {
        shapes_ = std::move(restored.shapes_);
        nextKey_ = 1;
        BumpKeys(shapes_);
    } else {
        // Appending only moves the counter forward, past the largest key restored.
        BumpKeys(restored.shapes_);
        shapes_.insert(shapes_.end(), std::make_move_iterator(restored.shapes_.begin()),
                       std::make_move_iterator(restored.shapes_.end()));
    }
    return true;
}

// Never lowers the counter. Example: counter 5 and keys 3 and 9 give 10. A key of INT32_MAX is
// skipped because adding 1 would overflow.
void ZShapeSet::BumpKeys(const std::vector<ZShape>& shapes) {
    for (const ZShape& shape : shapes)
        if (shape.key >= nextKey_ && shape.key < INT32_MAX) nextKey_ = shape.key + 1;
}
