/*
 * Reads the local clock into a ZDateTime and converts it to and from its 10-byte little-endian
 * layout and a display string. CurrentTimeZoneBias gives the minutes to add to local time to get
 * UTC.
 */
#include "document/zdatetime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "lib/zbytes.h"

ZDateTime ZDateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // This is the remainder of milliseconds since the epoch, so it is 0 to 999 (1500 ms gives
    // 500).
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    ZDateTime t;
    t.year = uint16_t(local.tm_year + 1900);
    t.month = uint8_t(local.tm_mon + 1);
    t.day = uint8_t(local.tm_mday);
    t.hour = uint16_t(local.tm_hour);
    t.minute = uint8_t(local.tm_min);
    t.second = uint8_t(local.tm_sec);
    t.milliseconds = uint16_t(ms);
    return t;
}

std::string ZDateTime::Format() const {
    char text[64];
    // The 16-bit hour is printed with at least two digits.
    std::snprintf(text, sizeof text, "%04u/%02u/%02u %02u:%02u:%02u", unsigned(year), unsigned(month),
                  unsigned(day), unsigned(hour), unsigned(minute), unsigned(second));
    return text;
}

void ZDateTime::ToBytes(uint8_t* out) const {
    PutLe16(out + 0, year);
    out[2] = month;
    out[3] = day;
    PutLe16(out + 4, hour);
    out[6] = minute;
    out[7] = second;
    PutLe16(out + 8, milliseconds);
}

ZDateTime ZDateTime::FromBytes(const uint8_t* in) {
    ZDateTime t;
    t.year = GetLe16(in + 0);
    t.month = in[2];
    t.day = in[3];
    t.hour = GetLe16(in + 4);
    t.minute = in[6];
    t.second = in[7];
    t.milliseconds = GetLe16(in + 8);
    return t;
}

int16_t CurrentTimeZoneBias() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC, so UTC+9 gives 32400 s and a bias of -540.
    return int16_t(-local.tm_gmtoff / 60);
}
