// GIF through giflib 5. Only the first frame is read. A frame that covers the whole picture and
// shows no transparent pixel stays 8 bits with its colour map; otherwise the picture becomes
// 24 bits with the transparent and uncovered parts white (the bare cloth).
//
// Writing: 1-, 4- and 8-bit bitmaps are written with their own table and indexes. Deeper bitmaps
// with at most 256 distinct colours are written exactly; with more colours every pixel is rounded
// to the nearest colour of the uniform 6 x 6 x 6 cube (216 colours, no dithering). Export writes
// 24 bits and never offers GIF, so this reduction only serves direct callers.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "codecs/zcodec.h"
#include "codecs/zgiflibrary.h"

namespace zcodec {
namespace {

// The loaded library; only called once DecodeGif or EncodeGif found it loaded.
const ZGifLibrary& Gif() { return *ZGifLibrary::Get(); }

struct MemSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* dest, int length) {
    auto* src = static_cast<MemSource*>(gif->UserData);
    if (length <= 0) return 0;
    const size_t n = std::min(size_t(length), src->size - src->pos);
    std::memcpy(dest, src->data + src->pos, n);
    src->pos += n;
    return int(n);
}

struct GifReader {
    GifFileType* gif = nullptr;
    ~GifReader() {
        if (gif != nullptr) Gif().DGifCloseFile(gif, nullptr);
    }
};

// Skips an extension's data blocks; reads the transparent index of a graphic control block.
bool ReadExtension(GifFileType* gif, int& transparentIndex) {
    int code = 0;
    GifByteType* block = nullptr;
    if (Gif().DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock gcb;
        if (Gif().DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparentIndex = gcb.TransparentColor;
    }
    while (block != nullptr) {
        if (Gif().DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

// Decodes the frame's indexes into the rows of an 8-bit bitmap of the frame's size.
bool ReadFrameRows(GifFileType* gif, ZDIB& frame) {
    const GifImageDesc& d = gif->Image;
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    const int passes = d.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = d.Interlace ? kStart[pass] : 0, step = d.Interlace ? kStep[pass] : 1;
        for (int y = start; y < d.Height; y += step) {
            if (Gif().DGifGetLine(gif, frame.Row(y), d.Width) == GIF_ERROR) return false;
        }
    }
    return true;
}

// Makes the 24-bit picture of the given size: white, with the frame's shown pixels at
// (left, top) through the frame's table.
bool ComposeOverWhite(const ZDIB& frame, int width, int height, int left, int top, int transparentIndex,
                      ZDIB& out) {
    ZDIB dib;
    if (!dib.Create(width, height, 24)) return false;
    std::memset(dib.Pixels(), 0xFF, size_t(dib.Stride()) * size_t(height));
    std::array<uint8_t, 256 * 3> bgr;
    for (int i = 0; i < 256; ++i) {
        const ZColour c = frame.TableColour(uint32_t(i));
        bgr[size_t(i) * 3] = uint8_t(ZBlue(c));
        bgr[size_t(i) * 3 + 1] = uint8_t(ZGreen(c));
        bgr[size_t(i) * 3 + 2] = uint8_t(ZRed(c));
    }
    for (int y = 0; y < frame.Height(); ++y) {
        const uint8_t* src = frame.Row(y);
        uint8_t* dst = dib.Row(top + y) + 3 * size_t(left);
        for (int x = 0; x < frame.Width(); ++x, dst += 3) {
            if (src[x] != transparentIndex) std::memcpy(dst, &bgr[size_t(src[x]) * 3], 3);
        }
    }
    out = std::move(dib);
    return true;
}

}  // namespace

int DecodeGif(const uint8_t* data, size_t size, ZDIB& out) {
    if (data == nullptr || size < 13 || std::memcmp(data, "GIF8", 4) != 0) return kPicDecoderFailed;
    if (ZGifLibrary::Get() == nullptr) return kPicDecoderFailed;
    MemSource src{data, size, 0};
    GifReader reader;
    int error = 0;
    reader.gif = Gif().DGifOpen(&src, ReadFromMemory, &error);
    if (reader.gif == nullptr) return kPicDecoderFailed;
    GifFileType* gif = reader.gif;

    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record;
        if (Gif().DGifGetRecordType(gif, &record) == GIF_ERROR) return kPicDecoderFailed;
        if (record == TERMINATE_RECORD_TYPE) return kPicDecoderFailed;  // no frame at all
        if (record == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif, transparentIndex)) return kPicDecoderFailed;
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) break;
    }
    if (Gif().DGifGetImageDesc(gif) == GIF_ERROR) return kPicDecoderFailed;

    const GifImageDesc& d = gif->Image;
    if (!PictureSizeAllowed(d.Width, d.Height))
        return d.Width > 0 && d.Height > 0 ? kPicNoBitmap : kPicDecoderFailed;
    // The frame is placed on the logical screen when it fits there; otherwise it is the picture.
    int canvasW = gif->SWidth, canvasH = gif->SHeight, left = d.Left, top = d.Top;
    const bool fits = d.Left >= 0 && d.Top >= 0 && int64_t(d.Left) + d.Width <= canvasW &&
                      int64_t(d.Top) + d.Height <= canvasH;
    if (!fits) {
        canvasW = d.Width;
        canvasH = d.Height;
        left = top = 0;
    }
    if (!PictureSizeAllowed(canvasW, canvasH)) return kPicNoBitmap;

    ZDIB frame;
    if (!frame.Create(d.Width, d.Height, 8)) return kPicNoBitmap;
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    for (int i = 0; i < 256; ++i) {
        ZColour c = ZRgb(uint32_t(i), uint32_t(i), uint32_t(i));  // no map at all: greys
        if (map != nullptr) {
            c = i < map->ColorCount ? ZRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue) : 0;
        }
        frame.SetTableColour(uint32_t(i), c);
    }
    if (!ReadFrameRows(gif, frame)) return kPicDecoderFailed;

    bool needsWhite = d.Width != canvasW || d.Height != canvasH;
    if (!needsWhite && transparentIndex >= 0 && transparentIndex < 256) {
        const uint8_t t = uint8_t(transparentIndex);
        for (int y = 0; y < canvasH && !needsWhite; ++y) {
            needsWhite = std::memchr(frame.Row(y), t, size_t(canvasW)) != nullptr;
        }
    }
    if (!needsWhite) {
        out = std::move(frame);
        return kPicOk;
    }
    if (!ComposeOverWhite(frame, canvasW, canvasH, left, top, transparentIndex, out)) return kPicNoBitmap;
    return kPicOk;
}

namespace {

struct MemSink {
    Bytes* out;
};

int WriteToMemory(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<MemSink*>(gif->UserData);
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return length;
}

// Up to 256 distinct colours with their indexes, in an open-addressed table.
class ColourIndex {
public:
    // The index of the colour, adding it when new; -1 once more than 256 colours are seen.
    int Find(ZColour c) {
        size_t slot = (c * 2654435761u) >> 22;  // 10 bits: 1024 slots
        for (;;) {
            Slot& s = slots_[slot];
            if (s.used && s.colour == c) return s.index;
            if (!s.used) {
                if (colours_.size() == 256) return -1;
                s = Slot{c, int(colours_.size()), true};
                colours_.push_back(c);
                return s.index;
            }
            slot = (slot + 1) & 1023;
        }
    }
    const std::vector<ZColour>& Colors() const { return colours_; }

private:
    struct Slot {
        ZColour colour = 0;
        int index = 0;
        bool used = false;
    };
    std::array<Slot, 1024> slots_{};
    std::vector<ZColour> colours_;
};

int CubeIndex(ZColour c) {
    auto level = [](uint32_t v) { return int((v * 5 + 127) / 255); };
    return level(ZRed(c)) * 36 + level(ZGreen(c)) * 6 + level(ZBlue(c));
}

ZColour CubeColour(int index) {
    return ZRgb(uint32_t(index / 36 * 51), uint32_t(index / 6 % 6 * 51), uint32_t(index % 6 * 51));
}

// The table of a bitmap to be written and the index of each of its pixels.
class IndexedPicture {
public:
    explicit IndexedPicture(const ZDIB& dib) : dib_(dib) {}

    // Chooses the table: the bitmap's own, its exact colours, or the colour cube.
    void ChooseTable() {
        if (dib_.BitsPerPixel() <= 8) {
            for (int i = 0; i < dib_.ColourTableEntries(); ++i) table_.push_back(dib_.TableColour(uint32_t(i)));
            return;
        }
        exact_ = std::make_unique<ColourIndex>();
        for (int y = 0; y < dib_.Height(); ++y)
            for (int x = 0; x < dib_.Width(); ++x) {
                if (exact_->Find(dib_.GetColour(x, y)) < 0) {
                    exact_.reset();
                    for (int i = 0; i < 216; ++i) table_.push_back(CubeColour(i));
                    return;
                }
            }
        table_ = exact_->Colors();
    }
    const std::vector<ZColour>& Table() const { return table_; }

    void RowIndexes(int y, uint8_t* indexes) {
        for (int x = 0; x < dib_.Width(); ++x) {
            if (dib_.BitsPerPixel() <= 8)
                indexes[x] = uint8_t(dib_.GetRaw(x, y));
            else if (exact_)
                indexes[x] = uint8_t(exact_->Find(dib_.GetColour(x, y)));
            else
                indexes[x] = uint8_t(CubeIndex(dib_.GetColour(x, y)));
        }
    }

private:
    const ZDIB& dib_;
    std::unique_ptr<ColourIndex> exact_;
    std::vector<ZColour> table_;
};

struct GifWriter {
    GifFileType* gif = nullptr;
    ColorMapObject* map = nullptr;
    ~GifWriter() {
        if (gif != nullptr) Gif().EGifCloseFile(gif, nullptr);
        if (map != nullptr) Gif().GifFreeMapObject(map);
    }
};

}  // namespace

int EncodeGif(const ZDIB& dib, Bytes& out) {
    if (!dib.HasPixels()) return kPicNoBitmap;
    if (dib.Width() > 65535 || dib.Height() > 65535) return kPicDecoderFailed;
    if (ZGifLibrary::Get() == nullptr) return kPicDecoderFailed;
    IndexedPicture picture(dib);
    std::vector<uint8_t> row;
    try {
        picture.ChooseTable();
        row.resize(size_t(dib.Width()));
    } catch (const std::bad_alloc&) {
        return kPicNoBitmap;
    }
    const std::vector<ZColour>& table = picture.Table();
    int mapSize = 2;
    while (mapSize < int(table.size())) mapSize *= 2;
    std::vector<GifColorType> colours(size_t(mapSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < table.size(); ++i) {
        const ZColour c = table[i];
        colours[i] = GifColorType{GifByteType(ZRed(c)), GifByteType(ZGreen(c)), GifByteType(ZBlue(c))};
    }

    Bytes encoded;
    MemSink sink{&encoded};
    GifWriter writer;
    int error = 0;
    writer.map = Gif().GifMakeMapObject(mapSize, colours.data());
    writer.gif = Gif().EGifOpen(&sink, WriteToMemory, &error);
    if (writer.map == nullptr || writer.gif == nullptr) return kPicNoBitmap;
    const int w = dib.Width(), h = dib.Height();
    if (Gif().EGifPutScreenDesc(writer.gif, w, h, 8, 0, writer.map) == GIF_ERROR ||
        Gif().EGifPutImageDesc(writer.gif, 0, 0, w, h, false, nullptr) == GIF_ERROR) {
        return kPicDecoderFailed;
    }
    for (int y = 0; y < h; ++y) {
        picture.RowIndexes(y, row.data());
        if (Gif().EGifPutLine(writer.gif, row.data(), w) == GIF_ERROR) return kPicDecoderFailed;
    }
    const int closed = Gif().EGifCloseFile(writer.gif, &error);
    writer.gif = nullptr;
    if (closed == GIF_ERROR) return kPicDecoderFailed;
    out = std::move(encoded);
    return kPicOk;
}

}  // namespace zcodec
