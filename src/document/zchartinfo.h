#pragma once
// The chart information record and the chart settings record inside it. Field order and widths
// are those of the chart file's INF block; the settings record is exactly 96 bytes on disk.
#include <array>
#include <cstdint>
#include <string>

#include "document/zdatetime.h"

// The format version the system writes: 0x010908, version 1.09.08.
constexpr int32_t kChartFormatVersion = 67848;
constexpr int32_t kSettingsRecordMark = -3;
constexpr int32_t kSettingsRecordVersion = 67328;

// Cloth kind and chart flags of the settings record.
enum ZClothKind : int16_t { kClothLinen = 0, kClothAida = 1 };
constexpr uint16_t kChartFlagEditable = 0x0001;   // bits 0..3 = 1
constexpr uint16_t kChartFlagRealBeads = 0x0010;  // bits 4..7 = 1

struct ZChartSettings {
    static constexpr int kByteSize = 96;

    int32_t recordMark = kSettingsRecordMark;
    int32_t paletteId = 1;
    int32_t recordVersion = kSettingsRecordVersion;
    int32_t reserved0 = -1;
    uint32_t creatorUserId = 0;
    uint32_t lastSaverUserId = 0;
    int16_t clothKind = kClothLinen;
    int16_t clothColourIndex = 0;        // 0..7 built-in colours, 255 = paletteClothColour
    uint32_t paletteClothColour = 0xFFFFFF;
    int32_t colourCount = 0;             // filled at save
    int32_t totalStitchCount = 0;        // filled at save
    int32_t verticalCountInt = 0;
    int32_t printMeshSize = 26;          // tenths of a millimetre
    int32_t printPageOptions = 256;      // 576 with the Japanese interface
    int32_t printOptionBit = 0;
    float horizontalCount = 0;           // 0 = not set
    float verticalCount = 0;             // 0 = same as horizontal
    uint16_t chartFlags = kChartFlagEditable;
    uint16_t reserved1 = 0;
    int16_t timeZoneBiasCreated = 0;
    int16_t timeZoneBiasSaved = 0;
    uint8_t beadOffsetMode = 0;          // 0 square, 1 odd columns shifted, 2 odd rows shifted
    uint8_t beadOffsetParity = 0;
    uint16_t reserved2 = 0;
    std::array<uint8_t, 20> reserved3{};

    void ToBytes(uint8_t* out) const;  // 96 bytes
    static ZChartSettings FromBytes(const uint8_t* in);
    bool operator==(const ZChartSettings&) const = default;

    bool Editable() const { return (chartFlags & 0x000F) == kChartFlagEditable; }
    bool RealBeads() const { return (chartFlags & 0x00F0) == kChartFlagRealBeads; }
};

struct ZChartInfo {
    int32_t formatVersion = kChartFormatVersion;
    int32_t formatVersion2 = kChartFormatVersion;
    ZDateTime created;
    ZDateTime updated;
    int16_t cellUnit = 2;
    int32_t width = 0;            // cells, as made
    int32_t height = 0;
    int16_t countUnit = 1;        // 0 = linen threads per centimetre, 1 = count per inch
    int32_t reserved0 = 0;
    int32_t reserved1 = 0;
    int16_t horizontalCountInt = 28;
    int16_t threadsPerStitch = 2; // cloth threads one stitch covers
    std::string author;           // styled text bytes
    std::string title;
    std::string reservedText;
    std::string password;         // plain (scrambled only in the file)
    std::string clothName;
    ZChartSettings settings;
    int32_t endMark = -1;

    bool operator==(const ZChartInfo&) const = default;
};

// A new chart's information: the format versions are kept, everything else takes the defaults
// of a new chart of W x H cells made now by the current user with the current interface language.
void NewChartInfo(ZChartInfo& info, int16_t cellUnit, int32_t width, int32_t height);

// A 32-bit number for the person using this installation (never 0 on this platform: derived from
// the login name), used for the password rule of protected charts.
uint32_t CurrentUserIdentifier();
