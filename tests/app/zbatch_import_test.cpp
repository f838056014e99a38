// Batch import and export: a picture becomes the chart the editor's Import makes with the same
// settings, the export writes the chart's pictures, and every bad input ends with one line, exit
// code 1 or 2 and no file written.
#include "app/zbatch_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/zbatch.h"
#include "app/zbatch_export.h"
#include "codecs/zpicture.h"
#include "palette/zcolourlist.h"
#include "test_paths.h"
#include "../imaging/filter_test_support.h"

namespace {

using testsupport::ScratchDir;
namespace fs = std::filesystem;

// Every import, export and LoadBatchChart in this file uses this one thread data file from the
// build folder.
const std::string kDataFile = std::string(CROSSLOOM_BINARY_DIR) + "/ZTK7301.DAT";

struct BatchResult {
    // Starts at -1, so a result RunBatch never filled can't pass for exit code 0, 1 or 2.
    int exit = -1;
    std::string out, err;
};

// Runs the batch entry point in-process, with string streams in place of stdout and stderr. Tests
// can then check the exact text and count its lines.
BatchResult Batch(const std::vector<std::string>& arguments) {
    ZBatchEnvironment environment;
    environment.dataFile = kDataFile;
    std::ostringstream out, err;
    BatchResult run;
    run.exit = RunBatch(arguments, environment, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class BatchImport : public ::testing::Test {
protected:
    void SetUp() override {
        photo = dir.file("photo.png");
        // Each test starts from the same generated 600×400 picture saved as PNG.
        ASSERT_EQ(SavePicture(filtertest::MakePhoto(600, 400, 11), photo, 0), kPicOk);
    }
    ScratchDir dir;
    std::string photo;
};

struct SizeCase {
    std::vector<std::string> options;
    int cellsW, cellsH, threads;
};

TEST_F(BatchImport, MakesTheChartOfTheGivenSettings) {
    // --cells keeps the picture's 3:2 shape. For example, 60 gives 60×40, and for delica 40 gives
    // 40·400/600 = 26.67, kept as 26. With no options the size is 300×200, and --width with
    // --height sets both sides as given, as in 30×50.
    const SizeCase cases[] = {
        {{}, 300, 200, 16},  // the dialog's proposal and the default count
        {{"--colors", "8"}, 300, 200, 8},
        {{"--cells", "60", "--colors", "12"}, 60, 40, 12},
        {{"--width", "30", "--height", "50", "--colors", "5"}, 30, 50, 5},
        {{"--cells", "90", "--method", "perceptual", "--colors", "20"}, 90, 60, 20},
        {{"--cells", "90", "--method", "perceptual", "--dither", "--cleanup", "--colors", "7"}, 90, 60, 7},
        {{"--cells", "45", "--dither", "--colors", "6", "--title", "Meadow", "--count", "14"}, 45, 30, 6},
        {{"--cells", "40", "--palette", "delica", "--colors", "10"}, 40, 26, 10},
    };
    for (const SizeCase& c : cases) {
        // One output name is reused and removed after each case, so a chart left by an earlier
        // case can't pass the load.
        const std::string out = dir.file("chart.sth");
        std::vector<std::string> arguments{"import", photo, out};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const BatchResult run = Batch(arguments);
        ASSERT_EQ(run.exit, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ZBatchChart chart;
        std::string error;
        ASSERT_TRUE(LoadBatchChart(out, kDataFile, chart, error)) << error;
        EXPECT_EQ(chart.doc.Width(), c.cellsW) << c.options.size();
        EXPECT_EQ(chart.doc.Height(), c.cellsH);
        EXPECT_EQ(chart.doc.Threads().List().Count(), c.threads);
        // Every cell holds a thread of the table.
        std::set<ZColour> rows;
        for (int i = 0; i < chart.doc.Threads().List().Count(); ++i)
            rows.insert(chart.doc.Threads().List().Row(i).colour);
        // Samples every seventh cell each way. The picture plane is read at twice the cell
        // coordinates, and every sampled colour must be in the thread table.
        for (int32_t y = 0; y < chart.doc.Height(); y += 7)
            for (int32_t x = 0; x < chart.doc.Width(); x += 7)
                ASSERT_TRUE(rows.count(chart.doc.Planes().Image().GetColour(2 * x, 2 * y)));
        fs::remove(out);
    }
}

TEST_F(BatchImport, TitleCountAndPaletteReachTheChart) {
    const std::string out = dir.file("chart.sth");
    const BatchResult run = Batch({"import", photo, out, "--cells", "30", "--title", "Meadow", "--count", "14", "--palette",
                           "toho", "--colors", "4"});
    ASSERT_EQ(run.exit, 0) << run.err;
    ZBatchChart chart;
    std::string error;
    ASSERT_TRUE(LoadBatchChart(out, kDataFile, chart, error)) << error;
    EXPECT_EQ(chart.doc.Info().title, "Meadow");
    EXPECT_FLOAT_EQ(chart.doc.Info().settings.horizontalCount, 14.0f);
    // The test expects the palette named toho to be stored as id 21.
    EXPECT_EQ(chart.doc.Info().settings.paletteId, 21);
    EXPECT_EQ(chart.doc.Width(), 30);
}

TEST_F(BatchImport, BadInputGivesOneLineAndNoFile) {
    const std::string out = dir.file("chart.sth");
    // A two-byte file with a picture extension: the name passes, so the decoder has to reject the
    // contents.
    testsupport::WriteFileBytes(dir.file("text.jpg"), {'n', 'o'});
    const std::string huge = dir.file("huge.jpg");
    struct Case {
        std::vector<std::string> arguments;
        int exit;
        const char* says;
    };
    // Argument mistakes end with exit 2, before any file is read. Failures reading the picture,
    // the folder or the palette's colours end with exit 1.
    const Case cases[] = {
        {{"import", photo}, 2, "missing arguments"},
        {{"import", photo, out, "--colors", "0"}, 2, "invalid colour count '0'"},
        {{"import", photo, out, "--colors", "1000"}, 2, "invalid colour count '1000'"},
        {{"import", photo, out, "--cells", "501"}, 2, "invalid cells '501'"},
        {{"import", photo, out, "--cells", "0"}, 2, "invalid cells '0'"},
        {{"import", photo, out, "--width", "30"}, 2, "--width and --height go together"},
        {{"import", photo, out, "--cells", "30", "--width", "3", "--height", "3"}, 2, "exclude each other"},
        {{"import", photo, out, "--palette", "silk"}, 2, "unknown palette 'silk'"},
        {{"import", photo, out, "--method", "best"}, 2, "unknown method 'best'"},
        {{"import", photo, out, "--cleanup"}, 2, "--cleanup belongs to --method perceptual"},
        {{"import", photo, out, "--count", "-3"}, 2, "invalid cloth count '-3'"},
        {{"import", photo, out, "--frobnicate"}, 2, "unknown option '--frobnicate'"},
        {{"import", photo, dir.file("chart.png")}, 2, "must end in .sth"},
        {{"import", dir.file("missing.png"), out}, 1, "cannot read picture"},
        {{"import", dir.file("text.jpg"), out}, 1, "not a picture, or a damaged one"},
        {{"import", photo, dir.file("no/such/folder/chart.sth")}, 1, "the folder is missing or not writable"},
        {{"import", photo, out, "--palette", "danish"}, 1, "has no thread colours"},
    };
    for (const Case& c : cases) {
        const BatchResult run = Batch(c.arguments);
        EXPECT_EQ(run.exit, c.exit) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Exactly one newline: every failure is reported as a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("crossloom: ", 0), 0u);
        // No chart is written, even for failures found after the picture was read.
        EXPECT_FALSE(fs::exists(out)) << c.says;
    }
    // Nothing else was left in the folder (no temporary files).
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
    // Only photo.png and text.jpg may remain. None of the failing cases, chart.png included, left
    // a file behind.
    EXPECT_EQ(files, 2);
    (void)huge;
}

// A JPEG or PNG whose header reads well but whose rows stop short fails when the rows are read
// for the conversion: one line, exit 1, no chart (it used to be written empty).
TEST_F(BatchImport, PicturesCutShortWriteNoChart) {
    const std::string jpeg = dir.file("photo.jpg");
    // The same photo is also saved as JPEG, so both the JPEG and PNG readers meet a cut file.
    ASSERT_EQ(SavePicture(filtertest::MakePhoto(600, 400, 11), jpeg, 0), kPicOk);
    for (const std::string& whole : {jpeg, photo}) {
        zcodec::Bytes bytes;
        ASSERT_EQ(ReadPictureFile(whole, bytes), kPicOk);
        // The cut copy keeps the last four characters of the name (".jpg" or ".png"), so the
        // format chosen by name matches the damaged data.
        const std::string cut = dir.file("cut" + whole.substr(whole.size() - 4));
        // Keeps the first half of the bytes, so the header still reads but the rows stop short.
        testsupport::WriteFileBytes(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)));
        const std::string out = dir.file("chart.sth");
        const BatchResult run = Batch({"import", cut, out});
        EXPECT_EQ(run.exit, 1) << cut;
        EXPECT_NE(run.err.find("cannot read picture"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_FALSE(fs::exists(out)) << cut;
    }
}

TEST_F(BatchImport, ExportWritesTheRawPictureOfTheCells) {
    const std::string chart = dir.file("chart.sth");
    // 48 cells on the 600×400 photo give a 48×32 chart, and the raw export is expected to have one
    // pixel per cell in each format.
    ASSERT_EQ(Batch({"import", photo, chart, "--cells", "48", "--colors", "6"}).exit, 0);
    for (const char* name : {"raw.png", "raw.bmp", "raw.tif", "raw.jpg"}) {
        const std::string out = dir.file(name);
        const BatchResult run = Batch({"export", chart, out, "--raw"});
        ASSERT_EQ(run.exit, 0) << run.err;
        ZDIB picture;
        ASSERT_EQ(LoadPicture(out, 0, picture), kPicOk) << name;
        EXPECT_EQ(picture.Width(), 48);
        EXPECT_EQ(picture.Height(), 32);
    }
    ZDIB raw;
    // PNG is read back because it is lossless. The count of distinct pixel colours then equals the
    // six threads exactly.
    ASSERT_EQ(LoadPicture(dir.file("raw.png"), 0, raw), kPicOk);
    std::set<ZColour> colours;
    for (int32_t y = 0; y < raw.Height(); ++y)
        for (int32_t x = 0; x < raw.Width(); ++x) colours.insert(raw.GetColour(x, y));
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(BatchImport, ExportRefusesWhatItCannotDo) {
    const std::string chart = dir.file("chart.sth");
    ASSERT_EQ(Batch({"import", photo, chart, "--cells", "20", "--colors", "3"}).exit, 0);
    struct Case {
        std::vector<std::string> arguments;
        int exit;
        const char* says;
    };
    const Case cases[] = {
        {{"export", chart, dir.file("out.xyz"), "--raw"}, 2, "the name must end in"},
        {{"export", chart, dir.file("out.png"), "--raw", "--mag", "4"}, 2, "--raw excludes"},
        {{"export", chart, dir.file("out.png"), "--mag", "5"}, 2, "invalid magnification '5'"},
        {{"export", chart}, 2, "missing arguments"},
        {{"export", dir.file("missing.sth"), dir.file("out.png"), "--raw"}, 1, "file not found"},
        {{"export", chart, dir.file("no/folder/out.png"), "--raw"}, 1, "cannot write picture"},
        // This program has no drawing side: the view export is not available here.
        {{"export", chart, dir.file("out.png")}, 1, "not available"},
    };
    for (const Case& c : cases) {
        const BatchResult run = Batch(c.arguments);
        EXPECT_EQ(run.exit, c.exit) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Several failing cases name out.png, and none of them may leave it behind.
    EXPECT_FALSE(fs::exists(dir.file("out.png")));
}

TEST(BatchHelp, ListsEveryCommand) {
    std::ostringstream out, err;
    // Help returns 0, prints nothing on err, and gives each command a usage line beginning
    // "crossloom --batch <command>".
    EXPECT_EQ(RunBatch({"--help"}, ZBatchEnvironment{}, out, err), 0);
    for (const char* command : {"info", "render", "resave", "import", "export"})
        EXPECT_NE(out.str().find(std::string("crossloom --batch ") + command), std::string::npos) << command;
    EXPECT_EQ(err.str(), "");
}

}  // namespace
