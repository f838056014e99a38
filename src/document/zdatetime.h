#pragma once
// Local date and time as charts store it: 10 bytes, year (16-bit), month, day (8-bit),
// hour (16-bit), minute, second (8-bit), milliseconds (16-bit).
#include <cstdint>
#include <string>

struct ZDateTime {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint16_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint16_t milliseconds = 0;

    static constexpr int kByteSize = 10;
    static ZDateTime Now();
    // "YYYY/MM/DD hh:mm:ss"
    std::string Format() const;
    void ToBytes(uint8_t* out) const;
    static ZDateTime FromBytes(const uint8_t* in);
    bool operator==(const ZDateTime&) const = default;
};

// Minutes such that UTC = local time + bias.
int16_t CurrentTimeZoneBias();
