// Command 105 from the open dialog to the finished chart, with a recording host: the remembered
// settings, the messages for pictures that cannot be read, the chart dialog, the cells and the
// colour table of the new chart, the progress reports in order.
#include "import/zimport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "codecs/zpicture.h"
#include "dialogs/zchartsettingsdialog.h"
#include "document/zcell.h"
#include "document/zchart.h"
#include "imaging/filter_test_support.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zpalette.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "uilang/zuilex.h"
#include "view/zcolourtableops.h"
#include "view/zchartview.h"

namespace {

// Four chart colours plus white; kCloth is the value a cell with no thread reads as, which the
// size and dithering tests accept beside the colours of the thread table.
constexpr ZColour kRed = ZRgb(200, 30, 30), kGreen = ZRgb(30, 160, 40), kBlue = ZRgb(30, 40, 190),
                 kBlack = ZRgb(0, 0, 0), kCloth = 0xFFFFFF;

// A single function-local static, so every dialog that asks the runner measures text alike and the
// pointer handed out by TextMeasure stays valid for the whole run.
ZUiFixedTextMeasure& Measure() {
    static ZUiFixedTextMeasure measure(7, 16);
    return measure;
}

// Plays the user in the chart dialog; without a script the dialog is cancelled.
class Runner : public ZDialogRunner {
public:
    // The run is counted before the script is checked, so a cancelled dialog still shows in runs;
    // the cast assumes the only dialog shown through this runner is the chart settings dialog, and
    // the answer is whatever result its button press left.
    int RunModal(ZDialogBox& dialog) override {
        ++runs;
        if (!script) return kMsgResultCancel;
        script(static_cast<ZChartSettingsDialog&>(dialog));
        return dialog.Result();
    }
    ZUiTextMeasure* TextMeasure() override { return &Measure(); }
    std::function<void(ZChartSettingsDialog&)> script;
    int runs = 0;
};

// The main window as the import sees it: records every call in order.
class Host : public ZImportHost {
public:
    Host(ZChartView& view, const ZPalette& palette, ZColourItems& candidates)
        : view_(view), palette_(palette), candidates_(candidates) {}

    bool AskPictureFile(const std::string& title, const std::string& folder, const std::string& filter,
                        int& filterIndex, std::string& path) override {
        // The incoming filter index is kept as text at position 3, so a test can check which
        // remembered filter the dialog was opened on.
        asked = {title, folder, filter, std::to_string(filterIndex)};
        // An empty chosenPath plays the user cancelling; path and filterIndex are written only
        // when a file is chosen.
        if (chosenPath.empty()) return false;
        path = chosenPath;
        filterIndex = chosenFilter;
        return true;
    }
    // Caption, text and kind go into the same event list as the progress calls, so their order
    // against progress can be checked; the answer is always OK.
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override {
        events.push_back("message " + caption + ": " + text + " " + std::to_string(kind));
        return kMsgResultOk;
    }
    ZDialogRunner& Dialogs() override { return runner; }
    void SetWaitCursor(bool on) override { events.push_back(on ? "wait" : "normal"); }
    // A negative percent is the end of the progress report and is recorded without its text.
    void SetProgress(const std::string& text, int percent) override {
        events.push_back(percent < 0 ? "progress end" : text + " " + std::to_string(percent));
    }
    ZNotifyTarget* ProgressTarget() override { return &filters; }
    // The palette id given to the host is recorded, so the tests see which palette the new chart
    // was made with.
    void ImportChartMade(int paletteId) override {
        events.push_back("chart made " + std::to_string(paletteId));
        // What selecting the palette does: the candidate list follows it.
        palette_.FillCandidateList(candidates_);
        view_.PictureChanged();
    }
    void ImportChartConverted() override { events.push_back("converted"); }

    Runner runner;
    filtertest::NotifyRecorder filters;
    std::vector<std::string> asked;
    std::vector<std::string> events;
    std::string chosenPath;
    int chosenFilter = 1;

private:
    ZChartView& view_;
    const ZPalette& palette_;
    ZColourItems& candidates_;
};

// A one-pixel-wide colour image with one colour per row, and one code per line in the same row
// order: black 310, red 321, green 700, blue 797, grey 414, white B5200.
ZPalette MakePalette() {
    const std::vector<ZColour> colours{kBlack, kRed, kGreen, kBlue, ZRgb(128, 128, 128), 0xFFFFFF};
    ZDIB image;
    image.Create(1, int32_t(colours.size()), 24);
    for (size_t i = 0; i < colours.size(); ++i) image.SetRaw(0, int32_t(i), colours[i]);
    ZPalette palette;
    palette.SetColourImage(image);
    palette.SetCodeText("310\n321\n700\n797\n414\nB5200\n");
    return palette;
}

class Import : public ::testing::Test {
protected:
    // Members are built in declaration order, so doc and view exist before ops takes them and
    // palette, candidates and view before host; palette is built after ops, which is why it is
    // handed to ops in the body.
    Import() : ops(doc, view), palette(MakePalette()), host(view, palette, candidates) {
        ops.SetPalette(&palette);
    }
    void SetUp() override {
        // The settings file and the documents folder both lie inside the scratch directory, so
        // each test starts with no remembered settings and the documents folder is what the open
        // dialog offers first.
        InitAppPaths("Threadhall/Crossloom LE",
                     ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), dir_.file("docs")});
        SetLanguage(kLangEnglish);
    }
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }

    // Each import gets the fixture's palette and candidate list; only dithering differs between
    // calls.
    ZImportThreadChoice Threads(bool dithering = false) { return ZImportThreadChoice{palette, candidates, dithering}; }
    std::string Save(const ZDIB& picture, const std::string& name) {
        const std::string path = dir_.file(name);
        // EXPECT rather than ASSERT, so the helper can still return the path; a failed save is
        // reported with the file name.
        EXPECT_EQ(SavePicture(picture, path, 0), kPicOk) << name;
        return path;
    }
    static std::string Setting(const char* key) {
        std::string value;
        ZIniFile store(GetAppPath(kAppPathSettingsFile));
        if (!store.GetValue("[Default]", key, value)) return "<none>";
        return value;
    }
    // Confirms the dialog with this colour count (and chart size when given).
    void Confirm(const std::string& colourCount, const std::string& width = {},
                 const std::string& height = {}) {
        // Captured by value because the script runs later, inside the import, after these
        // arguments are gone; width and height are typed only when given, the colour count always,
        // then OK is pressed.
        host.runner.script = [=](ZChartSettingsDialog& dlg) {
            if (!width.empty()) dlg.UserSetText(kNiWidth, width);
            if (!height.empty()) dlg.UserSetText(kNiHeight, height);
            dlg.UserSetText(kNiColours, colourCount);
            dlg.UserPressRowButton(kMsgResultOk);
        };
    }
    // The colour of a cell when all four quarters agree ('?' otherwise shows as 0xFFFFFFFF).
    ZColour CellColour(int32_t c, int32_t r) const {
        // Each cell covers 2 x 2 pixels of the planes image: cell (3, 2) is pixels x 6 to 7, y 4
        // to 5.
        const ZDIB& image = doc.Planes().Image();
        const ZColour colour = image.GetColour(2 * c, 2 * r);
        // q = 1, 2, 3 gives the offsets (1, 0), (0, 1) and (1, 1) from the cell's top-left pixel,
        // which was read first.
        for (int q = 1; q < 4; ++q) {
            if (image.GetColour(2 * c + q % 2, 2 * r + q / 2) != colour) return 0xFFFFFFFF;
        }
        return colour;
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        // The codes come in the order of the colour list rows; tests that do not care about order
        // sort them.
        for (const ZColourListRow& row : colours.Rows()) codes.push_back(row.threadCode);
        return codes;
    }

    // Declared first, so the scratch directory exists for SetUp and Save and outlives every member
    // that refers to files in it.
    testsupport::ScratchDir dir_;
    ZChart doc;
    ZChartView view{doc};
    // The chart's thread table, under the names the tests use.
    ZMarkTable& marks = doc.Threads().Slots();
    ZColourList& colours = doc.Threads().List();
    ZColourTableOps ops;
    ZPalette palette;
    ZColourItems candidates;
    Host host;
};

// 2 x 2 blocks of `block` pixels: red, green / blue, black.
ZDIB FourColours(int32_t block) {
    std::vector<ZColour> pixels;
    const ZColour four[4] = {kRed, kGreen, kBlue, kBlack};
    for (int32_t y = 0; y < 2 * block; ++y)
        for (int32_t x = 0; x < 2 * block; ++x) pixels.push_back(four[(y / block) * 2 + x / block]);
    return filtertest::MakePicture(2 * block, 2 * block, pixels);
}

}  // namespace

TEST_F(Import, OpenDialogStartsFromTheRememberedSettings) {
    // With no settings stored, the dialog starts on the documents folder with a trailing slash and
    // on the first filter.
    ZImportDialogSetup first = ReadImportDialogSetup();
    EXPECT_EQ(first.title, "File Open");
    EXPECT_EQ(first.folder, dir_.file("docs") + "/");
    EXPECT_EQ(first.filterIndex, 1);
    EXPECT_EQ(
        first.filter,
        "Image Files(*.bmp;*.jpg;*.png;*.gif;*.tif;*.ico;*.tga;*.pcx;*.jp2)|*.bmp;*.jpg;*.png;*.gif;*.tif;"
        "*.ico;*.tga;*.pcx;*.jp2|Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg;*.jpeg|PNG (*.png)|*.png|GIF "
        "(*.gif)|*.gif|TIFF (*.tif)|*.tif;*.tiff|Icon (*.ico)|*.ico|TGA (*.tga)|*.tga|PCX (*.pcx)|*.pcx|"
        "Jpeg-2000 (*.jp2)|*.jp2|All file(*.*)|*.*|");

    struct Case {
        std::string path;
        int filterIndex;
        int format;
        std::string folder;
    };
    // The format follows the file's extension, in any case, and not the filter chosen: ".tiff"
    // with filter 1 is TIFF and ".jpeg" is JPEG; an unknown extension gives kPicFormatNone. The
    // folder is the path up to and with its last slash.
    const Case cases[] = {
        {"/pictures/garden/rose.PNG", 4, kPicFormatPng, "/pictures/garden/"},
        {"/a/b.jpeg", 3, kPicFormatJpeg, "/a/"},
        {"/scans/old.xyz", 11, kPicFormatNone, "/scans/"},
        {"/c/d.tiff", 1, kPicFormatTiff, "/c/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RememberImportChoice(c.path, c.filterIndex), c.format) << c.path;
        EXPECT_EQ(Setting("DIB_LastImportFormat"), std::to_string(c.format)) << c.path;
        EXPECT_EQ(Setting("DIB_LastImportFilterIndex"), std::to_string(c.filterIndex)) << c.path;
        EXPECT_EQ(Setting("DIB_LastImportDir"), c.folder) << c.path;
        const ZImportDialogSetup next = ReadImportDialogSetup();
        EXPECT_EQ(next.folder, c.folder) << c.path;
        EXPECT_EQ(next.filterIndex, c.filterIndex) << c.path;
    }

    // A stored filter outside the list starts on the first filter; an old ".\" on documents.
    const std::pair<const char*, int> stored[] = {{"0", 1},   {"-2", 1},  {"12", 1},
                                                  {"abc", 1}, {"11", 11}, {"2", 2}};
    // The filter list has eleven entries, so 11 is kept and 0, negatives, 12 and text that is not
    // a number fall back to 1.
    for (const auto& [text, index] : stored) {
        ASSERT_TRUE(WriteSetting("[Default]", "DIB_LastImportFilterIndex", text));
        EXPECT_EQ(ReadImportDialogSetup().filterIndex, index) << text;
    }
    ASSERT_TRUE(WriteSetting("[Default]", "DIB_LastImportDir", ".\\"));
    EXPECT_EQ(ReadImportDialogSetup().folder, dir_.file("docs") + "/");

    // The title is read in the current language each time the setup is read.
    SetLanguage(kLangJapanese);
    EXPECT_EQ(ReadImportDialogSetup().title, "ファイルを開く");
}

TEST_F(Import, TheCommandAsksForTheFileAndRemembersTheChoice) {
    // The stored filter 4 is what the file dialog is opened on, as asked[3] shows below.
    ASSERT_TRUE(WriteSetting("[Default]", "DIB_LastImportFilterIndex", "4"));
    int paletteId = 7;
    // Cancelled file dialog: nothing written, nothing loaded.
    EXPECT_EQ(ImportPictureCommand(host, doc, ops, Threads(), paletteId), kImportCancelled);
    EXPECT_EQ(host.asked[0], "File Open");
    EXPECT_EQ(host.asked[3], "4");
    EXPECT_EQ(Setting("DIB_LastImportFormat"), "<none>");
    EXPECT_TRUE(host.events.empty());

    host.chosenPath = Save(FourColours(2), "four.png");
    // Filter 5 is the GIF entry while the file is a PNG; the remembered index is the one chosen,
    // and the format is again taken from the file name.
    host.chosenFilter = 5;
    Confirm("4");
    EXPECT_EQ(ImportPictureCommand(host, doc, ops, Threads(), paletteId), kImportDone);
    EXPECT_EQ(paletteId, 1);
    EXPECT_EQ(Setting("DIB_LastImportFormat"), "3");
    EXPECT_EQ(Setting("DIB_LastImportFilterIndex"), "5");
    EXPECT_EQ(Setting("DIB_LastImportDir"), dir_.path().string() + "/");
    // FourColours(2) is 4 x 4 pixels, and a picture this small gives one cell per pixel.
    EXPECT_EQ(doc.Width(), 4);
}

TEST_F(Import, PicturesThatCannotBeReadGiveTheMessageAndLeaveTheChart) {
    // The open chart: 3 x 2 cells with one thread.
    doc.NewChartInfo(2, 3, 2);
    ASSERT_TRUE(doc.NewEmptyChart(6, 4));
    // Recording is off while the chart's one thread is added.
    ops.SetRecording(false);
    ops.AddThread(kRed, "321");
    const std::vector<uint8_t> png = [&] {
        zcodec::Bytes bytes;
        EXPECT_EQ(EncodePicture(kPicFormatPng, FourColours(1), bytes), kPicOk);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }();
    // The first 40 bytes of a valid PNG: the file opens but cannot be decoded.
    std::vector<uint8_t> damaged(png.begin(), png.begin() + 40);
    testsupport::WriteFileBytes(dir_.file("damaged.png"), damaged);
    // A valid PNG under an unknown extension is refused without being decoded.
    testsupport::WriteFileBytes(dir_.file("picture.xyz"), png);
    testsupport::WriteFileBytes(dir_.file("empty.bmp"), {});
    // A bitmap header that claims 100000 x 100000 pixels: refused before any pixel memory.
    std::vector<uint8_t> huge(64, 0);
    // Writes v little-endian, as the bitmap header stores its numbers.
    const auto put32 = [&huge](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) huge[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    huge[0] = 'B', huge[1] = 'M';
    // File size 64, pixel data at 54, an info header of 40 bytes, then width and height of 100000
    // each.
    put32(2, 64), put32(10, 54), put32(14, 40), put32(18, 100000), put32(22, 100000);
    // One plane and 24 bits a pixel, so the header is complete and only the size is out of reach.
    huge[26] = 1, huge[28] = 24;
    testsupport::WriteFileBytes(dir_.file("huge.bmp"), huge);

    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {dir_.file("missing.png"), kPicCannotOpen},    {dir_.file("picture.xyz"), kPicNotRead},
        {dir_.file("damaged.png"), kPicDecoderFailed}, {dir_.file("empty.bmp"), kPicDecoderFailed},
        {dir_.file("huge.bmp"), kPicNoBitmap},
    };
    for (const int language : {kLangEnglish, kLangJapanese}) {
        SetLanguage(language);
        // The caption and text follow the language; the kind 1024 is the same in both.
        const std::string expected = language == kLangEnglish
                                         ? "message Import: I'm sorry I couldn't read the file. 1024"
                                         : "message 画像ファイルからの変換: "
                                           "指定された画像ファイルの読み込みが出来ませんでした。 1024";
        for (const Case& c : cases) {
            host.events.clear();
            int paletteId = 5, status = -1;
            EXPECT_EQ(ImportPictureFile(host, doc, ops, Threads(), c.path, 0, paletteId, &status), kImportNotRead)
                << c.path;
            EXPECT_EQ(status, c.status) << c.path;
            // The message comes after the progress has ended, and no wait cursor is shown for a
            // picture that was not read.
            EXPECT_EQ(host.events, (std::vector<std::string>{"Loading... 0", "progress end", expected}))
                << c.path;
            // On failure the palette id, the dialog count, the chart size and the thread table all
            // stay as they were.
            EXPECT_EQ(paletteId, 5);
            EXPECT_EQ(host.runner.runs, 0);
            EXPECT_EQ(doc.Width(), 3);
            EXPECT_EQ(Codes(), std::vector<std::string>{"321"});
        }
    }
}

TEST_F(Import, CancelledChartDialogChangesNothing) {
    doc.NewChartInfo(2, 3, 2);
    ASSERT_TRUE(doc.NewEmptyChart(6, 4));
    const std::string path = Save(FourColours(2), "four.bmp");
    int paletteId = 2;
    // The runner has no script, so the chart dialog is cancelled after the picture has loaded.
    EXPECT_EQ(ImportPictureFile(host, doc, ops, Threads(), path, 0, paletteId), kImportCancelled);
    EXPECT_EQ(host.runner.runs, 1);
    EXPECT_EQ(paletteId, 2);
    EXPECT_EQ(doc.Width(), 3);
    // Only the loading progress is reported: the wait cursor and the conversion start after the
    // dialog is confirmed.
    EXPECT_EQ(host.events, (std::vector<std::string>{"Loading... 0", "progress end"}));
}

TEST_F(Import, FourColoursBecomeFourThreadsCellByCell) {
    // 8 x 8 pixels in four 4 x 4 blocks, so each block becomes 4 x 4 cells of one thread.
    const std::string path = Save(FourColours(4), "four.png");
    Confirm("4");
    int paletteId = 0;
    ASSERT_EQ(ImportPictureFile(host, doc, ops, Threads(), path, kPicFormatPng, paletteId), kImportDone);
    ASSERT_EQ(doc.Width(), 8);
    ASSERT_EQ(doc.Height(), 8);

    std::vector<std::string> codes = Codes();
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"310", "321", "700", "797"}));
    for (int32_t r = 0; r < 8; ++r) {
        for (int32_t c = 0; c < 8; ++c) {
            // The same quarters as in FourColours: rows 0 to 3 are red and green, rows 4 to 7 blue
            // and black.
            const ZColour expected = r < 4 ? (c < 4 ? kRed : kGreen) : (c < 4 ? kBlue : kBlack);
            ASSERT_EQ(CellColour(c, r), expected) << c << "," << r;
            for (int q = 0; q < 4; ++q) {
                // Pixel q of cell (c, r), with the same offsets as in CellColour.
                const int32_t x = 2 * c + q % 2, y = 2 * r + q / 2;
                // Full stitches of the thread's colour index.
                ASSERT_EQ(int(doc.Planes().Attr1().GetRaw(x, y)), marks.Find(expected)) << c << "," << r;
                ASSERT_EQ(doc.Planes().Attr2().GetRaw(x, y), 0u);
            }
        }
    }
    // Find gives a position above zero for red, so the red cells do not hold the value 0.
    EXPECT_GT(marks.Find(kRed), 0);
    // The counts are in the colour table, nothing of the conversion is an undo step, and the new
    // chart asks before it is closed unsaved.
    EXPECT_EQ(ops.LastCount().total, 64);
    EXPECT_TRUE(ops.Recording());
    EXPECT_FALSE(view.History().CanUndo());
    EXPECT_TRUE(doc.Modified());
}

TEST_F(Import, ProgressAndHostCallsComeInOrder) {
    // A 60 x 40 photo with eight colours asked for; the event list below is the whole sequence of
    // one import.
    const std::string path = Save(filtertest::MakePhoto(60, 40, 5), "photo.bmp");
    Confirm("8");
    int paletteId = 0;
    ASSERT_EQ(ImportPictureFile(host, doc, ops, Threads(), path, 0, paletteId), kImportDone);
    // Loading ends before the chart dialog opens: the status bar says nothing while it is open.
    const std::vector<std::string> expected{"Loading... 0",
                                            "progress end",
                                            "wait",
                                            "chart made 1",
                                            "Decreasing Colors ... 10",
                                            "Decreasing Colors ... 20",
                                            "Decreasing Colors ... 30",
                                            "Decreasing Colors ... 40",
                                            "Converting ... 50",
                                            "Converting ... 70",
                                            "converted",
                                            "Converting ... 80",
                                            "Converting ... 100",
                                            "normal",
                                            "progress end"};
    EXPECT_EQ(host.events, expected);
    // The filters reported to the progress target: resize, division, outliers, replace, magnify.
    const std::vector<int> values = host.filters.Values();
    // Each filter brackets its own reports with a start and an end, so the counts must match and
    // the list must open with a start and close with an end.
    int starts = 0, ends = 0;
    for (int v : values) {
        starts += v == kProgressStart ? 1 : 0;
        ends += v == kProgressEnd ? 1 : 0;
    }
    EXPECT_GE(starts, 4);
    EXPECT_EQ(starts, ends);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), kProgressStart);
    EXPECT_EQ(values.back(), kProgressEnd);

    SetLanguage(kLangJapanese);
    host.events.clear();
    ASSERT_EQ(ImportPictureFile(host, doc, ops, Threads(), path, 0, paletteId), kImportDone);
    // Positions 4 and 8 are the first colour-reduction and the first conversion entries of the
    // list above, now in Japanese.
    EXPECT_EQ(host.events[4], "減色中 ... 10");
    EXPECT_EQ(host.events[8], "変換中 ... 50");
}

TEST_F(Import, TheChartTakesTheSizeTheDialogGives) {
    struct Case {
        int32_t w, h;
        std::string width, height;  // typed into the dialog; empty keeps its proposal
        int32_t cellsW, cellsH;
        std::string shownWidth;  // the picture width the dialog shows
    };
    // The proposal keeps the picture's shape at 300 cells wide: 400 * 300 / 1000 = 120, and 1600 *
    // 300 / 2560 = 187.5, which becomes 187. The 40 x 20 picture is kept as it is, and typed sizes
    // win even when they enlarge the picture, as 12 x 30 to 24 x 60.
    const Case cases[] = {
        // The dialog shows the picture's real width and proposes 300 x 120 cells.
        {1000, 400, "", "", 300, 120, "Org. Width(dot): 1000 "},
        {2560, 1600, "", "", 300, 187, "Org. Width(dot): 2560 "},
        {40, 20, "", "", 40, 20, "Org. Width(dot):   40 "},
        {40, 20, "10", "5", 10, 5, "Org. Width(dot):   40 "},
        {12, 30, "24", "60", 24, 60, "Org. Width(dot):   12 "},
    };
    for (const Case& c : cases) {
        // Each case writes over the same file, and every import builds a new chart from it.
        const std::string path = Save(filtertest::MakePhoto(c.w, c.h, 9), "photo.png");
        std::string pictureWidth;
        // Captured by reference because the script runs inside this iteration's import; it reads
        // the dialog's text before typing anything.
        host.runner.script = [&](ZChartSettingsDialog& dlg) {
            pictureWidth = dlg.GetText(kNiPictureWidth);
            if (!c.width.empty()) dlg.UserSetText(kNiWidth, c.width);
            if (!c.height.empty()) dlg.UserSetText(kNiHeight, c.height);
            dlg.UserSetText(kNiColours, "6");
            dlg.UserPressRowButton(kMsgResultOk);
        };
        int paletteId = 0;
        ASSERT_EQ(ImportPictureFile(host, doc, ops, Threads(), path, 0, paletteId), kImportDone) << c.w;
        EXPECT_EQ(doc.Width(), c.cellsW) << c.w << "x" << c.h;
        EXPECT_EQ(doc.Height(), c.cellsH) << c.w << "x" << c.h;
        // The width is shown right-aligned in four places with a trailing space, as "  40 " shows.
        EXPECT_EQ(pictureWidth, c.shownWidth) << c.w;
        // Every cell holds a thread of the table, or the cloth.
        for (int32_t r = 0; r < doc.Height(); ++r) {
            for (int32_t col = 0; col < doc.Width(); ++col) {
                const ZColour colour = CellColour(col, r);
                // 0xFFFFFFFF is what CellColour gives when a cell's four quarters disagree.
                ASSERT_NE(colour, 0xFFFFFFFFu);
                ASSERT_TRUE(colour == kCloth || colours.FindRow(colour) >= 0) << col << "," << r;
            }
        }
    }
}

TEST_F(Import, DitheringMixesTheCells) {
    std::vector<ZColour> ramp;
    for (int32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 64; ++x) ramp.push_back(ZRgb(x * 4, x * 2, 255 - x * 4));
    const std::string path = Save(filtertest::MakePicture(64, 16, ramp), "ramp.png");
    // Indexed by the dithering flag: cells[0] without, cells[1] with.
    std::vector<ZColour> cells[2];
    for (const bool dithering : {false, true}) {
        // The script is set again for each import, four colours both times.
        Confirm("4");
        int paletteId = 0;
        ASSERT_EQ(ImportPictureFile(host, doc, ops, Threads(dithering), path, 0, paletteId), kImportDone);
        for (int32_t r = 0; r < doc.Height(); ++r)
            for (int32_t c = 0; c < doc.Width(); ++c) cells[dithering].push_back(CellColour(c, r));
        for (ZColour colour : cells[dithering]) {
            ASSERT_TRUE(colour == kCloth || colours.FindRow(colour) >= 0) << dithering;
        }
    }
    EXPECT_NE(cells[0], cells[1]);
    // Without dithering every row of the ramp is the same; with it, rows differ.
    const auto row = [](const std::vector<ZColour>& all, int r) {
        // Slices assume a chart 64 cells wide, one cell per pixel of this small picture.
        return std::vector<ZColour>(all.begin() + r * 64, all.begin() + (r + 1) * 64);
    };
    for (int r = 1; r < 16; ++r) EXPECT_EQ(row(cells[0], r), row(cells[0], 0)) << r;
    int differing = 0;
    for (int r = 1; r < 16; ++r) differing += row(cells[1], r) != row(cells[1], 0) ? 1 : 0;
    // More than 8 of the 15 rows after the first must differ from it.
    EXPECT_GT(differing, 8);
}

TEST_F(Import, OneColourGivesTwoThreadsWhenItsDivisionColoursMatchTwoPaletteColours) {
    // The two division colours of a one-colour picture are (100, 100, 99) and the colour itself;
    // here they fall on two palette colours, and the unused one still enters the colour table.
    const ZColour grey = ZRgb(100, 100, 100), below = ZRgb(100, 100, 98), above = ZRgb(100, 100, 101);
    // Three palette colours in row order black, below and above, paired with the codes 310, 3024
    // and 3023 on the next line.
    ZDIB image;
    image.Create(1, 3, 24);
    image.SetRaw(0, 0, kBlack), image.SetRaw(0, 1, below), image.SetRaw(0, 2, above);
    palette.SetColourImage(image);
    palette.SetCodeText("310\n3024\n3023\n");
    const std::string path = Save(filtertest::MakePicture(6, 4, std::vector<ZColour>(24, grey)), "grey.png");
    Confirm("2");
    int paletteId = 0;
    ASSERT_EQ(ImportPictureFile(host, doc, ops, Threads(), path, 0, paletteId), kImportDone);
    // The list holds below's code before above's, and black, which neither division colour chose,
    // is not entered.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"3024", "3023"}));
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 6; ++c) ASSERT_EQ(CellColour(c, r), above) << c << "," << r;
    // One row for each division colour: the below row has no cells, the above row all 24.
    ASSERT_EQ(ops.LastCount().rows.size(), 2u);
    EXPECT_EQ(ops.LastCount().rows[0].cells, 0);
    EXPECT_EQ(ops.LastCount().rows[1].cells, 24);
}
