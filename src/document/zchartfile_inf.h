#pragma once
// The chart file's block "INF": the chart information record as stored. Strings are a 32-bit
// byte length followed by the bytes; the password is stored scrambled; the cloth name exists from
// format 1.07.00 on; the 96-byte settings record follows the strings and starts with -3.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/zchartinfo.h"

// Format versions at which the stored form changed.
constexpr int32_t kChartVersion105 = 0x010500;  // line patterns, block "BACKSTH2"
constexpr int32_t kChartVersion107 = 0x010700;  // cloth name, float counts, current palette colours
constexpr int32_t kChartVersion108 = 0x010800;  // mark kind 98 for "Symbol", comment text "/002"

// The 33-byte key the password bytes are XORed with (byte i with key byte i mod 33).
inline constexpr uint8_t kPasswordKey[33] = {
    0x14, 0x42, 0x52, 0x8d, 0x7c, 0x92, 0x49, 0x9b, 0x57, 0x47, 0x23, 0x5c, 0x45, 0x27, 0x7d, 0x5c, 0x26,
    0x8b, 0x25, 0x66, 0x99, 0x7f, 0x8b, 0x87, 0x53, 0x17, 0x20, 0x30, 0x4b, 0x2c, 0x6d, 0x92, 0x61};

// Scrambling and unscrambling are the same XOR.
std::string ScramblePassword(const std::string& bytes);

// Bytes of the fixed part between the two version fields and the strings.
constexpr size_t kInfFixedPartSize = 44;

// The block as the chart information holds it; the password is scrambled on the way out.
std::vector<uint8_t> WriteChartInf(const ZChartInfo& info);

enum ZInfReadStatus : int {
    kInfRead = 0,             // everything read
    kInfSettingsMissing = 1,  // read, but without a settings record: the record has a new chart's defaults
    kInfDamaged = 2,          // too short for its fixed part or a string runs past the end
};

// Reads the block into `info`. The first version field is the file's format version and decides
// whether a cloth name is stored. A string length of -1 ends the block early: the later strings
// keep the values `info` had and the settings record counts as missing. A missing record is
// replaced by a new chart's defaults (the caller shows the message). A horizontal integer count
// of 0 becomes 28 per inch, fewer than 1 thread per stitch becomes 2, and files before 1.07.00
// take their float counts from the integer counts. On kInfDamaged `info` may be partly filled.
ZInfReadStatus ReadChartInf(std::span<const uint8_t> bytes, ZChartInfo& info);
