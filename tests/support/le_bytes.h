#pragma once
// Builds stored blocks byte by byte, little-endian, the way the chart formats read: numbers,
// strings with their 32-bit length, raw bytes. Self is the builder itself, so that builders with
// steps of their own (a whole header, say) chain like the plain one.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

template <class Self>
class LeBytesOf {
public:
    Self& U8(uint8_t v) {
        b.push_back(v);
        return Me();
    }
    Self& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
    Self& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
    Self& F32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    Self& Str(const std::string& s) {
        U32(uint32_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return Me();
    }
    Self& Raw(const std::vector<uint8_t>& bytes) {
        b.insert(b.end(), bytes.begin(), bytes.end());
        return Me();
    }

    std::vector<uint8_t> b;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class LeBytes : public LeBytesOf<LeBytes> {};

}  // namespace testsupport
