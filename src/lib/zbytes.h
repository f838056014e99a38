/*
 * Reads and writes 16- and 32-bit unsigned integers and 32-bit floats as little-endian bytes at a
 * raw pointer, whatever the host byte order; the caller must supply enough bytes.
 */
#pragma once
// Little-endian reads and writes of the binary formats.
#include <cstdint>
#include <cstring>

inline void PutLe16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutLe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void PutLeFloat(uint8_t* p, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    PutLe32(p, bits);
}
// Example: bytes 0x34, 0x12 give 0x1234.
inline uint16_t GetLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetLe32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline float GetLeFloat(const uint8_t* p) {
    const uint32_t bits = GetLe32(p);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
