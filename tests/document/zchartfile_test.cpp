/*
 * Tests the chart file format end to end: MakeSample fills a chart with threads, stitches, shapes
 * and a comment, SaveChart writes it as a package of named blocks, and LoadChart reads it back for
 * comparison with the chart in memory. Other tests open the package directly. BlocksOf walks its
 * block headers, ExtractBlock pulls out one block's bytes, and Repack rebuilds a package with
 * blocks replaced or dropped to produce damaged files. Save failures come from the write-fault
 * scopes, and older formats are built by hand with the little-endian byte writer. Shapes are
 * reached only through the four helper functions declared below.
 */
#include "document/zchartfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "codecs/zcodec.h"
#include "document/zchartfile_blocks.h"
#include "document/zchartfile_dialog.h"
#include "document/zchartfile_inf.h"
#include "document/zchartfile_messages.h"
#include "document/zchartfile_shapes.h"
#include "lib/zdocpack.h"
#include "lib/zbytes.h"
#include "lib/zlanguage.h"
#include "lib/zstr.h"
#include "lib/zwritefaults.h"
#include "palette/zcolourlist.h"
#include "palette/zpalettemap.h"
#include "palette/zthreadtable.h"
#include "le_bytes.h"
#include "test_paths.h"

// The shape side of these tests lives in zchartfile_shapes_test.cpp.
namespace chartfile_test {
// Declarations only; their bodies are in the shapes test file, so nothing in this file touches
// ZShape members directly.
size_t ShapeCount(const ZShapeSet& shapes);
void AddSampleShapes(ZShapeSet& shapes);
std::string SampleShapesDifference(const ZShapeSet& shapes);
std::string LineText(const ZShapeSet& shapes, size_t i);
}  // namespace chartfile_test

namespace {

using namespace chartfile_test;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr ZColour kRed = 0x0000FF;
constexpr ZColour kGreen = 0x00FF00;
constexpr ZColour kWhite = 0xFFFFFF;
// Passed as the saving and the loading user. The password cases compare it with the user that
// loads the chart to decide whether the chart opens editable.
constexpr uint32_t kUser = 4242;

// Copying is deleted because the reference and pointer members would still point into the source
// chart's doc.
struct Chart {
    Chart() = default;
    Chart(const Chart&) = delete;
    ZChart doc;
    // The chart's own parts, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZShapeSet* const shapes = &doc.Shapes();
};

// Writes one quarter into all three planes.
void SetQuarter(Chart& c, int x, int y, ZColour colour, int index, int kind) {
    // The planes are twice the chart's width and height, so stitch cell (x, y) covers quarters
    // 2x..2x+1 by 2y..2y+1. Image holds the colour, Attr1 the thread index returned by AddThread,
    // and Attr2 the kind number that MakeSample's comments pair with each stitch.
    c.doc.Planes().Image().SetRaw(x, y, colour);
    c.doc.Planes().Attr1().SetRaw(x, y, uint32_t(index));
    c.doc.Planes().Attr2().SetRaw(x, y, uint32_t(kind));
}

// A chart of full and partial stitches in two threads, shapes, and a styled comment.
void MakeSample(Chart& c, int width = 6, int height = 4) {
    c.doc.NewChartInfo(2, width, height);
    // The planes are made at quarter resolution; Width() still reports stitch cells, which is why
    // the round trip expects 6 by 4.
    ASSERT_TRUE(c.doc.NewEmptyChart(2 * width, 2 * height));
    c.doc.Info().title = "Rose";
    c.doc.Info().author = "Ann";
    c.doc.Info().clothName = "Aida 14";
    c.doc.Info().settings.horizontalCount = 14.0f;
    // The asserts pin slot numbers 1 and 2, because the Attr1 values written below and the later
    // slot and counter checks rely on them.
    const int red = AddThread(c.marks, c.colours, kRed, "321", false);
    const int green = AddThread(c.marks, c.colours, kGreen, "700", false);
    ASSERT_EQ(red, 1);
    ASSERT_EQ(green, 2);
    // Gives the red slot a line pattern, so WriteColourTableBlock has non-zero pattern fields to
    // store and restore.
    c.marks.SetLinePatternOf(kRed, ZLinePattern{kLineDash, 0x0F, 5});
    // q % 2 and q / 2 visit quarters (0,0), (1,0), (0,1) and (1,1), the four quarters of cell (0,
    // 0).
    for (int q = 0; q < 4; ++q) SetQuarter(c, q % 2, q / 2, kRed, red, 0);  // full cross at (0, 0)
    // Quarters (3,0) and (2,1) are the top-right and bottom-left of cell (1, 0), which together
    // form the diagonal.
    SetQuarter(c, 3, 0, kGreen, green, 4);                                  // "/" half cross at (1, 0)
    SetQuarter(c, 2, 1, kGreen, green, 4);
    SetQuarter(c, 4, 2, kRed, red, 3);      // three-quarter at (2, 1)
    SetQuarter(c, 7, 5, kGreen, green, 1);  // petite at (3, 2)
    SetQuarter(c, 8, 4, kRed, red, 2);      // quarter stitch at (4, 2)
    AddSampleShapes(*c.shapes);
    ZStr comment;
    // Mixes plain text, a symbol character, and both "\r\n" and a bare "\n" line end; the round
    // trip compares the bytes exactly, so the loader must keep each ending as written.
    comment.AppendText("Hello ");
    comment.AppendChar(kZStrKindSymbol, 'a');
    comment.AppendText("\r\nsecond\nlast");
    c.doc.Comment() = comment.Bytes();
    // Both flags are set so that a successful save has something to clear; the round trip expects
    // Modified() to be false afterwards.
    c.doc.SetModified(true);
    c.doc.SetCommentModified(true);
}

ZChartSaveOptions SaveOptions() {
    ZChartSaveOptions options;
    options.userId = kUser;
    options.totalStitchCount = 9;
    return options;
}

ZChartLoadOptions LoadOptions() {
    ZChartLoadOptions options;
    options.userId = kUser;
    return options;
}

// The ASSERTs return only from this helper, so the first differing pixel ends the scan instead of
// reporting every following pixel.
void ExpectSamePlane(const ZDIB& a, const ZDIB& b, const char* what) {
    ASSERT_EQ(a.Width(), b.Width()) << what;
    ASSERT_EQ(a.Height(), b.Height()) << what;
    ASSERT_EQ(a.BitsPerPixel(), b.BitsPerPixel()) << what;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.GetRaw(x, y), b.GetRaw(x, y)) << what << " " << x << "," << y;
}

// One block header as BlocksOf reads it; the stored length is used only to step to the next block.
struct BlockInfo {
    std::string name;
    uint16_t flags;
    uint16_t value;
};

// Blocks start after a 48-byte package header. Each block has a 26-byte header with flags at +0,
// value at +2, stored length at +4 and name length at +24, followed by the name and then the
// stored bytes. For example, a block named "INF" with 100 stored bytes at offset 48 puts the next
// block at 48 + 26 + 3 + 100 = 177. The loop stops once fewer than 26 bytes remain.
std::vector<BlockInfo> BlocksOf(const Bytes& file) {
    std::vector<BlockInfo> blocks;
    size_t pos = 48;
    while (pos + 26 <= file.size()) {
        const uint16_t flags = GetLe16(&file[pos]);
        const uint16_t value = GetLe16(&file[pos + 2]);
        const uint32_t stored = GetLe32(&file[pos + 4]);
        const uint16_t nameLength = GetLe16(&file[pos + 24]);
        blocks.push_back(
            {std::string(file.begin() + long(pos) + 26, file.begin() + long(pos) + 26 + nameLength), flags,
             value});
        pos += 26 + nameLength + stored;
    }
    return blocks;
}

// The package library writes the block to the scratch file, which is read back and removed.
// Returns nullopt when the block cannot be extracted, and the block's value and error code are
// dropped. A gzip block comes back expanded, which the COMMENT text check depends on.
std::optional<Bytes> ExtractBlock(const std::string& package, const std::string& name,
                                  const std::string& scratch) {
    uint16_t value = 0;
    int error = 0;
    if (!ZDocPack::ExtractBlock(package, name, scratch, value, error)) return std::nullopt;
    Bytes bytes = testsupport::ReadFileBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

// The order in which the writer lays out blocks. Repack copies in the same order, so a rebuilt
// package differs from the original only in the blocks that were changed.
const char* const kBlockOrder[] = {"INF", "THUMBNAIL", "ATTR", "IMG", "ATTR2", "CTBL", "BACKSTH2", "COMMENT"};

// The only gzip-flagged blocks; every other block is stored plain.
bool Compressed(const std::string& name) {
    return name == "BACKSTH2" || name == "COMMENT";
}

// Copies a chart package block by block; a replacement of nullopt drops the block.
void Repack(const std::string& from, const std::string& to,
            const std::map<std::string, std::optional<Bytes>>& changes, const std::string& scratch) {
    // Only the names in kBlockOrder are copied, so any other block in the source is lost. Each
    // block gets the same flags and value the writer uses, with value 1 for COMMENT and 0 for the
    // rest.
    ASSERT_TRUE(ZDocPack::Create(to, kChartAppMagic, kChartAppValue));
    for (const char* name : kBlockOrder) {
        std::optional<Bytes> bytes = ExtractBlock(from, name, scratch);
        // A change wins over the source even when the source lacks that block, so the map can add
        // a block as well as replace or drop one.
        if (auto it = changes.find(name); it != changes.end()) bytes = it->second;
        if (!bytes) continue;
        testsupport::WriteFileBytes(scratch, *bytes);
        ASSERT_TRUE(ZDocPack::AddBlock(to, name, scratch, Compressed(name) ? kDocPackGzip : kDocPackPlain,
                                       name == std::string("COMMENT") ? 1 : 0));
    }
    fs::remove(scratch);
}

// Each test gets its own scratch folder, and file() names a path inside it, so the tests can check
// exactly which files a save leaves behind.
class ChartFileTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return dir_.file(name); }
    testsupport::ScratchDir dir_;
};

TEST_F(ChartFileTest, RoundTripKeepsPlanesColourTableShapesCommentAndInformation) {
    Chart saved;
    MakeSample(saved);
    const std::string path = file("rose.sth");
    // The save also updates the chart's information: format version, colour count, the stitch
    // total from the options and the saving user. The checks below read these back from the chart
    // in memory.
    const ZChartSaveResult save = SaveChart(saved.doc, path, SaveOptions());
    ASSERT_TRUE(save.Ok());
    EXPECT_EQ(save.packagePath, path);
    EXPECT_FALSE(saved.doc.Modified());
    EXPECT_EQ(saved.doc.Info().formatVersion, kChartFormatVersion);
    EXPECT_EQ(saved.doc.Info().settings.colourCount, 2);
    EXPECT_EQ(saved.doc.Info().settings.totalStitchCount, 9);
    EXPECT_EQ(saved.doc.Info().settings.lastSaverUserId, kUser);

    Chart loaded;
    const ZChartLoadResult load = LoadChart(loaded.doc, path, LoadOptions());
    ASSERT_TRUE(load.Ok()) << ChartLoadMessage(load, path, kLangEnglish);
    EXPECT_TRUE(load.editable);
    EXPECT_FALSE(load.shapesDamaged);
    EXPECT_EQ(loaded.doc.Width(), 6);
    EXPECT_EQ(loaded.doc.Height(), 4);
    ExpectSamePlane(loaded.doc.Planes().Image(), saved.doc.Planes().Image(), "image");
    ExpectSamePlane(loaded.doc.Planes().Attr1(), saved.doc.Planes().Attr1(), "attr1");
    ExpectSamePlane(loaded.doc.Planes().Attr2(), saved.doc.Planes().Attr2(), "attr2");
    // Every slot up to the table size is compared, unused ones included, so nothing extra may
    // appear in a slot after loading.
    for (int index = 1; index <= ZMarkTable::kSize; ++index)
        EXPECT_EQ(*loaded.marks.EntryAt(index), *saved.marks.EntryAt(index)) << index;
    ASSERT_EQ(loaded.colours.Count(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(loaded.colours.Row(row).colour, saved.colours.Row(row).colour);
        EXPECT_EQ(loaded.colours.Row(row).mark, saved.colours.Row(row).mark);
        EXPECT_EQ(loaded.colours.Row(row).threadCode, saved.colours.Row(row).threadCode);
        EXPECT_EQ(loaded.colours.Row(row).Text().Bytes(), saved.colours.Row(row).Text().Bytes());
    }
    // The list counter is one past the two threads' sequence numbers, so the next thread added
    // after a load still gets a fresh number.
    EXPECT_EQ(loaded.colours.Counter(), 3);
    EXPECT_EQ(SampleShapesDifference(*loaded.shapes), "");
    EXPECT_EQ(loaded.doc.Comment(), saved.doc.Comment());
    // This compares against the information as the save updated it, so the version, counts and
    // saver id must all survive the trip.
    EXPECT_EQ(loaded.doc.Info(), saved.doc.Info());
    EXPECT_EQ(loaded.doc.FileName(), path);
    EXPECT_FALSE(loaded.doc.ReadOnly());
    EXPECT_FALSE(loaded.doc.Modified());
    // Kept for other programs and as a seed of the loader's fuzz corpus.
    fs::copy_file(path, testsupport::OutputPath("chartfile_sample.sth"),
                  fs::copy_options::overwrite_existing);
}

TEST_F(ChartFileTest, BlocksAreWrittenInOrderWithTheirFlagsAndValues) {
    Chart chart;
    MakeSample(chart);
    const std::string path = file("order.sth");
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    EXPECT_TRUE(ZDocPack::Check(path, kChartAppMagic, kChartAppValue));
    // Reads the package bytes with BlocksOf rather than the package library, so the header layout
    // itself is checked.
    const std::vector<BlockInfo> blocks = BlocksOf(testsupport::ReadFileBytes(path));
    ASSERT_EQ(blocks.size(), std::size(kBlockOrder));
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].name, kBlockOrder[i]);
        EXPECT_EQ(blocks[i].flags, Compressed(blocks[i].name) ? kDocPackGzip : kDocPackPlain)
            << blocks[i].name;
        EXPECT_EQ(blocks[i].value, blocks[i].name == "COMMENT" ? 1 : 0) << blocks[i].name;
    }
    const std::optional<Bytes> comment = ExtractBlock(path, "COMMENT", file("c.tmp"));
    ASSERT_TRUE(comment);
    const std::string text(comment->begin(), comment->end());
    // The stored comment is the chart's comment bytes with a two-line header in front;
    // ReadCommentBlock strips that header again on load.
    EXPECT_EQ(text, "$ZTKLB/ZSTR_TEXT /002\r\n$BODY(ZSTR_TEXT)\r\n" + chart.doc.Comment());
}

TEST(ChartThumbnail, SizeFitsThreeHundredTwenty) {
    struct Case {
        int32_t w, h, ew, eh;
    } cases[] = {{400, 160, 320, 128}, {160, 400, 128, 320}, {320, 320, 320, 320},
                 {500, 500, 320, 320}, {12, 8, 12, 8},       {1000, 3, 320, 1}};
    for (const Case& c : cases) {
        int32_t w = 0, h = 0;
        ThumbnailSize(c.w, c.h, w, h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST_F(ChartFileTest, ThumbnailOfAHundredByFortyChartIsReducedTo320By128) {
    Chart chart;
    MakeSample(chart, 100, 40);
    const std::string path = file("wide.sth");
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    // The thumbnail is a PNG in its own block. Its 320x128 size keeps the chart's 100:40 ratio.
    // The bottom-right pixel lies beyond every sample stitch, so it shows the white cloth.
    const std::optional<Bytes> png = ExtractBlock(path, "THUMBNAIL", file("t.tmp"));
    ASSERT_TRUE(png);
    ZDIB thumbnail;
    ASSERT_EQ(zcodec::DecodePng(png->data(), png->size(), thumbnail), kPicOk);
    EXPECT_EQ(thumbnail.Width(), 320);
    EXPECT_EQ(thumbnail.Height(), 128);
    EXPECT_EQ(thumbnail.BitsPerPixel(), 24);
    EXPECT_EQ(thumbnail.GetColour(319, 127), kWhite);  // the cloth
}

TEST_F(ChartFileTest, BackupsKeepTheFirstCopyOfAnOlderVersionAndTheLastCopy) {
    Chart chart;
    MakeSample(chart);
    // An older format version makes the save keep a versioned backup named from that version, as
    // VersionBackupPath shows.
    chart.doc.Info().formatVersion = 0x010700;
    const std::string path = file("old.sth");
    testsupport::WriteFileBytes(path, {'o', 'l', 'd'});
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    // On the first save both backups hold the file that was there before.
    EXPECT_EQ(VersionBackupPath(path, 0x010700), path + ".bak_10700");
    EXPECT_EQ(testsupport::ReadFileBytes(path + ".bak_10700"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(testsupport::ReadFileBytes(path + ".bak"), (Bytes{'o', 'l', 'd'}));
    const Bytes first = testsupport::ReadFileBytes(path);

    chart.doc.Info().title = "changed";
    // The first save set the format version to the current one, so this save makes no new
    // versioned backup and only .bak moves on to the previous save.
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    EXPECT_EQ(testsupport::ReadFileBytes(path + ".bak_10700"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(testsupport::ReadFileBytes(path + ".bak"), first);
    // The save goes through a temporary file with this suffix, which must be gone once the save
    // succeeds.
    EXPECT_FALSE(fs::exists(path + ".saving~"));

    // An existing versioned backup is never overwritten.
    chart.doc.Info().formatVersion = 0x010700;
    // A pre-existing versioned backup with other content shows that the save keeps the old one and
    // does not replace it.
    testsupport::WriteFileBytes(path + ".bak_10700", {'k'});
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    EXPECT_EQ(testsupport::ReadFileBytes(path + ".bak_10700"), (Bytes{'k'}));
}

TEST_F(ChartFileTest, AnotherExtensionIsWrittenAsSth) {
    Chart chart;
    MakeSample(chart);
    const ZChartSaveResult result = SaveChart(chart.doc, file("notes.txt"), SaveOptions());
    ASSERT_TRUE(result.Ok());
    // An extension other than .sth is replaced, and nothing is written under the chosen name.
    // ChartPackagePath("/a.b/c") shows that a dot in a folder name does not count as an extension.
    // WithChartExtension, tested further down, appends instead.
    EXPECT_EQ(result.packagePath, file("notes.sth"));
    EXPECT_TRUE(ZDocPack::Check(file("notes.sth"), kChartAppMagic, kChartAppValue));
    EXPECT_FALSE(fs::exists(file("notes.txt")));
    EXPECT_EQ(ChartPackagePath("/a.b/c"), "/a.b/c.sth");
}

TEST_F(ChartFileTest, SaveIsRefusedForReadOnlyOrAbsentCharts) {
    Chart chart;
    MakeSample(chart);
    chart.doc.SetReadOnly(true);
    // A read-only chart and a chart with nothing in it are both refused before any file is made.
    EXPECT_EQ(SaveChart(chart.doc, file("ro.sth")).status, kChartSaveRefused);
    Chart empty;
    EXPECT_EQ(SaveChart(empty.doc, file("none.sth")).status, kChartSaveRefused);
    EXPECT_FALSE(fs::exists(file("ro.sth")));
    EXPECT_FALSE(fs::exists(file("none.sth")));
}

TEST_F(ChartFileTest, FailedSaveLeavesThePreviousFileWhole) {
    Chart chart;
    MakeSample(chart);
    const std::string path = file("keep.sth");
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    const Bytes before = testsupport::ReadFileBytes(path);
    // The fault lasts for the scope of this object, so it also covers the second save below. A
    // missing folder reports the same status.
    const ZScopedWriteFaults faults(ZWriteFaults{.failCreate = true});  // the new file cannot be made
    chart.doc.Info().title = "lost";
    chart.doc.SetModified(true);
    EXPECT_EQ(SaveChart(chart.doc, path, SaveOptions()).status, kChartSaveCannotCreate);
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    // A failed save keeps the modified flag, so the user is still asked to save.
    EXPECT_TRUE(chart.doc.Modified());
    EXPECT_EQ(SaveChart(chart.doc, file("no/such/dir/x.sth"), SaveOptions()).status,
              kChartSaveCannotCreate);
}

// Gives the bare names in a folder. Comparing the whole set catches leftover temporary files as
// well as missing backups.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Every write of a save fails in turn, and each other fault once: the chart on disk stays the one
// saved before, byte for byte, the chart in memory keeps its changes and its modified flag, the
// caller learns why, and nothing but the chart and its backup is left in the folder.
TEST_F(ChartFileTest, EveryInjectedFaultLeavesThePreviousChartByteForByte) {
    Chart chart;
    MakeSample(chart);
    const std::string path = file("keep.sth");
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    chart.doc.Info().title = "second";
    // With an empty fault set the writes are counted but none fail. This second save also leaves a
    // .bak, so every later check expects it.
    SetWriteFaults({});
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    const int writes = WriteCallCount();
    ClearWriteFaults();
    // Fewer writes would mean the loop below covers little of the save.
    ASSERT_GT(writes, 8);
    const Bytes before = testsupport::ReadFileBytes(path);

    std::vector<ZWriteFaults> faults;
    // Fails each write position in turn, from the first write through the last.
    for (int n = 1; n <= writes; ++n) faults.push_back({.failWriteAt = n});
    faults.push_back({.failFileFlush = true});
    faults.push_back({.failRename = true});
    faults.push_back({.failFolderFlush = true});
    // The disk fills up before, inside and after the backup copy.
    const int64_t size = int64_t(before.size());
    // Room of 0, 100, half the file and one and a half times the file, so space runs out at
    // different points of the save.
    for (const int64_t room : {int64_t(0), int64_t(100), size / 2, size + size / 2}) faults.push_back({.diskSpace = room});
    for (size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE("fault " + std::to_string(i));
        chart.doc.Info().title = "lost";
        chart.doc.SetModified(true);
        ZChartSaveResult result;
        {
            // The inner scope ends the faults before the file is read back for checking.
            const ZScopedWriteFaults failing(faults[i]);
            result = SaveChart(chart.doc, path, SaveOptions());
        }
        EXPECT_TRUE(result.status == kChartSaveWriteFailed || result.status == kChartSaveCannotCreate);
        // Faults that leave diskSpace unset are expected to report EIO; only those with a room
        // value are expected to report ENOSPC.
        EXPECT_EQ(result.error, faults[i].diskSpace >= 0 ? ENOSPC : EIO);
        EXPECT_EQ(testsupport::ReadFileBytes(path), before);
        EXPECT_TRUE(chart.doc.Modified());
        EXPECT_EQ(chart.doc.Info().title, "lost");
        // Only the chart and the backup from the earlier good save may remain: no temporary file
        // and no versioned backup.
        EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"keep.sth", "keep.sth.bak"}));
    }
    // Without faults the same chart saves.
    ASSERT_TRUE(SaveChart(chart.doc, path, SaveOptions()).Ok());
    EXPECT_FALSE(chart.doc.Modified());
}

TEST_F(ChartFileTest, ARecoverySnapshotLeavesTheChartInMemoryAsItWas) {
    Chart chart;
    MakeSample(chart);
    chart.doc.Info().formatVersion = 0x010700;
    const ZChartInfo infoBefore = chart.doc.Info();
    ZChartSaveOptions options = SaveOptions();
    // A snapshot writes a copy without changing the chart in memory: it stays modified, keeps its
    // old format version and update date, and makes no backups of the file it replaces.
    options.snapshot = true;
    const std::string path = file("copy.sth");
    testsupport::WriteFileBytes(path, {'o', 'l', 'd'});
    ASSERT_TRUE(SaveChart(chart.doc, path, options).Ok());
    EXPECT_TRUE(chart.doc.Modified());
    EXPECT_EQ(chart.doc.Info().formatVersion, infoBefore.formatVersion);
    EXPECT_EQ(chart.doc.Info().updated.year, infoBefore.updated.year);
    // No backups of the copy it replaced.
    EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{"copy.sth"});
    Chart loaded;
    ASSERT_TRUE(LoadChart(loaded.doc, path, LoadOptions()).Ok());
    // The copy holds the chart's current content, as the title read back shows.
    EXPECT_EQ(loaded.doc.Info().title, "Rose");
}

// ---- loading failures -----------------------------------------------------------------------

class ChartLoadFailureTest : public ChartFileTest {
protected:
    // Every test here starts from a saved copy of the sample, which Block and Damaged read.
    void SetUp() override {
        MakeSample(good_);
        ASSERT_TRUE(SaveChart(good_.doc, file("good.sth"), SaveOptions()).Ok());
    }
    // A loaded chart that a failing load must leave alone (or close).
    void LoadGood(Chart& chart) {
        ASSERT_TRUE(LoadChart(chart.doc, file("good.sth"), LoadOptions()).Ok());
    }
    // The dereference assumes the block is present; callers use only names the writer always
    // emits.
    Bytes Block(const std::string& name) { return *ExtractBlock(file("good.sth"), name, file("x.tmp")); }
    // Each call overwrites bad.sth, so a test can make one damaged file after another.
    std::string Damaged(const std::map<std::string, std::optional<Bytes>>& changes) {
        Repack(file("good.sth"), file("bad.sth"), changes, file("r.tmp"));
        return file("bad.sth");
    }
    Chart good_;
};

TEST_F(ChartLoadFailureTest, MissingFileLeavesTheOpenChartAndNamesThePath) {
    Chart chart;
    LoadGood(chart);
    const std::string path = file("absent.sth");
    // A missing file is reported before anything is loaded, so the chart already open and its two
    // threads stay in place.
    const ZChartLoadResult result = LoadChart(chart.doc, path, LoadOptions());
    EXPECT_EQ(result.status, kChartFileNotFound);
    EXPECT_TRUE(chart.doc.ChartPresent());
    EXPECT_EQ(chart.marks.CountInUse(), 2);
    EXPECT_EQ(ChartLoadMessage(result, path, kLangEnglish),
              "The file doesn't exist.\nPlease check the file name.\nFile name:[" + path + "]");
    EXPECT_EQ(
        ChartLoadMessage(result, path, kLangJapanese),
        "指定されたファイルが見つかりません。\nファイル名を確認してください。\nファイル名:[" + path + "]");
    EXPECT_EQ(ChartOpenCaption(kLangEnglish), "Open File");
}

TEST_F(ChartLoadFailureTest, OtherFilesAreNotChartsAndLeaveTheOpenChart) {
    Chart chart;
    LoadGood(chart);
    testsupport::WriteFileBytes(file("pic.png"), {0x89, 'P', 'N', 'G'});
    // A valid package carrying a different application magic is rejected like a file that is not a
    // package at all.
    ASSERT_TRUE(ZDocPack::Create(file("other.pack"), "ZTKLB/ZTK7301   /DAT", 257));
    for (const std::string& path : {file("pic.png"), file("other.pack")}) {
        const ZChartLoadResult result = LoadChart(chart.doc, path, LoadOptions());
        EXPECT_EQ(result.status, kChartNotAChart);
        EXPECT_TRUE(chart.doc.ChartPresent());
        EXPECT_EQ(
            ChartLoadMessage(result, path, kLangEnglish),
            "This file is not a Crossloom chart, so it cannot be opened. (0)\n"
            "Charts are files whose names end in .sth.\n"
            "To make a chart from a picture (.bmp, .png, .jpg and others), use [File]-[Import].");
    }
    // The older application magic is a chart as well.
    Repack(file("good.sth"), file("old.sth"), {}, file("r.tmp"));
    Bytes bytes = testsupport::ReadFileBytes(file("old.sth"));
    // Changes three bytes of the header's application magic so the package carries the older
    // magic, which must still load.
    std::memcpy(&bytes[24 + 17], "I  ", 3);
    testsupport::WriteFileBytes(file("old.sth"), bytes);
    EXPECT_TRUE(LoadChart(chart.doc, file("old.sth"), LoadOptions()).Ok());
}

TEST_F(ChartLoadFailureTest, DamagedFilesListTheirMissingBlocksAndCloseTheChart) {
    const Bytes inf = Block("INF");
    ZDIB pixel;
    ASSERT_TRUE(pixel.Create(1, 7, 24));
    zcodec::Bytes pixelPng;
    ASSERT_EQ(zcodec::EncodePng(pixel, pixelPng), kPicOk);
    Bytes newer = inf;
    // The INF block starts with the format version, so replacing it with the first unreadable
    // version gives a file from a newer writer.
    PutLe32(newer.data(), uint32_t(kChartFirstUnreadableVersion));
    struct Case {
        const char* what;
        std::map<std::string, std::optional<Bytes>> changes;
        ZChartLoadStatus status;
        std::vector<std::string> errors;
    } cases[] = {
        {"no INF", {{"INF", std::nullopt}}, kChartDamaged, {kNoInfBlock}},
        {"INF cut in its fixed part",
         {{"INF", Bytes(inf.begin(), inf.begin() + 30)}},
         kChartDamaged,
         {kNoInfBlock}},
        {"no settings record",
         {{"INF", Bytes(inf.begin(), inf.end() - 100)}},
         kChartDamaged,
         {kNoSettingsBlock}},
        {"no CTBL", {{"CTBL", std::nullopt}}, kChartDamaged, {kNoColourTableBlock}},
        {"no IMG", {{"IMG", std::nullopt}}, kChartDamaged, {kNoImageBlock}},
        {"IMG not a picture", {{"IMG", Bytes{1, 2, 3}}}, kChartDamaged, {kNoImageBlock}},
        {"IMG narrower than a cell", {{"IMG", pixelPng}}, kChartDamaged, {kNoImageBlock}},
        {"no CTBL, no IMG",
         {{"CTBL", std::nullopt}, {"IMG", std::nullopt}},
         kChartDamaged,
         {kNoColourTableBlock, kNoImageBlock}},
        {"newer version", {{"INF", newer}}, kChartNewerVersion, {}},
    };
    // Each case first loads the good chart, then checks that the failed load closed it: no chart,
    // no slots, no list rows and no shapes remain.
    for (const Case& c : cases) {
        Chart chart;
        LoadGood(chart);
        const std::string path = Damaged(c.changes);
        const ZChartLoadResult result = LoadChart(chart.doc, path, LoadOptions());
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.errors, c.errors) << c.what;
        // Only the case whose INF lost its tail, and with it the settings record, sets this flag.
        EXPECT_EQ(result.settingsRecordMissing, c.errors == std::vector<std::string>{kNoSettingsBlock})
            << c.what;
        EXPECT_FALSE(chart.doc.ChartPresent()) << c.what;
        EXPECT_EQ(chart.marks.CountInUse(), 0) << c.what;
        EXPECT_EQ(chart.colours.Count(), 0) << c.what;
        EXPECT_EQ(ShapeCount(*chart.shapes), 0u) << c.what;
    }
}

TEST_F(ChartLoadFailureTest, MessagesOfDamagedAndNewerFiles) {
    ZChartLoadResult result;
    result.status = kChartDamaged;
    result.errors = {kNoColourTableBlock, kNoImageBlock};
    EXPECT_EQ(ChartLoadMessage(result, "p", kLangEnglish),
              "This chart file is damaged and cannot be opened.\n"
              "The colour list (threads and marks) is missing or damaged.\n"
              "The stitches of the chart are missing or damaged.\n");
    EXPECT_EQ(ChartLoadMessage(result, "p", kLangJapanese),
              "このファイルは壊れているため読み込めませんでした。\n"
              "色の一覧（糸とマーク）がないか、壊れています。\n図案の目（ステッチ）がないか、壊れています。\n");
    // Every part the loader can report has plain words; the stored codes stay as they are.
    for (const char* code : {kNoInfBlock, kNoSettingsBlock, kNoColourTableBlock, kNoImageBlock}) {
        // The stored error codes contain "Block", as the check of kNoColourTableBlock shows; the
        // text shown to users must not.
        EXPECT_EQ(DamagedPartText(code, kLangEnglish).find("Block"), std::string::npos) << code;
        EXPECT_EQ(DamagedPartText(code, kLangJapanese).find("Block"), std::string::npos) << code;
    }
    EXPECT_EQ(std::string(kNoColourTableBlock), "No PAL Block.");
    result.status = kChartNewerVersion;
    EXPECT_EQ(ChartLoadMessage(result, "p", kLangEnglish),
              "I'm sorry but this file was created with newer version of Crossloom.\n"
              "Please use the latest version of Crossloom to read the file.\nThank you.\n");
    EXPECT_EQ(SettingsRecordMissingMessage(kLangEnglish), "The chart's settings (cloth counts, palette) are missing.");
    EXPECT_EQ(SettingsRecordMissingMessage(kLangJapanese), "図案の設定（布のカウント数、パレット）がありません。");
}

TEST_F(ChartLoadFailureTest, MissingOrMisfitAttributePlaneIsRebuiltFromTheImagePlane) {
    ZDIB small;
    ASSERT_TRUE(small.Create(4, 4, 8));
    small.Fill(9);
    zcodec::Bytes smallPng;
    ASSERT_EQ(zcodec::EncodePng(small, smallPng), kPicOk);
    // The ATTR block missing, or replaced by a 4x4 picture that does not fit the chart, gives an
    // Attr1 plane rebuilt equal to the one that was saved.
    for (const std::optional<Bytes>& attr : {std::optional<Bytes>(), std::optional<Bytes>(smallPng)}) {
        Chart chart;
        const ZChartLoadResult result = LoadChart(chart.doc, Damaged({{"ATTR", attr}}), LoadOptions());
        ASSERT_TRUE(result.Ok());
        ExpectSamePlane(chart.doc.Planes().Attr1(), good_.doc.Planes().Attr1(), "attr1");
    }
    // Without ATTR2 the chart keeps only full stitches.
    Chart chart;
    ASSERT_TRUE(LoadChart(chart.doc, Damaged({{"ATTR2", std::nullopt}}), LoadOptions()).Ok());
    // Quarter (3, 0) held the half cross's kind; without ATTR2 it reads 0, while the plane keeps
    // the quarter width of 12.
    EXPECT_EQ(chart.doc.Planes().Attr2().GetRaw(3, 0), 0u);
    EXPECT_EQ(chart.doc.Planes().Attr2().Width(), 12);
}

TEST_F(ChartLoadFailureTest, ProtectedOrLockedChartsOpenReadOnly) {
    struct Case {
        const char* what;
        std::string password;
        uint16_t flags;
        uint32_t loadingUser;
        bool editable;
    } cases[] = {
        {"open", "", kChartFlagEditable, 1, true},
        {"password, same user", "pw", kChartFlagEditable, kUser, true},
        {"password, other user", "pw", kChartFlagEditable, 1, false},
        {"locked", "", 0x0002, kUser, false},
        {"locked, real beads", "", 0x0010, kUser, false},
    };
    for (const Case& c : cases) {
        Chart chart;
        MakeSample(chart);
        chart.doc.Info().password = c.password;
        chart.doc.Info().settings.chartFlags = c.flags;
        ASSERT_TRUE(SaveChart(chart.doc, file("p.sth"), SaveOptions()).Ok());
        Chart loaded;
        ZChartLoadOptions options = LoadOptions();
        options.userId = c.loadingUser;
        const ZChartLoadResult result = LoadChart(loaded.doc, file("p.sth"), options);
        ASSERT_TRUE(result.Ok()) << c.what;
        EXPECT_EQ(result.editable, c.editable) << c.what;
        EXPECT_EQ(loaded.doc.ReadOnly(), !c.editable) << c.what;
        EXPECT_EQ(loaded.doc.Info().password, c.password) << c.what;
    }
}

// ---- older formats ----------------------------------------------------------------------------

using Le = testsupport::LeBytes;

TEST_F(ChartFileTest, Version104FileLoadsWithOldMarksBackStitchesAndComment) {
    // INF without cloth name; the record of palette 1 with cloth colour index 0 (white).
    Le inf;
    inf.U32(0x010400).U32(0x010400);
    for (int i = 0; i < 20; ++i) inf.U8(0);
    // The expected counts are 18 for horizontal and 20 for vertical, the latter taken from the
    // settings record's integer field.
    inf.U16(2).U32(2).U32(1).U16(1).U32(0).U32(0).U16(18).U16(2);
    inf.Str("").Str("Old").Str("").Str("");
    ZChartSettings record;
    record.verticalCountInt = 20;
    Bytes recordBytes(ZChartSettings::kByteSize);
    record.ToBytes(recordBytes.data());
    inf.b.insert(inf.b.end(), recordBytes.begin(), recordBytes.end());
    inf.U32(0xFFFFFFFF);

    // Three entries without line patterns; the second has mark code 0 and only takes an index.
    Le ctbl;
    ctbl.U32(3);
    ctbl.U32(kRed).U32('A').U8(35).U8(0).Str("321").U32(1);
    // A mark code of 0 leaves slot 2 unused and adds no list row, yet the list's counter still
    // ends at 3.
    ctbl.U32(0x123456).U32(0).U8(32).U8(0).Str("").U32(2);
    ctbl.U32(kGreen).U32(0x21).U8(253).U8(0).Str("700").U32(3);

    ZDIB image;
    ASSERT_TRUE(image.Create(4, 2, 24));
    image.Fill(kWhite);
    // No ATTR block is stored, so the loader maps each pixel colour back to its slot: red gives 1,
    // green gives 3 and white gives 0.
    image.SetRaw(0, 0, kRed);
    image.SetRaw(3, 1, kGreen);
    zcodec::Bytes png;
    ASSERT_EQ(zcodec::EncodePng(image, png), kPicOk);

    Le backsth;
    // The expected line text shows these coordinates loading as hundredths: 100 and 200 become the
    // start point 1,2.
    backsth.U32(2).U32(0).U32(kRed).U32(100).U32(200).U32(300).U32(400).U32(7);

    // An old header version with old in-text kind bytes; the load must turn them into the current
    // symbol form that expected builds below.
    std::string comment =
        "$ZTKLB/ZSTR_TEXT /001\r\n$BODY(ZSTR_TEXT)\r\na\x1b\x23 b\x1b\x20\x23"
        "c\r\nz";

    const std::string path = file("v104.sth");
    // Written under the older magic with only these five blocks, so the loader must do without
    // THUMBNAIL, ATTR and ATTR2.
    ASSERT_TRUE(ZDocPack::Create(path, kChartAppMagicOld, kChartAppValue));
    const std::string scratch = file("s.tmp");
    auto add = [&](const char* name, const Bytes& bytes, uint16_t flags) {
        testsupport::WriteFileBytes(scratch, bytes);
        ASSERT_TRUE(ZDocPack::AddBlock(path, name, scratch, flags, 0));
    };
    add("INF", inf.b, kDocPackPlain);
    add("IMG", png, kDocPackPlain);
    add("CTBL", ctbl.b, kDocPackPlain);
    add("BACKSTH", backsth.b, kDocPackGzip);
    add("COMMENT", Bytes(comment.begin(), comment.end()), kDocPackGzip);

    Chart chart;
    const ZChartLoadResult result = LoadChart(chart.doc, path, LoadOptions());
    ASSERT_TRUE(result.Ok()) << ChartLoadMessage(result, path, kLangEnglish);
    EXPECT_EQ(chart.doc.Info().title, "Old");
    EXPECT_EQ(chart.doc.Info().settings.horizontalCount, 18.0f);
    EXPECT_EQ(chart.doc.Info().settings.verticalCount, 20.0f);
    EXPECT_EQ(chart.doc.Width(), 2);
    EXPECT_EQ(chart.marks.EntryAt(1)->mark, (ZMark{'A', kMarkKindSymbol}));
    EXPECT_FALSE(chart.marks.EntryAt(2)->InUse());
    EXPECT_EQ(chart.marks.EntryAt(3)->colour, kGreen);
    EXPECT_EQ(chart.marks.EntryAt(3)->mark, (ZMark{0x2021, kMarkKindGlyph}));
    ASSERT_EQ(chart.colours.Count(), 2);
    EXPECT_EQ(chart.colours.Row(1).sequence, 2);
    EXPECT_EQ(chart.colours.Counter(), 3);
    // Attribute plane 1 was not stored: it is rebuilt from the colours.
    EXPECT_EQ(chart.doc.Planes().Attr1().GetRaw(0, 0), 1u);
    EXPECT_EQ(chart.doc.Planes().Attr1().GetRaw(3, 1), 3u);
    EXPECT_EQ(chart.doc.Planes().Attr1().GetRaw(1, 0), 0u);
    ASSERT_EQ(ShapeCount(*chart.shapes), 1u);
    EXPECT_EQ(LineText(*chart.shapes, 0), "1,2-3,4 0000FF 1");
    ZStr expected;
    expected.AppendText("a");
    expected.AppendChar(kZStrKindSymbol, 'b');
    expected.AppendText("c");
    EXPECT_EQ(chart.doc.Comment(), expected.Bytes() + "\r\nz");
    fs::copy_file(path, testsupport::OutputPath("chartfile_v104.sth"), fs::copy_options::overwrite_existing);
}

TEST(ChartColourTableBlock, EntriesAreReadUpToTheCountOrTheEnd) {
    Le ctbl;
    // The entry count is trusted only as far as the data lasts: the first entry is complete, and
    // the second claims a code length past the end, so it is dropped.
    ctbl.U32(1000);  // far more than stored
    ctbl.U32(kRed).U32('x').U8(32).U8(0).Str("1").U32(1).U32(1).U32(2).U32(3);
    ctbl.U32(kGreen).U32('y').U8(32).U8(0).U32(0x7FFFFFFF);  // code length past the end
    const std::vector<ZColourTableEntry> entries = ReadColourTableBlock(ctbl.b, kChartFormatVersion);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].pattern, (ZLinePattern{1, 2, 3}));
    EXPECT_EQ(entries[0].threadCode, "1");
    // Input too short for even the count gives no entries.
    EXPECT_TRUE(ReadColourTableBlock(Bytes{1, 2}, kChartFormatVersion).empty());
}

TEST(ChartColourTableBlock, OlderFilesTakeTheCurrentPaletteColours) {
    ZDIB oldTable, currentTable;
    ASSERT_TRUE(oldTable.Create(1, 1, 24));
    ASSERT_TRUE(currentTable.Create(1, 1, 24));
    oldTable.SetRaw(0, 0, 0x111111);
    currentTable.SetRaw(0, 0, 0x222222);
    ZPaletteMap map;
    ASSERT_TRUE(map.SetTables(oldTable, currentTable));
    ZColourTableEntry entry;
    entry.colour = 0x111111;
    entry.mark = {'A', kMarkKindText};
    entry.threadCode = "1";
    // Versions below kChartVersion107 have their colours mapped through the old and current
    // palette tables; later versions keep the stored colour.
    for (int32_t version : {0x010600, 0x010700}) {
        ZMarkTable marks;
        ZColourList list;
        ApplyColourTable({entry}, version, map, marks, list);
        const ZColour expected = version < kChartVersion107 ? 0x222222 : 0x111111;
        EXPECT_EQ(marks.EntryAt(1)->colour, expected) << version;
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Row(0).colour, expected) << version;
    }
}

TEST(ChartColourTableBlock, WrittenFromTheThreadsInListOrder) {
    ZThreadTable threads;
    // Slot 1 red with a dash, slot 2 blue; the list shows blue first.
    ASSERT_TRUE(threads.Slots().SetEntry(2, 0x0000FF, ZMark{'b', kMarkKindText}));
    ASSERT_TRUE(threads.Slots().SetEntry(1, 0xFF0000, ZMark{0x2023, kMarkKindGlyph}));
    ASSERT_TRUE(threads.Slots().SetLinePattern(1, ZLinePattern{kLineDash, 3, 4}));
    threads.List().AddRow(ZColourListRow::ForThread(0x0000FF, ZMark{'b', kMarkKindText}, "820", 1));
    threads.List().AddRow(ZColourListRow::ForThread(0xFF0000, ZMark{0x2023, kMarkKindGlyph}, "321", 2));
    // A row without a mark is not written; a row without a slot is written with index 0.
    threads.List().AddRow(ZColourListRow::ForThread(0x00FF00, kBlankMark, "700", 3));
    // Each entry is a 4-byte colour, a 4-byte mark code, a kind byte, a zero byte, a 4-byte code
    // length, the code, a 4-byte slot index and three 4-byte pattern values. Entries follow list
    // order, so blue comes before red even though red holds slot 1. The blank-mark row is skipped,
    // giving a count of 3.
    threads.List().AddRow(ZColourListRow::ForThread(0x123456, kSpaceMark, "9", 4));

    const Bytes expected = {
        3, 0, 0, 0,                                               // entries written
        0xFF, 0, 0, 0, 'b', 0, 0, 0, 32, 0, 3, 0, 0, 0, '8', '2', '0',  // blue
        2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,           // slot 2, plain
        0, 0, 0xFF, 0, 0x23, 0x20, 0, 0, 253, 0, 3, 0, 0, 0, '3', '2', '1',  // red
        1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0,           // slot 1, dash 3 4
        0x56, 0x34, 0x12, 0, 0x20, 0, 0, 0, 32, 0, 1, 0, 0, 0, '9',  // no slot
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(WriteColourTableBlock(threads), expected);
}

TEST(ChartCommentBlock, HeadersAndPlainText) {
    auto read = [](const std::string& s, int32_t version) {
        return ReadCommentBlock(Bytes(s.begin(), s.end()), version);
    };
    EXPECT_EQ(read("$ZTKLB/ZSTR_TEXT /002\r\n$BODY(ZSTR_TEXT)\r\nx\ny", kChartFormatVersion), "x\ny");
    // Lines between the header and the body marker are skipped, and a bare "\r" ends a line.
    EXPECT_EQ(read("$ZTKLB/ZSTR_TEXT /002\nextra\n$BODY(ZSTR_TEXT)\rx", kChartFormatVersion), "x");
    EXPECT_EQ(read("plain\r\ntext", kChartFormatVersion), "plain\r\ntext");
    // Text without a header is returned as it is, but a header with no body marker gives an empty
    // comment.
    EXPECT_EQ(read("$ZTKLB/ZSTR_TEXT /002\r\nno body", kChartFormatVersion), "");
    // Old kind 0 became 240, old 251 (4 bytes) became 248.
    const std::string old = std::string("\x1b\x00\x20", 3) + "q";
    ZStr expected;
    expected.AppendChar(240, 'q');
    EXPECT_EQ(RenumberOldCommentKinds(old), expected.Bytes());
}

TEST(ChartFileDialog, DefaultNameAndExtension) {
    // Each listed character becomes "_", while the space is kept.
    EXPECT_EQ(DefaultChartFileName("a\"b*c,d/e:f;g<h>i?j\\k|l m"), "a_b_c_d_e_f_g_h_i_j_k_l m");
    struct Case {
        const char* chosen;
        const char* saved;
    } cases[] = {{"rose", "rose.sth"},
                 {"rose.sth", "rose.sth"},
                 {"rose.STH", "rose.STH"},
                 {"rose.txt", "rose.txt.sth"},
                 {"a.sth/b", "a.sth/b.sth"}};
    // The extension check ignores case and looks only at the last path part, so "a.sth/b" still
    // gets ".sth" added.
    for (const Case& c : cases) EXPECT_EQ(WithChartExtension(c.chosen), c.saved) << c.chosen;
}

TEST(ChartFileDialog, PromptOnlyForChangedEditableCharts) {
    ZChart doc;
    EXPECT_FALSE(NeedsSaveChangesPrompt(doc));  // no chart
    doc.NewChartInfo(2, 2, 2);
    ASSERT_TRUE(doc.NewEmptyChart(4, 4));
    // A new chart that nothing has changed needs no prompt. A changed comment alone is enough to
    // need one, and read-only suppresses it.
    EXPECT_FALSE(NeedsSaveChangesPrompt(doc));
    doc.SetCommentModified(true);
    EXPECT_TRUE(NeedsSaveChangesPrompt(doc));
    doc.SetReadOnly(true);
    EXPECT_FALSE(NeedsSaveChangesPrompt(doc));
}

}  // namespace
