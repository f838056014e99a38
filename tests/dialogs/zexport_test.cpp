// Export of the chart as a picture: the dialog's form text, the save dialog's formats, remembered
// folder and format, the extension rules, the overwrite question, the raw image and the current
// view, every format written and read back, and failures told to the user.
#include "dialogs/zexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "codecs/zpicture.h"
#include "dialogs/zexportdialog.h"
#include "dialogs/zexportfile.h"
#include "dialogs/zexportmessages.h"
#include "dialogs/zexportraw.h"
#include "dialogs/zexportview.h"
#include "document/zcell.h"
#include "document/zchart.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "view/zchartview.h"

namespace {

// Colours keep red in the lowest byte, so kRed is 0x0000FF and kBlue is 0xFF0000. kCloth serves as
// both cloth and view background, and it is the colour expected wherever a cell has no full cross
// stitch.
constexpr ZColour kCloth = 0xD0E8F8;
constexpr ZColour kRed = 0x0000FF;
constexpr ZColour kGreen = 0x00A000;
constexpr ZColour kBlue = 0xFF0000;
constexpr ZColour kYellow = 0x00FFFF;
constexpr ZColour kOdd = 0x123456;

// Plays the user on the export dialog: picks an output kind (0 leaves it) and presses a button.
class ExportDialogRunner : public ZDialogRunner {
public:
    // Stands in for the user on the export dialog. runs counts each showing, so tests can tell
    // whether the command stopped before the dialog.
    int RunModal(ZDialogBox& dialog) override {
        ++runs;
        auto& export_ = static_cast<ZExportDialog&>(dialog);
        // The kind is recorded before any click, so tests see what the dialog opened on.
        initialKind = export_.Kind();
        if (choose != 0) export_.UserSelectRadio(uint16_t(choose));
        export_.UserPressRowButton(press);
        return export_.Result();
    }
    int choose = 0;
    int press = kMsgResultOk;
    int runs = 0;
    int initialKind = 0;
};

struct Message {
    std::string text, caption;
    int kind;
};

// Stands in for the application. Every message and save request is recorded. messageAnswer answers
// questions, and its default Yes lets existing files be overwritten. saveAnswer false acts as
// cancelling the save dialog.
class FakeHost : public ZExportHost {
public:
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override {
        messages.push_back({text, caption, kind});
        return messageAnswer;
    }
    ZDialogRunner& Dialogs() override { return runner; }
    bool AskExportFileName(const ZExportFileRequest& request, std::string& path, int& filterIndex) override {
        requests.push_back(request);
        if (!saveAnswer) return false;
        path = chosenPath;
        // With chosenFilter -1, the host hands back the line the request preselected, as when the
        // user saves without touching the filter list.
        filterIndex = chosenFilter >= 0 ? chosenFilter : request.filterIndex;
        return true;
    }
    // The view's own paint without a drawing surface: cells, mesh and figures, no texts.
    bool RenderViewPicture(ZPictureView& view, ZDIB& picture) override {
        ++renders;
        // The frame lives until this returns, and the picture is taken from the back buffer inside
        // that scope. A later test checks that the client size, scroll, rulers and back buffer are
        // as before once this returns.
        ZViewExportFrame frame(view);
        // When the frame cannot be set up, rendering fails without painting.
        if (!frame.Ready()) return false;
        view.Paint(nullptr);
        return BackBufferToPicture(view.BackBuffer(), picture);
    }

    ExportDialogRunner runner;
    bool saveAnswer = true;
    std::string chosenPath;
    int chosenFilter = -1;  // -1: the line the dialog selected first
    std::vector<ZExportFileRequest> requests;
    int messageAnswer = kMsgResultYes;
    std::vector<Message> messages;
    int renders = 0;
};

class Export : public ::testing::Test {
protected:
    // The documents folder must exist, because the save dialog falls back to it when no remembered
    // folder exists.
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "docs");
        // Paths point into this test's scratch folder, so the settings file read by DefaultSetting
        // starts without the export keys.
        InitAppPaths("Threadhall/Crossloom LE",
                     ZAppPathEnvironment{dir_.file("bin/crossloom"), dir_.file("cfg"), dir_.file("docs")});
        SetLanguage(kLangEnglish);
        MakeChart(4, 3);
    }
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }

    // A chart of W x H cells on cream cloth, shown by the view at magnification 6.
    void MakeChart(int w, int h, double countH = 14, double countV = 0) {
        // NewEmptyChart gets 2w x 2h, so each cell is two bitmap pixels each way. A 40 x 30 chart
        // is 80 x 60 pixels, and at magnification 6 one cell covers 12 x 12 pixels of the current
        // view.
        doc_.NewChartInfo(2, w, h);
        doc_.SetClothColour(kCloth, "cream");
        // An ASSERT in a void helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(doc_.NewEmptyChart(2 * w, 2 * h));
        doc_.Info().settings.horizontalCount = float(countH);
        // countV 0 is the equal-count case, and it gives the same export size as countV equal to
        // countH.
        doc_.Info().settings.verticalCount = float(countV);
        view_.PictureChanged();
        view_.SetBackgroundColour(kCloth);
        view_.SetMagnification(6, countH, countV);
        view_.SetClientSize(150, 100);
    }

    // Row 0: a red cross; a cross whose top-left quarter is green and the rest blue; a "/" half
    // cross in yellow; a red petite stitch in the top-left quarter. Row 2, column 0: an odd colour.
    void StitchSample() {
        ZPlaneSet& p = doc_.Planes();
        WriteCell(p, 0, 0, ZQuarter{kRed, 1, kPartialNone});
        // The whole blue cell is written first, then its top-left quarter is overwritten with
        // green.
        WriteCell(p, 1, 0, ZQuarter{kBlue, 2, kPartialNone});
        WriteQuarter(p, 1, 0, 0, 0, ZQuarter{kGreen, 3, kPartialNone});
        // The half cross is two quarters on one diagonal, (1,0) and (0,1), both marked
        // kPartialHalf.
        WriteQuarter(p, 2, 0, 1, 0, ZQuarter{kYellow, 4, kPartialHalf});
        WriteQuarter(p, 2, 0, 0, 1, ZQuarter{kYellow, 4, kPartialHalf});
        WriteQuarter(p, 3, 0, 0, 0, ZQuarter{kRed, 1, kPartialPetite});
        WriteCell(p, 0, 2, ZQuarter{kOdd, 5, kPartialNone});
    }

    static std::string DefaultSetting(const char* key) {
        std::string value;
        ZIniFile store(GetAppPath(kAppPathSettingsFile));
        if (!store.GetValue("[Default]", key, value)) return "<none>";
        return value;
    }

    // Runs the whole command: export dialog, size check, save dialog, overwrite question, writing
    // and remembering.
    ZExportResult Run() { return ExportCommand(host_, doc_, view_); }

    testsupport::ScratchDir dir_;
    ZChart doc_;
    ZChartView view_{doc_};
    FakeHost host_;
};

ZColour PixelOf(const ZDIB& dib, int x, int y) {
    return dib.GetColour(x, y);
}

// Returns the largest single-channel difference. For example, 0x102030 against 0x0A2040 gives
// max(16, 0, 6) = 16.
int ChannelDistance(ZColour a, ZColour b) {
    return std::max({std::abs(int(ZRed(a)) - int(ZRed(b))), std::abs(int(ZGreen(a)) - int(ZGreen(b))),
                     std::abs(int(ZBlue(a)) - int(ZBlue(b)))});
}

}  // namespace

// ---- the export dialog ---------------------------------------------------------------------------

TEST(ExportDialog, FormTextInBothLanguages) {
    // Both languages share control ids 101 and 102, the tab order and first focus on 102; only the
    // visible strings differ.
    EXPECT_EQ(
        ZExportDialog::FormText(kLangEnglish),
        "@TYPE`OKCANCEL;@SETTAB`100;@TITLE`Export;@BODY;{`901;LABEL`Output:;RADIOBUTTON`Raw Image (1 Stitch "
        "1 "
        "Pixel)`101;@BR;LABEL;TEXT`   Only cross-stitch will be exported.;@BR;LABEL;RADIOBUTTON`Current "
        "View`102;}`102;@BR;@TABORDER`101,102;@FIRST`102;");
    EXPECT_EQ(
        ZExportDialog::FormText(kLangJapanese),
        "@TYPE`OKCANCEL;@SETTAB`100;@TITLE`画像として出力;@BODY;{`901;LABEL`出力の種類:;RADIOBUTTON`"
        "Rawイメージ (1ステッチ1pixel)`101;@BR;LABEL;TEXT`   クロスステッチのみ出力されます。;@BR;LABEL;"
        "RADIOBUTTON`現在の表示イメージ`102;}`102;@BR;@TABORDER`101,102;@FIRST`102;");
}

// The dialog opens on Current View, with that button both checked and focused.
TEST(ExportDialog, OpensOnTheCurrentViewAndClicksSetTheKind) {
    SetLanguage(kLangEnglish);
    ZExportDialog dialog;
    dialog.BuildForm();
    EXPECT_EQ(dialog.Title(), "Export");
    EXPECT_EQ(dialog.Kind(), kExportCurrentView);
    EXPECT_EQ(dialog.GetRadio(kExOutputGroup), kExCurrentView);
    EXPECT_EQ(dialog.FirstFocusControl(), kExCurrentView);
    // The last click goes back to the raw image, showing that the kind follows each click.
    const struct {
        uint16_t click;
        int kind;
    } clicks[] = {
        {kExRawImage, kExportRawImage}, {kExCurrentView, kExportCurrentView}, {kExRawImage, kExportRawImage}};
    for (const auto& c : clicks) {
        dialog.UserSelectRadio(c.click);
        EXPECT_EQ(dialog.Kind(), c.kind) << c.click;
        EXPECT_EQ(dialog.GetRadio(kExOutputGroup), c.click);
    }
    // The note under the first button is a plain text, the empty labels create nothing.
    const ZFormControl* raw = dialog.FindControl(kExRawImage);
    const ZFormControl* current = dialog.FindControl(kExCurrentView);
    ASSERT_TRUE(raw && current);
    EXPECT_EQ(raw->rect.left, current->rect.left);
    EXPECT_GT(current->rect.top, raw->rect.top);
    ResetLanguageForTests();
}

// ---- the save dialog -----------------------------------------------------------------------------

TEST_F(Export, SaveDialogNeverOffersGifForTheExportsPictures) {
    const ZExportFileRequest request = ExportFileRequest("roses", 24, kPicFormatPng, kLangEnglish);
    EXPECT_EQ(request.title, "Save as");
    EXPECT_EQ(request.fileName, "roses");
    EXPECT_EQ(request.filter,
              "Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg;*.jpeg|PNG (*.png)|*.png|TIFF (*.tif)|*.tif;*.tiff|"
              "Icon (*.ico)|*.ico|TGA (*.tga)|*.tga|PCX (*.pcx)|*.pcx|Jpeg-2000 (*.jp2)|*.jp2|");
    EXPECT_EQ(request.formats, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(request.filterIndex, 3);
    const ZExportFileRequest indexed = ExportFileRequest("", 8, kPicFormatGif, kLangJapanese);
    EXPECT_EQ(indexed.title, "ファイルの保存");
    EXPECT_EQ(indexed.formats, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(indexed.filterIndex, 4);
}

TEST_F(Export, SaveDialogSelectsTheCurrentFormatOrJpeg) {
    const struct {
        int format;
        const char* stored;  // "DIB_LastExportFormat", nullptr for none
        int line;
    } cases[] = {
        {kPicFormatBmp, nullptr, 1}, {kPicFormatTiff, nullptr, 4}, {kPicFormatJp2, nullptr, 8},
        {kPicFormatGif, nullptr, 2}, {kPicFormatNone, nullptr, 2}, {kPicFormatNone, "7", 6},
        {kPicFormatNone, "4", 2},    {kPicFormatNone, "x", 2},     {kPicFormatPcx, "3", 7},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            ASSERT_TRUE(WriteSetting("[Default]", kExportFormatKey, c.stored));
        }
        EXPECT_EQ(ExportFileRequest("a", 24, c.format, kLangEnglish).filterIndex, c.line)
            << c.format << " / " << (c.stored ? c.stored : "none");
    }
}

TEST_F(Export, SaveDialogStartsInTheRememberedFolder) {
    // Folders carry a trailing slash.
    const std::string docs = dir_.file("docs") + "/";
    EXPECT_EQ(ExportFileRequest("a", 24, 0, kLangEnglish).folder, docs);
    std::filesystem::create_directories(dir_.path() / "out");
    ASSERT_TRUE(WriteSetting("[Default]", kExportDirKey, dir_.file("out") + "/"));
    EXPECT_EQ(ExportFileRequest("a", 24, 0, kLangEnglish).folder, dir_.file("out") + "/");
    // A folder that has gone since falls back to the documents folder.
    ASSERT_TRUE(WriteSetting("[Default]", kExportDirKey, dir_.file("gone") + "/"));
    // A remembered folder that no longer exists is replaced by the documents folder.
    EXPECT_EQ(ExportFileRequest("a", 24, 0, kLangEnglish).folder, docs);
}

// Only the file name's last dot starts the cut extension; dots in folder names are left alone.
TEST(ExportFile, InitialNameIsTheChartFilesName) {
    EXPECT_EQ(ExportInitialName("/home/ann/charts/roses.sth"), "roses");
    EXPECT_EQ(ExportInitialName("/home/ann/my.charts/roses.v2.sth"), "roses.v2");
    EXPECT_EQ(ExportInitialName(""), "");
}

TEST(ExportFile, ChosenNameAndFilterSettleIntoPathAndFormat) {
    const ZExportFileRequest request = ExportFileRequest("", 24, 0, kLangEnglish);
    // Valid lines are 1 to 8 of the 24-bit list, so 0 and 9 fall back to JPEG. A typed extension,
    // GIF included, overrides the line.
    const struct {
        const char* chosen;
        int filterIndex;
        const char* path;
        int format;
    } cases[] = {
        {"/d/roses", 3, "/d/roses.png", kPicFormatPng},         // no extension: the filter's added
        {"/d/roses.jpg", 3, "/d/roses.jpg", kPicFormatJpeg},    // the typed extension wins
        {"/d/roses.JPEG", 1, "/d/roses.JPEG", kPicFormatJpeg},  // compared in lower case
        {"/d/roses.gif", 3, "/d/roses.gif", kPicFormatGif},     // typed GIF is written as GIF
        {"/d/roses.Tiff", 2, "/d/roses.Tiff", kPicFormatTiff},
        {"/d/roses.dib", 8, "/d/roses.dib", kPicFormatBmp},
        {"/d/roses.v2", 3, "/d/roses.v2.png", kPicFormatPng},  // not a picture extension
        {"/d/roses.", 5, "/d/roses.ico", kPicFormatIco},       // a trailing dot is no extension
        {"/d.x/roses", 1, "/d.x/roses.bmp", kPicFormatBmp},    // dots of folders do not count
        {"/d/.roses", 7, "/d/.roses.pcx", kPicFormatPcx},      // a hidden name has no extension
        {"/d/roses", 0, "/d/roses.jpg", kPicFormatJpeg},       // no valid line: JPEG
        {"/d/roses", 9, "/d/roses.jpg", kPicFormatJpeg},
        {"/d/roses", 8, "/d/roses.jp2", kPicFormatJp2},
        {"/d/roses", 6, "/d/roses.tga", kPicFormatTga},
    };
    for (const auto& c : cases) {
        std::string path;
        // Starts at -1 so that a call leaving the format unset fails.
        int format = -1;
        SettleExportFile(request, c.chosen, c.filterIndex, path, format);
        EXPECT_EQ(path, c.path) << c.chosen << " / " << c.filterIndex;
        EXPECT_EQ(format, c.format) << c.chosen << " / " << c.filterIndex;
    }
}

// ---- the raw image -------------------------------------------------------------------------------

TEST_F(Export, RawImageHasOnePixelPerCellWithCrossStitchesOnly) {
    StitchSample();
    ZDIB picture;
    ASSERT_TRUE(MakeRawExportPicture(doc_.Planes(), doc_.ClothColour(), picture));
    ASSERT_EQ(picture.Width(), 4);
    ASSERT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.BitsPerPixel(), 24);
    // Only full crosses give a pixel colour. The half cross at (2,0) and the petite stitch at
    // (3,0) show cloth, and the cross with a green top-left quarter comes out green.
    const ZColour expected[3][4] = {
        {kRed, kGreen, kCloth, kCloth},
        {kCloth, kCloth, kCloth, kCloth},
        {kOdd, kCloth, kCloth, kCloth},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(picture, x, y), expected[y][x]) << x << "," << y;
}

// An empty plane set yields no picture and a false result.
TEST_F(Export, RawImageOfEmptyPlanesIsRefused) {
    ZPlaneSet empty;
    ZDIB picture;
    EXPECT_FALSE(MakeRawExportPicture(empty, kCloth, picture));
}

TEST_F(Export, RawExportWritesTheChartSizeAndRemembersFolderAndFormat) {
    MakeChart(40, 30);
    StitchSample();
    std::filesystem::create_directories(dir_.path() / "out");
    host_.runner.choose = kExRawImage;
    host_.chosenPath = dir_.file("out/roses");
    host_.chosenFilter = 3;
    doc_.SetFileName("/charts/Roses.sth");
    ASSERT_EQ(Run(), kExportWritten);
    // The dialog opened on Current View, and choose switched it to the raw image.
    EXPECT_EQ(host_.runner.initialKind, kExportCurrentView);
    ASSERT_EQ(host_.requests.size(), 1u);
    // The suggested name is the chart file's name without ".sth". The folder is the documents
    // folder, since nothing has been remembered yet.
    EXPECT_EQ(host_.requests[0].fileName, "Roses");
    EXPECT_EQ(host_.requests[0].folder, dir_.file("docs") + "/");
    EXPECT_EQ(host_.renders, 0);
    EXPECT_TRUE(host_.messages.empty());

    ZDIB back;
    ASSERT_EQ(LoadPicture(dir_.file("out/roses.png"), 0, back), kPicOk);
    EXPECT_EQ(back.Width(), 40);
    EXPECT_EQ(back.Height(), 30);
    EXPECT_EQ(PixelOf(back, 0, 0), kRed);
    EXPECT_EQ(PixelOf(back, 1, 0), kGreen);
    EXPECT_EQ(PixelOf(back, 2, 0), kCloth);
    EXPECT_EQ(PixelOf(back, 39, 29), kCloth);

    // The format and folder are stored only after a file has been written.
    EXPECT_EQ(DefaultSetting(kExportFormatKey), "3");
    EXPECT_EQ(DefaultSetting(kExportDirKey), dir_.file("out") + "/");
    // The next export starts there, with PNG selected.
    host_.chosenPath = dir_.file("out/second");
    // -1 takes the preselected line, which the stored "3" now makes PNG.
    host_.chosenFilter = -1;
    ASSERT_EQ(Run(), kExportWritten);
    ASSERT_EQ(host_.requests.size(), 2u);
    EXPECT_EQ(host_.requests[1].folder, dir_.file("out") + "/");
    EXPECT_EQ(host_.requests[1].filterIndex, 3);
    EXPECT_TRUE(std::filesystem::exists(dir_.file("out/second.png")));
}

TEST_F(Export, EveryFormatIsWrittenAndReadsBack) {
    StitchSample();
    host_.runner.choose = kExRawImage;
    ZDIB expected;
    ASSERT_TRUE(MakeRawExportPicture(doc_.Planes(), doc_.ClothColour(), expected));
    // The filter stays on PNG while each name's extension picks the format.
    // PictureFormatFromContent reads the written bytes, so a wrong encoder is caught even with the
    // right name.
    const struct {
        const char* name;
        int format;
        int tolerance;  // largest channel difference after the round trip
    } cases[] = {
        {"p.bmp", kPicFormatBmp, 0}, {"p.jpg", kPicFormatJpeg, 40}, {"p.png", kPicFormatPng, 0},
        {"p.gif", kPicFormatGif, 0}, {"p.tif", kPicFormatTiff, 0},  {"p.ico", kPicFormatIco, 0},
        {"p.tga", kPicFormatTga, 0}, {"p.pcx", kPicFormatPcx, 0},   {"p.jp2", kPicFormatJp2, 40},
    };
    for (const auto& c : cases) {
        host_.chosenPath = dir_.file(c.name);
        host_.chosenFilter = 3;  // PNG chosen; the typed extension decides
        ASSERT_EQ(Run(), kExportWritten) << c.name;
        const std::vector<unsigned char> bytes = testsupport::ReadFileBytes(host_.chosenPath);
        EXPECT_EQ(PictureFormatFromContent(bytes.data(), bytes.size()), c.format) << c.name;
        EXPECT_EQ(DefaultSetting(kExportFormatKey), std::to_string(c.format)) << c.name;
        ZDIB back;
        ASSERT_EQ(LoadPicture(host_.chosenPath, c.format, back), kPicOk) << c.name;
        ASSERT_EQ(back.Width(), 4) << c.name;
        ASSERT_EQ(back.Height(), 3) << c.name;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // Lossy formats blur colours across cells: only the plain cloth corner is compared.
                if (c.tolerance > 0 && (x < 2 || y < 1)) continue;
                EXPECT_LE(ChannelDistance(PixelOf(back, x, y), PixelOf(expected, x, y)), c.tolerance)
                    << c.name << " at " << x << "," << y;
            }
    }
    // Every name is new, so no overwrite question comes up, and no failure is told.
    EXPECT_TRUE(host_.messages.empty());
}

// ---- the current view ----------------------------------------------------------------------------

TEST_F(Export, CurrentViewIsTheChartSizeTimesTheScales) {
    const struct {
        double countH, countV;
        int width, height;
    } cases[] = {
        {14, 0, 480, 360},  // equal counts: scale 6 both ways on 80 x 60 bitmap pixels
        {14, 14, 480, 360},
        {14, 16, 480, 315},  // vertical scale 6 x 14 / 16 = 5.25
        {18, 14, 480, 462},  // 6 x 18 / 14 = 7.714...: trunc(60 x 7.714) = 462
    };
    // The exported width is always 80 x 6 = 480. Only the vertical scale follows the ratio of the
    // counts.
    for (const auto& c : cases) {
        MakeChart(40, 30, c.countH, c.countV);
        host_.chosenPath = dir_.file("view.png");
        ASSERT_EQ(Run(), kExportWritten) << c.countV;
        ZDIB back;
        ASSERT_EQ(LoadPicture(host_.chosenPath, 0, back), kPicOk);
        EXPECT_EQ(back.Width(), c.width) << c.countH << "/" << c.countV;
        EXPECT_EQ(back.Height(), c.height) << c.countH << "/" << c.countV;
        // Every round writes view.png again, so from the second round on the overwrite question
        // comes up and Yes lets it through.
        host_.messageAnswer = kMsgResultYes;  // the next round overwrites
    }
}

TEST_F(Export, CurrentViewPaintsTheCellsFromTheFirstOneAndLeavesTheViewAsItWas) {
    MakeChart(40, 30);
    StitchSample();
    WriteCell(doc_.Planes(), 39, 29, ZQuarter{kBlue, 2, kPartialNone});
    // Rulers on, mesh off, a small client area and a scroll: the exported picture must ignore all
    // of these.
    view_.SetShowRulers(true);
    view_.SetShowMesh(false);
    view_.SetClientSize(150, 100);
    view_.SetScroll(7, 5);
    view_.Paint(nullptr);
    const ZViewGeometry before = view_.Geometry();
    // A painted screen pixel is kept so it can be compared after the export.
    const ZColour screenPixel = view_.BackBuffer().Pixel(75, 50);

    ZDIB picture;
    ASSERT_TRUE(host_.RenderViewPicture(view_, picture));
    ASSERT_EQ(picture.Width(), 480);
    ASSERT_EQ(picture.Height(), 360);
    // Cell (c, r) covers 12 x 12 pixels from (12c, 12r).
    const struct {
        int x, y;
        ZColour colour;
    } probes[] = {
        {1, 1, kRed},      {11, 11, kRed},    {12, 0, kGreen},    {17, 5, kGreen},
        {18, 2, kBlue},    {20, 10, kBlue},   {1, 25, kOdd},      {30, 30, kCloth},
        {470, 350, kBlue}, {479, 359, kBlue}, {467, 347, kCloth},
    };
    // Cell (1,0) spans x 12 to 23, and its green quarter is x 12 to 17, y 0 to 5, so (17,5) is
    // green and (18,2) blue. The blue cell (39,29) spans 468 to 479 and 348 to 359, so (467,347)
    // is in cloth cell (38,28). Red at (1,1) shows the picture starts at cell 0, with no ruler or
    // scroll offset.
    for (const auto& p : probes) EXPECT_EQ(PixelOf(picture, p.x, p.y), p.colour) << p.x << "," << p.y;

    // The view comes back with its size, scroll and rulers unchanged.
    const ZViewGeometry& after = view_.Geometry();
    EXPECT_EQ(after.clientWidth, before.clientWidth);
    EXPECT_EQ(after.clientHeight, before.clientHeight);
    EXPECT_EQ(after.scrollX, 7);
    EXPECT_EQ(after.scrollY, 5);
    EXPECT_TRUE(view_.ShowRulers());
    // The screen's buffer is back, unchanged until the next paint.
    EXPECT_EQ(view_.BackBuffer().Width(), 150);
    EXPECT_EQ(view_.BackBuffer().Height(), 100);
    EXPECT_EQ(view_.BackBuffer().Pixel(75, 50), screenPixel);
}

// A 10 x 10 chart with no stitches: any pixel that is not cloth can only come from the mesh.
TEST_F(Export, CurrentViewShowsTheMeshAsTheViewDoes) {
    MakeChart(10, 10);
    for (bool mesh : {true, false}) {
        view_.SetShowMesh(mesh);
        ZDIB picture;
        ASSERT_TRUE(host_.RenderViewPicture(view_, picture));
        // An empty chart is all cloth but for the mesh lines between the cells.
        int notCloth = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) notCloth += PixelOf(picture, x, y) != kCloth;
        if (mesh) {
            EXPECT_GT(notCloth, 0);
        } else {
            EXPECT_EQ(notCloth, 0);
        }
        // (6,6) is the centre of cell 0, which spans 0 to 11, away from any mesh line, so it is
        // cloth either way.
        EXPECT_EQ(PixelOf(picture, 6, 6), kCloth) << mesh;
    }
}

TEST_F(Export, ViewTooLargeIsToldBeforeAnyFileIsChosen) {
    MakeChart(500, 500);
    // 500 cells are 1000 bitmap pixels, and 1000 x 14 gives 14000 each way.
    view_.SetMagnification(14, 14, 0);  // 14000 x 14000 pixels
    ASSERT_EQ(Run(), kExportFailed);
    // The size check comes before the save dialog and before any painting.
    EXPECT_TRUE(host_.requests.empty());
    EXPECT_EQ(host_.renders, 0);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text,
              "The current view is too large to export (14000 x 14000 pixels).\nPlease choose a smaller "
              "magnification or export the raw image.");
    EXPECT_EQ(host_.messages[0].caption, "Export");
    EXPECT_EQ(host_.messages[0].kind, kMsgOk | kMsgFlagError);
    // The raw image of the same chart is fine.
    host_.runner.choose = kExRawImage;
    host_.chosenPath = dir_.file("big.bmp");
    EXPECT_EQ(Run(), kExportWritten);
}

TEST(ExportView, SizeLimits) {
    // Each side must be between 1 and 30000, and the area is capped too. 30000 x 4000 =
    // 120,000,000 and 11585 x 11585 = 134,212,225 pass, while 11585 x 11586 = 134,223,810 fails.
    const struct {
        int64_t w, h;
        bool allowed;
    } cases[] = {{1, 1, true},       {0, 10, false},     {10, 0, false},       {30000, 4000, true},
                 {30001, 10, false}, {10, 30001, false}, {11585, 11585, true}, {11585, 11586, false}};
    for (const auto& c : cases) EXPECT_EQ(ExportViewSizeAllowed(c.w, c.h), c.allowed) << c.w << "x" << c.h;
}

// ---- cancels, overwrite, failures ----------------------------------------------------------------

TEST_F(Export, CancelsEndTheCommandWithoutWritingOrRemembering) {
    // Cancel in the export dialog ends the command before the save dialog.
    host_.runner.press = kMsgResultCancel;
    host_.chosenPath = dir_.file("x");
    EXPECT_EQ(Run(), kExportCancelled);
    EXPECT_EQ(host_.runner.runs, 1);
    EXPECT_TRUE(host_.requests.empty());

    host_.runner.press = kMsgResultOk;
    // Cancelling the save dialog stores no folder or format and writes nothing. "x.jpg" is where
    // the preselected JPEG line would have put the file.
    host_.saveAnswer = false;
    EXPECT_EQ(Run(), kExportCancelled);
    EXPECT_EQ(host_.requests.size(), 1u);
    EXPECT_EQ(DefaultSetting(kExportFormatKey), "<none>");
    EXPECT_EQ(DefaultSetting(kExportDirKey), "<none>");
    EXPECT_FALSE(std::filesystem::exists(dir_.file("x.jpg")));
    EXPECT_TRUE(host_.messages.empty());

    // No chart: nothing is asked.
    doc_.CloseChart();
    // With the chart closed, the export dialog is never shown, so runs stays at 2.
    EXPECT_EQ(Run(), kExportCancelled);
    EXPECT_EQ(host_.runner.runs, 2);
}

TEST_F(Export, OverwriteQuestionDecides) {
    StitchSample();
    host_.runner.choose = kExRawImage;
    const std::string path = dir_.file("old.png");
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    // The "%" in each text stands for the chosen path and is replaced before comparing. The
    // Japanese caption differs from the Japanese dialog title.
    const struct {
        int language;
        int answer;
        ZExportResult result;
        bool replaced;
        const char* text;
        const char* caption;
    } cases[] = {
        {kLangEnglish, kMsgResultNo, kExportCancelled, false,
         "The file already exists. Do you want to overwrite?\nFile name=%  ", "Export"},
        {kLangJapanese, kMsgResultNo, kExportCancelled, false,
         "指定されたファイルはすでに存在します。\n上書きしますか？\nファイル名=%  ",
         "画像ファイルとして出力"},
        {kLangEnglish, kMsgResultYes, kExportWritten, true,
         "The file already exists. Do you want to overwrite?\nFile name=%  ", "Export"},
    };
    for (const auto& c : cases) {
        SetLanguage(c.language);
        // The old bytes are written again each round, so the question always comes up.
        testsupport::WriteFileBytes(path, old);
        host_.messages.clear();
        host_.messageAnswer = c.answer;
        host_.chosenPath = path;
        EXPECT_EQ(Run(), c.result);
        ASSERT_EQ(host_.messages.size(), 1u);
        std::string text = c.text;
        text.replace(text.find('%'), 1, path);
        EXPECT_EQ(host_.messages[0].text, text);
        EXPECT_EQ(host_.messages[0].caption, c.caption);
        EXPECT_EQ(host_.messages[0].kind, kMsgYesNo);
        // The file counts as replaced when its bytes no longer equal "old".
        EXPECT_EQ(testsupport::ReadFileBytes(path) != old, c.replaced);
        ResetLanguageForTests();
    }
    // A new file is written without a question.
    SetLanguage(kLangEnglish);
    // A new file is written without any question.
    host_.messages.clear();
    host_.chosenPath = dir_.file("new.png");
    EXPECT_EQ(Run(), kExportWritten);
    EXPECT_TRUE(host_.messages.empty());
}

TEST_F(Export, FailuresToWriteAreTold) {
    // A plain file named "plain" makes "plain/roses.png" impossible to create, and the folder
    // "missing" does not exist.
    testsupport::WriteFileBytes(dir_.file("plain"), {'x'});
    const struct {
        const char* name;  // under the scratch folder
        int language;
        const char* text;
    } cases[] = {
        // The folder is a file: nothing can be created in it.
        {"plain/roses.png", kLangEnglish, "I'm sorry I couldn't write the file.\nFile name=%  "},
        {"missing/roses.bmp", kLangJapanese, "画像ファイルの書き込みが出来ませんでした。\nファイル名=%  "},
    };
    // The raw image is exported, so the failure comes only from writing.
    host_.runner.choose = kExRawImage;
    for (const auto& c : cases) {
        SetLanguage(c.language);
        host_.messages.clear();
        host_.chosenPath = dir_.file(c.name);
        EXPECT_EQ(Run(), kExportFailed) << c.name;
        ASSERT_EQ(host_.messages.size(), 1u) << c.name;
        std::string text = c.text;
        text.replace(text.find('%'), 1, host_.chosenPath);
        EXPECT_EQ(host_.messages[0].text, text);
        EXPECT_EQ(host_.messages[0].caption, ExportCaption(c.language));
        EXPECT_EQ(host_.messages[0].kind, kMsgOk | kMsgFlagError);
        ResetLanguageForTests();
    }
    // An icon holds at most 256 x 256 pixels: a larger picture fails in the encoder, and is told.
    SetLanguage(kLangEnglish);
    MakeChart(300, 10);
    host_.messages.clear();
    host_.chosenPath = dir_.file("wide.ico");
    EXPECT_EQ(Run(), kExportFailed);
    EXPECT_EQ(host_.messages.size(), 1u);
    // The failed icon must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(host_.chosenPath));
}
