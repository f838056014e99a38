#pragma once
// Builders of small BMP, ICO, TGA and PCX files, byte by byte, for the tests of the project's
// own codecs. Each builder writes exactly the fields a test names, so that a fixture shows one
// feature of a format (a header kind, a compression, an orientation) and nothing else.
#include <cstdint>
#include <functional>
#include <vector>

#include "lib/zbytes.h"
#include "lib/zcolour.h"

namespace ownfix {

using Bytes = std::vector<uint8_t>;

inline void Put8(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
}
inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void Append(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}

// Rows of `bits`-deep values in file order, each padded to `align` bytes. `value(x, row)`
// gives the index (1, 4, 8 bits) or the little-endian pixel word (16, 24, 32 bits).
inline Bytes PackRows(int width, int rows, int bits, int align,
                      const std::function<uint32_t(int, int)>& value) {
    Bytes out;
    for (int r = 0; r < rows; ++r) {
        Bytes row((size_t(width) * bits + 7) / 8, 0);
        for (int x = 0; x < width; ++x) {
            const uint32_t v = value(x, r);
            if (bits < 8) {
                const int bit = x * bits;
                row[bit / 8] |= uint8_t((v & ((1u << bits) - 1)) << (8 - bits - bit % 8));
            } else {
                for (int k = 0; k < bits / 8; ++k) row[size_t(x) * (bits / 8) + k] = uint8_t(v >> (8 * k));
            }
        }
        while (row.size() % align) row.push_back(0);
        Append(out, row);
    }
    return out;
}

// Little-endian blue, green, red(, alpha) words as 24- and 32-bit pixels hold them.
inline uint32_t Bgr(ZColour c) {
    return ZBlue(c) | (ZGreen(c) << 8) | (ZRed(c) << 16);
}

struct DibLayout {
    uint32_t headerSize = 40;  // 12 (OS/2 core), 40, 108 or 124
    int32_t width = 0;
    int32_t height = 0;  // negative: top-down rows
    int bits = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<ZColour> palette;
    uint32_t masks[4] = {0, 0, 0, 0};  // written after a 40-byte header or inside a V4/V5 one
    bool masksAfterHeader = false;
    Bytes pixels;  // exactly as stored
};

// The information header, masks and colour table of a bitmap body, without the pixels.
inline Bytes DibHeaderBytes(const DibLayout& s) {
    Bytes b;
    Put32(b, s.headerSize);
    if (s.headerSize == 12) {
        Put16(b, uint32_t(s.width));
        Put16(b, uint32_t(s.height));
        Put16(b, 1);
        Put16(b, uint32_t(s.bits));
    } else {
        Put32(b, uint32_t(s.width));
        Put32(b, uint32_t(s.height));
        Put16(b, 1);
        Put16(b, uint32_t(s.bits));
        Put32(b, s.compression);
        Put32(b, uint32_t(s.pixels.size()));
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, s.coloursUsed);
        Put32(b, 0);
        if (s.headerSize > 40) {
            for (uint32_t m : s.masks) Put32(b, m);
            Put32(b, 0x73524742);  // 'sRGB'
            while (b.size() < s.headerSize) Put8(b, 0);
        }
    }
    if (s.masksAfterHeader) {
        const int count = s.compression == 6 ? 4 : 3;
        for (int i = 0; i < count; ++i) Put32(b, s.masks[i]);
    }
    for (ZColour c : s.palette) {
        Put8(b, ZBlue(c));
        Put8(b, ZGreen(c));
        Put8(b, ZRed(c));
        if (s.headerSize != 12) Put8(b, 0);
    }
    return b;
}

inline Bytes BmpFile(const DibLayout& s) {
    const Bytes body = DibHeaderBytes(s);
    Bytes b = {'B', 'M'};
    Put32(b, uint32_t(14 + body.size() + s.pixels.size()));
    Put32(b, 0);
    Put32(b, uint32_t(14 + body.size()));
    Append(b, body);
    Append(b, s.pixels);
    return b;
}

// An icon entry body: the header with doubled height, table, colour rows and the AND mask.
inline Bytes IconBody(DibLayout s, const Bytes& andMask) {
    s.height *= 2;
    Bytes b = DibHeaderBytes(s);
    Append(b, s.pixels);
    Append(b, andMask);
    return b;
}

struct IconImage {
    int width = 0;  // directory values; 256 is stored as 0
    int height = 0;
    int bits = 0;
    Bytes body;
};

inline Bytes IcoFile(const std::vector<IconImage>& images) {
    Bytes b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, uint32_t(images.size()));
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const IconImage& im : images) {
        Put8(b, uint32_t(im.width) & 0xFF);
        Put8(b, uint32_t(im.height) & 0xFF);
        Put8(b, 0);
        Put8(b, 0);
        Put16(b, 1);
        Put16(b, uint32_t(im.bits));
        Put32(b, uint32_t(im.body.size()));
        Put32(b, offset);
        offset += uint32_t(im.body.size());
    }
    for (const IconImage& im : images) Append(b, im.body);
    return b;
}

struct TgaSpec {
    uint8_t imageType = 2;
    uint8_t mapType = 0;
    uint16_t mapFirst = 0;
    std::vector<ZColour> map;  // written as 24-bit entries
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t depth = 24;
    uint8_t descriptor = 0;
    Bytes id;
    Bytes pixels;         // exactly as stored (raw or packets)
    bool footer = false;  // the TGA 2.0 footer ("TRUEVISION-XFILE.")
};

inline Bytes TgaFile(const TgaSpec& s) {
    Bytes b;
    Put8(b, uint32_t(s.id.size()));
    Put8(b, s.mapType);
    Put8(b, s.imageType);
    Put16(b, s.mapFirst);
    Put16(b, uint32_t(s.map.size()));
    Put8(b, s.map.empty() ? 0 : 24);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, s.width);
    Put16(b, s.height);
    Put8(b, s.depth);
    Put8(b, s.descriptor);
    Append(b, s.id);
    for (ZColour c : s.map) {
        Put8(b, ZBlue(c));
        Put8(b, ZGreen(c));
        Put8(b, ZRed(c));
    }
    Append(b, s.pixels);
    if (s.footer) {
        for (int i = 0; i < 8; ++i) Put8(b, 0);
        for (const char* c = "TRUEVISION-XFILE."; *c; ++c) Put8(b, uint8_t(*c));
        Put8(b, 0);
    }
    return b;
}

struct PcxSpec {
    uint8_t bits = 8;
    uint8_t planes = 1;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t bytesPerLine = 0;
    std::vector<ZColour> headerPalette;  // up to 16 entries
    Bytes data;                         // the encoded scan lines
    std::vector<ZColour> tailPalette;    // written after a 0x0C marker when not empty (256 entries)
};

inline Bytes PcxFile(const PcxSpec& s) {
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = s.bits;
    PutLe16(&b[8], uint16_t(s.width - 1));
    PutLe16(&b[10], uint16_t(s.height - 1));
    PutLe16(&b[12], 72);
    PutLe16(&b[14], 72);
    for (size_t i = 0; i < s.headerPalette.size() && i < 16; ++i) {
        b[16 + 3 * i] = uint8_t(ZRed(s.headerPalette[i]));
        b[17 + 3 * i] = uint8_t(ZGreen(s.headerPalette[i]));
        b[18 + 3 * i] = uint8_t(ZBlue(s.headerPalette[i]));
    }
    b[65] = s.planes;
    PutLe16(&b[66], s.bytesPerLine);
    PutLe16(&b[68], 1);
    Append(b, s.data);
    if (!s.tailPalette.empty()) {
        Put8(b, 0x0C);
        for (ZColour c : s.tailPalette) {
            Put8(b, ZRed(c));
            Put8(b, ZGreen(c));
            Put8(b, ZBlue(c));
        }
    }
    return b;
}

// PCX scan-line data with every byte written as a run of one (0xC1, value): valid, and unlike
// what the project's encoder writes.
inline Bytes PcxRunsOfOne(const Bytes& raw) {
    Bytes b;
    for (uint8_t v : raw) {
        Put8(b, 0xC1);
        Put8(b, v);
    }
    return b;
}

// A few distinct colours for colour tables.
inline std::vector<ZColour> DistinctPalette(int n) {
    std::vector<ZColour> p;
    for (int i = 0; i < n; ++i)
        p.push_back(
            ZRgb(uint32_t(i * 37 + 11) & 0xFF, uint32_t(i * 91 + 7) & 0xFF, uint32_t(255 - i * 13) & 0xFF));
    return p;
}

}  // namespace ownfix
