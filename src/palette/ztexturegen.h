#pragma once
// The greyscale texture picture of the real view (block "RIMG" of the palette data file), drawn
// procedurally. For every texture size s it holds three s x s tiles side by side, one pixel apart:
// cloth variant A at (x, y), cloth variant B at (x + s + 1, y) and the stitch picture at
// (x + 2 (s + 1), y). Three sets lie 38 rows apart: linen, beads, Aida.
//
// Texels are grey levels (8-bit index = level). A cloth texel t shades the cloth colour; a stitch
// texel in 6 .. 254 shades the thread colour and any other value lets the cloth show through.
// Shading is colour * (t + 30) / 256, full colour from 226 up.
#include <cstdint>

#include "lib/zdib.h"

enum ZTextureSet : int { kTextureSetLinen = 0, kTextureSetBeads = 1, kTextureSetAida = 2 };
enum ZTextureTile : int { kTextureClothA = 0, kTextureClothB = 1, kTextureStitch = 2 };

inline constexpr int32_t kTextureSetSpacing = 38;
inline constexpr int32_t kTextureImageWidth = 165;
inline constexpr int32_t kTextureImageHeight = 114;
// A stitch texel of this value shows the cloth (no thread there).
inline constexpr uint8_t kTextureNoThread = 0;
inline constexpr uint8_t kTextureThreadMin = 6;
inline constexpr uint8_t kTextureThreadMax = 254;

struct ZTextureSlot {
    int32_t x = 0;     // left of cloth variant A
    int32_t y = 0;     // top of the tiles
    int32_t size = 0;  // s: the tiles are s x s
};

// The texture size of a magnification: 2m for m = 2 .. 8, 20 from 9 up; 0 below 2.
int32_t TextureSizeForMagnification(int magnification);
// Where the tiles of a magnification (2 and up) and set lie; false below magnification 2 or for
// an unknown set.
bool GetTextureSlot(int magnification, int set, ZTextureSlot& slot);
// Left edge of one tile of a slot.
inline int32_t TextureTileX(const ZTextureSlot& slot, int tile) {
    return slot.x + tile * (slot.size + 1);
}

// Draws one size x size tile at (x, y) of an 8-bit picture.
void DrawTextureTile(ZDIB& image, int32_t x, int32_t y, int32_t size, int set, int tile);
// The whole texture picture: 8 bits per pixel with a grey colour table, every tile drawn.
bool MakeTextureImage(ZDIB& image);
