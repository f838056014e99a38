#include "palette/ztexturegen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Tile origins of the linen set per magnification 2 .. 9; stored pictures rely on these places.
struct SlotEntry {
    int32_t size, x, y;
};
constexpr SlotEntry kSlots[] = {
    {4, 1, 1}, {6, 1, 6}, {8, 22, 1}, {10, 1, 13}, {12, 1, 24}, {14, 51, 1}, {16, 51, 16}, {20, 102, 1},
};

// What one sample point of a tile shows: whether a thread (or bead) covers it, and its lightness
// 0 .. 1 before it becomes a texel.
struct Sample {
    bool covered = true;
    double light = 1.0;
};

double Smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A fixed pseudo-random value in -1 .. 1, so that the threads vary a little but the picture is the
// same on every build.
double Jitter(int a, int b, int c) {
    uint32_t h = uint32_t(a) * 0x9E3779B1u ^ uint32_t(b) * 0x85EBCA77u ^ uint32_t(c) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return double(h & 0xFFFF) / 32767.5 - 1.0;
}

// Lightness across a round thread: brightest along its middle, d = -1 .. 1 from edge to edge.
double Cylinder(double d) {
    return 0.62 + 0.38 * std::sqrt(std::max(0.0, 1.0 - d * d));
}

// Plain weave of n x n threads per cell: each thread floats over one crossing and dives under the
// next; between the threads the holes of the cloth show dark.
Sample WovenCloth(double u, double v, int threadsPerCell, int variant) {
    const double gu = u * threadsPerCell;
    const double gv = v * threadsPerCell;
    const int i = std::min(int(gu), threadsPerCell - 1);
    const int j = std::min(int(gv), threadsPerCell - 1);
    const double fu = gu - i;
    const double fv = gv - j;
    // Slubs: every thread is a little thicker or thinner and lighter or darker than the next.
    const double widthV = 0.74 + 0.08 * Jitter(i, 1, variant);
    const double widthH = 0.74 + 0.08 * Jitter(j, 2, variant);
    const double toneV = 1.0 + 0.04 * Jitter(i, 3, variant);
    const double toneH = 1.0 + 0.04 * Jitter(j, 4, variant);
    const double acrossV = (fu - 0.5) / (widthV / 2);
    const double acrossH = (fv - 0.5) / (widthH / 2);
    const bool inV = std::abs(acrossV) <= 1.0;
    const bool inH = std::abs(acrossH) <= 1.0;
    const bool verticalOnTop = ((i + j) & 1) == 0;
    // A thread darkens where it bends down under its neighbour.
    const auto dive = [](double along) { return 0.8 + 0.2 * std::sin(kPi * along); };

    Sample sample;
    if (inV && (verticalOnTop || !inH)) {
        sample.light = Cylinder(acrossV) * dive(fv) * toneV;
    } else if (inH) {
        sample.light = Cylinder(acrossH) * dive(fu) * toneH;
    } else {
        sample.light = 0.38;
    }
    return sample;
}

// Aida: one raised block per cell with a hole at each corner. The two variants lie their
// surface threads across and along, as the blocks of real Aida alternate.
Sample AidaCloth(double u, double v, int variant) {
    double cornerDistance = 2.0;
    for (const double cu : {0.0, 1.0}) {
        for (const double cv : {0.0, 1.0}) {
            cornerDistance = std::min(cornerDistance, std::hypot(u - cu, v - cv));
        }
    }
    const double edge = std::min({u, 1.0 - u, v, 1.0 - v});
    const double along = variant == 0 ? v : u;
    const double across = variant == 0 ? u : v;
    double light = 0.78 + 0.22 * Smoothstep(0.0, 0.2, edge);
    light *= 0.86 + 0.14 * std::abs(std::sin(kPi * 3.0 * along));
    light *= 0.96 + 0.04 * std::abs(std::sin(kPi * 4.0 * across));
    // The hole at the corner, with a soft rim.
    light = std::min(light, 0.3 + 0.7 * Smoothstep(0.12, 0.22, cornerDistance));
    return {true, light};
}

// The fine ground under beads: a close plain weave of low contrast.
Sample BeadCloth(double u, double v, int variant) {
    const Sample weave = WovenCloth(u, v, 4, variant + 8);
    return {true, 0.6 + 0.4 * weave.light};
}

// One leg of a cross stitch along a diagonal: d is the distance across it, a the position along
// it (0 .. 1 corner to corner). A twisted strand shows as slanted stripes; it narrows and darkens
// where it goes into the holes at the corners.
bool StitchLeg(double d, double a, double width, double& light) {
    const double end = std::min(a, 1.0 - a);
    const double halfWidth = width * (0.65 + 0.35 * Smoothstep(0.0, 0.22, end));
    if (std::abs(d) > halfWidth) return false;
    const double across = d / halfWidth;
    const double round = 0.5 + 0.5 * std::sqrt(std::max(0.0, 1.0 - across * across));
    const double twist = 0.82 + 0.18 * (0.5 + 0.5 * std::cos(2.0 * kPi * (a * 4.5 + across * 0.45)));
    light = round * twist * (0.72 + 0.28 * Smoothstep(0.0, 0.16, end));
    return true;
}

// A full cross stitch: the "/" leg underneath, the "\" leg on top casting a little shadow. At the
// smallest sizes the legs are thinner, so that the cross still shows cloth between its arms.
Sample CrossStitch(double u, double v, int32_t size) {
    const double width = size <= 4 ? 0.16 : size <= 6 ? 0.2 : 0.235;
    const double root2 = std::sqrt(2.0);
    const double dTop = (u - v) / root2;
    const double aTop = (u + v) / 2.0;
    const double dBottom = (u + v - 1.0) / root2;
    const double aBottom = (u - v + 1.0) / 2.0;
    Sample sample;
    if (StitchLeg(dTop, aTop, width, sample.light)) return sample;
    if (StitchLeg(dBottom, aBottom, width, sample.light)) {
        if (std::abs(dTop) < width + 0.055) sample.light *= 0.72;
        return sample;
    }
    return {false, 0.0};
}

// A round glass bead seen from above: a ring lit from the upper left with a bright glint, and the
// dark hole in its middle.
Sample GlassBead(double u, double v) {
    constexpr double kOuter = 0.44;
    constexpr double kHole = 0.13;
    const double du = u - 0.5;
    const double dv = v - 0.5;
    const double distance = std::hypot(du, dv);
    if (distance > kOuter) return {false, 0.0};
    if (distance < kHole) return {true, 0.12};

    const double q = (distance - kHole) / (kOuter - kHole);
    const double slope = 0.9 * std::cos(kPi * q);  // height profile of the ring, sin(pi q)
    const double rx = du / distance;
    const double ry = dv / distance;
    double nx = -slope * rx;
    double ny = -slope * ry;
    double nz = 1.0;
    const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= nl;
    ny /= nl;
    nz /= nl;
    // Light from the upper left, toward the viewer (x right, y down, z up out of the cloth).
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double dot = (nx * lx + ny * ly + nz * lz) / ll;
    const double diffuse = std::max(0.0, dot);
    const double reflectZ = 2.0 * dot * nz - lz / ll;
    const double glint = std::pow(std::max(0.0, reflectZ), 24.0);
    return {true, std::min(1.0, 0.28 + 0.6 * diffuse + 0.5 * glint)};
}

Sample SampleTile(int set, int tile, int32_t size, double u, double v) {
    if (tile == kTextureStitch) return set == kTextureSetBeads ? GlassBead(u, v) : CrossStitch(u, v, size);
    const int variant = tile == kTextureClothB ? 1 : 0;
    if (set == kTextureSetAida) return AidaCloth(u, v, variant);
    // Woven grounds are shifted by half a texel so that the gaps between threads fall inside
    // texels rather than on their borders, where the smallest sizes would average them away.
    const double shift = 0.5 / size;
    u = std::fmod(u + shift, 1.0);
    v = std::fmod(v + shift, 1.0);
    return set == kTextureSetBeads ? BeadCloth(u, v, variant) : WovenCloth(u, v, 2, variant);
}

uint8_t ClothTexel(double light) {
    return uint8_t(std::lround(std::clamp(light, 0.0, 1.0) * 255.0));
}

uint8_t ThreadTexel(double light) {
    const double level =
        kTextureThreadMin + std::clamp(light, 0.0, 1.0) * (kTextureThreadMax - kTextureThreadMin);
    return uint8_t(std::clamp<long>(std::lround(level), kTextureThreadMin, kTextureThreadMax));
}

}  // namespace

int32_t TextureSizeForMagnification(int magnification) {
    if (magnification < 2) return 0;
    return magnification >= 9 ? 20 : 2 * magnification;
}

bool GetTextureSlot(int magnification, int set, ZTextureSlot& slot) {
    if (magnification < 2 || set < kTextureSetLinen || set > kTextureSetAida) return false;
    const SlotEntry& entry = kSlots[std::min(magnification, 9) - 2];
    slot = {entry.x, entry.y + set * kTextureSetSpacing, entry.size};
    return true;
}

void DrawTextureTile(ZDIB& image, int32_t x, int32_t y, int32_t size, int set, int tile) {
    if (size <= 0) return;
    // Every texel averages a grid of samples, so the small sizes stay smooth.
    const int grid = std::clamp(48 / size, 4, 12);
    const double step = 1.0 / (double(size) * grid);
    for (int32_t py = 0; py < size; ++py) {
        for (int32_t px = 0; px < size; ++px) {
            int covered = 0;
            double coveredLight = 0.0;
            double allLight = 0.0;
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    const double u = (px * grid + sx + 0.5) * step;
                    const double v = (py * grid + sy + 0.5) * step;
                    const Sample sample = SampleTile(set, tile, size, u, v);
                    allLight += sample.light;
                    if (sample.covered) {
                        ++covered;
                        coveredLight += sample.light;
                    }
                }
            }
            uint8_t texel;
            if (tile != kTextureStitch) {
                texel = ClothTexel(allLight / (grid * grid));
            } else if (2 * covered >= grid * grid) {
                texel = ThreadTexel(coveredLight / covered);
            } else {
                texel = kTextureNoThread;
            }
            image.SetRaw(x + px, y + py, texel);
        }
    }
}

bool MakeTextureImage(ZDIB& image) {
    image.SetFlags(ZDIB::kFlagZeroFill);
    if (!image.Create(kTextureImageWidth, kTextureImageHeight, 8)) return false;
    for (uint32_t level = 0; level < 256; ++level) image.SetTableColour(level, ZRgb(level, level, level));
    image.Fill(0);
    for (int magnification = 2; magnification <= 9; ++magnification) {
        for (int set = kTextureSetLinen; set <= kTextureSetAida; ++set) {
            ZTextureSlot slot;
            GetTextureSlot(magnification, set, slot);
            for (int tile = kTextureClothA; tile <= kTextureStitch; ++tile) {
                DrawTextureTile(image, TextureTileX(slot, tile), slot.y, slot.size, set, tile);
            }
        }
    }
    return true;
}
