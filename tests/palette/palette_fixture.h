#pragma once
// Small palette data files made by the tests: a package with the blocks each test needs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "codecs/zcodec.h"
#include "lib/zdocpack.h"
#include "lib/zdib.h"
#include "palette/zpaletteinfo.h"
#include "test_paths.h"

namespace palettetest {

// A 24-bit picture of width x height whose colours are given column by column (cell-number order).
inline ZDIB ColumnImage(int32_t width, int32_t height, const std::vector<ZColour>& colours) {
    ZDIB image;
    EXPECT_TRUE(image.Create(width, height, 24));
    image.Fill(0xFFFFFF);
    for (size_t i = 0; i < colours.size(); ++i) {
        image.SetRaw(int32_t(i / size_t(height)), int32_t(i % size_t(height)), colours[i]);
    }
    return image;
}

inline std::string Png(const ZDIB& image) {
    zcodec::Bytes png;
    EXPECT_EQ(zcodec::EncodePng(image, png), kPicOk);
    return std::string(png.begin(), png.end());
}

// Writes a package of (name, content) blocks into the scratch folder and gives its path.
inline std::string MakeDataFile(const testsupport::ScratchDir& dir,
                                const std::vector<std::pair<std::string, std::string>>& blocks,
                                const std::string& name = "ZTK7301.DAT") {
    const std::string path = dir.file(name);
    EXPECT_TRUE(ZDocPack::Create(path, kPaletteDataMagic, kPaletteDataValue));
    const std::string content = dir.file("block.tmp");
    for (const auto& [blockName, bytes] : blocks) {
        testsupport::WriteFileBytes(content, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        EXPECT_TRUE(ZDocPack::AddBlock(path, blockName, content, kDocPackPlain, 0)) << blockName;
    }
    return path;
}

}  // namespace palettetest
