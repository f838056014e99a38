// The main window as a user meets it, on the offscreen platform: built with every child, a chart
// made, drawn on, saved and opened again, and pictures of the window in both languages.
#include "app/qt/zqtmainwindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <filesystem>

#include "app/qt/zbatchrender.h"
#include "main_window_fixture.h"
#include "app/qt/zeditorapp.h"
#include "dialogs/zchartsettingsdialog.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "test_paths.h"
#include "uilang/zform.h"
#include "view/qt/zchartviewwidget.h"
#include "view/qt/zviewrender.h"

namespace {

// Chooses a cloth in the chart settings dialog and presses OK.
struct ClothRunner : ZDialogRunner {
    uint16_t cloth = kNiAida;
    int RunModal(ZDialogBox& dialog) override {
        dialog.UserSelectRadio(cloth);
        dialog.UserPressRowButton(kMsgResultOk);
        return dialog.Result();
    }
};

class MainWindowQt : public MainWindowFixture {
protected:
    // A red row, a black column and a half cross through the chart view's own event path.
    static void Draw(ZQtMainWindow& window) {
        DrawRedRowAndBlackColumn(window);
        ZMainWindowLogic& logic = window.Logic();
        logic.StitchKindBar().Click(size_t(logic.StitchKindBar().FindButton(652)));
        ClickCell(window, 4, 6);
    }
};

// Saves the window's chart, draws it with `--batch render` in real view at the view's
// magnification, and counts the pixels inside the chart's cells where the window's real view
// differs from that picture. The cells' edges are left out: the mesh may run there.
struct RealViewComparison {
    int compared = 0;
    int differing = 0;
};
RealViewComparison CompareRealViewWithBatch(ZQtMainWindow& window, const std::string& chartPath,
                                            const std::string& dataFile, const std::string& png) {
    RealViewComparison result;
    ZChartView& view = window.Logic().View();
    const QImage shown = PaintView(view).copy();
    ZBatchChart chart;
    std::string error;
    EXPECT_TRUE(LoadBatchChart(chartPath, dataFile, chart, error)) << error;
    ZBatchRequest request;
    request.command = kBatchRender;
    request.output = png;
    request.magnification = view.Magnification();
    request.realView = true;
    EXPECT_TRUE(RenderBatchChart(chart, request, dataFile, error)) << error;
    const QImage batch(QString::fromStdString(png));
    EXPECT_FALSE(batch.isNull());
    if (batch.isNull()) return result;
    const int columns = window.Chart().Planes().Image().Width() / 2;
    const int rows = window.Chart().Planes().Image().Height() / 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const ZRect cell = view.BitmapToWindow(ZRect{c * 2, r * 2, c * 2 + 1, r * 2 + 1});  // inclusive
            const int w = cell.right - cell.left + 1, h = cell.bottom - cell.top + 1;
            if (cell.right >= shown.width() || cell.bottom >= shown.height()) continue;  // scrolled out
            for (int y = 1; y < h - 1; ++y) {
                for (int x = 1; x < w - 1; ++x) {
                    ++result.compared;
                    const QRgb a = shown.pixel(cell.left + x, cell.top + y) & 0xffffff;
                    const QRgb b = batch.pixel(c * w + x, r * h + y) & 0xffffff;
                    result.differing += a != b ? 1 : 0;
                }
            }
        }
    }
    return result;
}

// The editor's real view draws the chart's own cloth (Aida and Linen have their own textures),
// exactly as the batch picture does: after the chart settings change it either way, when a chart
// is made with it and when a chart is opened.
TEST_F(MainWindowQt, RealViewDrawsTheChartsClothLikeTheBatchPicture) {
    const std::string dataFile = dir.file("bin/ZTK7301.DAT");
    const std::string aidaPath = dir.file("aida.sth"), linenPath = dir.file("linen.sth");
    {
        auto app = StartApp({"crossloom", "-Leng"});
        ZQtMainWindow& window = *app->MainWindow();
        window.SetDialogRunner(&runner);
        window.resize(1000, 700);
        window.Logic().RunCommand(cmd::kNew);
        ASSERT_TRUE(window.Chart().ChartPresent());
        Draw(window);
        window.Logic().RunCommand(cmd::kRealView);
        ASSERT_TRUE(window.Logic().RealViewOn());
        // The chart settings dialog, confirmed with Aida chosen.
        ClothRunner chooseCloth;
        window.SetDialogRunner(&chooseCloth);
        window.Logic().RunCommand(cmd::kChartInfo);
        ASSERT_EQ(window.Chart().Info().settings.clothKind, kClothAida);
        ASSERT_TRUE(window.Logic().SaveDocument(aidaPath));
        RealViewComparison aida = CompareRealViewWithBatch(window, aidaPath, dataFile, dir.file("aida.png"));
        EXPECT_GT(aida.compared, 0);
        EXPECT_EQ(aida.differing, 0) << "of " << aida.compared;
        // And back to Linen.
        chooseCloth.cloth = kNiLinen;
        window.Logic().RunCommand(cmd::kChartInfo);
        ASSERT_EQ(window.Chart().Info().settings.clothKind, kClothLinen);
        ASSERT_TRUE(window.Logic().SaveDocument(linenPath));
        RealViewComparison linen = CompareRealViewWithBatch(window, linenPath, dataFile, dir.file("linen.png"));
        EXPECT_GT(linen.compared, 0);
        EXPECT_EQ(linen.differing, 0) << "of " << linen.compared;
        // The two cloths really are drawn differently, so the comparisons above can tell them apart.
        const QImage aidaPicture(QString::fromStdString(dir.file("aida.png")));
        const QImage linenPicture(QString::fromStdString(dir.file("linen.png")));
        EXPECT_NE(aidaPicture, linenPicture);
        // A new chart made with Aida chosen in the new chart dialog, while the view showed Linen.
        chooseCloth.cloth = kNiAida;
        window.Logic().RunCommand(cmd::kNew);
        ASSERT_TRUE(window.Chart().ChartPresent());
        ASSERT_EQ(window.Chart().Info().settings.clothKind, kClothAida);
        Draw(window);
        ASSERT_TRUE(window.Logic().RealViewOn());
        const std::string madePath = dir.file("made.sth");
        ASSERT_TRUE(window.Logic().SaveDocument(madePath));
        RealViewComparison made = CompareRealViewWithBatch(window, madePath, dataFile, dir.file("made.png"));
        EXPECT_GT(made.compared, 0);
        EXPECT_EQ(made.differing, 0) << "of " << made.compared;
        window.close();
    }
    // An Aida chart opened from the command line.
    auto app = StartApp({"crossloom", "-Leng", aidaPath});
    ZQtMainWindow& window = *app->MainWindow();
    ASSERT_TRUE(window.Chart().ChartPresent());
    window.resize(1000, 700);
    window.Logic().RunCommand(cmd::kRealView);
    ASSERT_TRUE(window.Logic().RealViewOn());
    RealViewComparison opened = CompareRealViewWithBatch(window, aidaPath, dataFile, dir.file("opened.png"));
    EXPECT_GT(opened.compared, 0);
    EXPECT_EQ(opened.differing, 0) << "of " << opened.compared;
    window.grab().toImage().save(QString::fromStdString(testsupport::OutputPath("main_window_aida_real_view.png")));
    window.close();
}

TEST_F(MainWindowQt, UserMakesDrawsSavesAndReopensAChart) {
    const std::string path = dir.file("garden.sth");
    {
        auto app = StartApp({"crossloom", "-Leng"});
        ZQtMainWindow& window = *app->MainWindow();
        ASSERT_FALSE(window.QuitRequested());
        EXPECT_TRUE(platform.messages.empty());
        window.SetDialogRunner(&runner);
        window.resize(1000, 700);
        window.Logic().RunCommand(cmd::kNew);
        ASSERT_TRUE(window.Chart().ChartPresent());
        Draw(window);
        EXPECT_TRUE(window.Chart().Modified());
        EXPECT_EQ(window.Logic().Colours().Count(), 2);
        window.CommentEditor()->setPlainText(QStringLiteral("Garden path"));
        ASSERT_TRUE(window.Logic().SaveDocument(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        const QImage shot = window.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        shot.save(QString::fromStdString(testsupport::OutputPath("main_window_en.png")));
        // The Other Stitch page and the colour list.
        window.Logic().ChangeTab(2);
        auto* paletteTabs = qobject_cast<QTabWidget*>(window.Child(ctl::kPaletteTab));
        ASSERT_NE(paletteTabs, nullptr);
        paletteTabs->setCurrentIndex(1);
        EXPECT_TRUE(window.Child(ctl::kBackStitchTools)->isVisibleTo(&window));
        EXPECT_FALSE(window.Child(ctl::kStitchTools)->isVisibleTo(&window));
        window.grab().toImage().save(QString::fromStdString(testsupport::OutputPath("main_window_en_page2.png")));
        window.Logic().ChangeTab(3);
        EXPECT_TRUE(window.CommentEditor()->isVisibleTo(&window));
        window.grab().toImage().save(QString::fromStdString(testsupport::OutputPath("main_window_en_page3.png")));
        window.close();
    }
    // From the command line: the same chart, not modified, title with the path.
    auto app = StartApp({"crossloom", "-Leng", path});
    ZQtMainWindow& window = *app->MainWindow();
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(window.Chart().ChartPresent());
    EXPECT_EQ(window.windowTitle(), QString::fromStdString("Crossloom LE : " + path));
    EXPECT_EQ(window.CommentEditor()->toPlainText(), QStringLiteral("Garden path"));
    EXPECT_FALSE(window.Chart().Modified());
    const ZPlaneSet& planes = window.Chart().Planes();
    EXPECT_NE(planes.Image().GetRaw(2 * 2, 3 * 2), window.Chart().ClothColour());
    EXPECT_EQ(window.Logic().Colours().Count(), 2);
    int halfCrossQuarters = 0;  // the half cross kept its kind
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) halfCrossQuarters += planes.Attr2().GetRaw(4 * 2 + dx, 6 * 2 + dy) == 4u;
    }
    EXPECT_GT(halfCrossQuarters, 0);
    window.close();
}

TEST_F(MainWindowQt, JapaneseWindowShowsJapaneseMenusAndTabs) {
    auto app = StartApp({"crossloom", "-L:jpn"});
    ZQtMainWindow& window = *app->MainWindow();
    ASSERT_FALSE(window.QuitRequested()) << (platform.messages.empty() ? "" : platform.messages[0]);
    window.SetDialogRunner(&runner);
    window.resize(1000, 700);
    window.Logic().RunCommand(cmd::kNew);
    Draw(window);
    const QList<QAction*> items = window.menuBar()->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_TRUE(items.front()->text().startsWith(QStringLiteral("ファイル")));
    const QImage shot = window.grab().toImage();
    shot.save(QString::fromStdString(testsupport::OutputPath("main_window_ja.png")));
    window.close();
}

TEST_F(MainWindowQt, PaletteWindowEnlargesAndComesBack) {
    auto app = StartApp({"crossloom", "-Leng"});
    ZQtMainWindow& window = *app->MainWindow();
    window.resize(1000, 700);
    QWidget* palette = window.Child(ctl::kPalette);
    ASSERT_NE(palette, nullptr);
    QWidget* home = palette->parentWidget();
    window.Logic().OnChildNotify(ctl::kPalette, 1);
    EXPECT_TRUE(palette->isWindow());
    EXPECT_EQ(palette->width(), 800);
    EXPECT_EQ(palette->height(), 560);
    window.Logic().OnChildNotify(ctl::kPalette, 1);
    EXPECT_FALSE(palette->isWindow());
    EXPECT_EQ(palette->parentWidget(), home);
    window.close();
}

// The action of a menu item of the window's menu bar, found through the real pull-downs.
QAction* MenuAction(QWidget* menus, uint16_t id) {
    for (QAction* action : menus->actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = MenuAction(sub, id)) return found;
        } else if (!action->isSeparator() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(MainWindowQt, MenuItemsRunTheirCommandsWithTheirStatesFromTheRules) {
    auto app = StartApp({"crossloom", "-Leng"});
    ZQtMainWindow& window = *app->MainWindow();
    window.SetDialogRunner(&runner);
    window.resize(1000, 700);
    QMenuBar* bar = window.menuBar();
    auto item = [bar](uint16_t id) {
        QAction* action = MenuAction(bar, id);
        EXPECT_NE(action, nullptr) << id;
        return action;
    };
    ASSERT_NE(item(cmd::kMag1 + 4), nullptr);
    for (uint16_t id : {cmd::kSave, cmd::kClose, cmd::kPreview, cmd::kChartInfo}) EXPECT_FALSE(item(id)->isEnabled()) << id;

    // View > x8: the window's magnification, the radio marks of the menu and the toolbar.
    item(cmd::kMag1 + 4)->trigger();
    EXPECT_EQ(window.Logic().Magnification(), 8);
    EXPECT_TRUE(item(cmd::kMag1 + 4)->isChecked());
    EXPECT_FALSE(item(cmd::kMag1 + 2)->isChecked());
    EXPECT_TRUE(window.Logic().MainToolBar().IsChecked(cmd::kMag1 + 4));

    // File > New makes a chart; the chart commands come alive in the menus.
    item(cmd::kNew)->trigger();
    ASSERT_TRUE(window.Chart().ChartPresent());
    for (uint16_t id : {cmd::kSave, cmd::kSaveAs, cmd::kClose, cmd::kPreview, cmd::kChartInfo, cmd::kClearAll})
        EXPECT_TRUE(item(id)->isEnabled()) << id;
    EXPECT_FALSE(item(cmd::kUndo)->isEnabled());

    // Tool > Dithering switches and is marked by the window, not by Qt.
    const bool dithering = item(cmd::kDithering)->isChecked();
    item(cmd::kDithering)->trigger();
    EXPECT_EQ(item(cmd::kDithering)->isChecked(), !dithering);
    EXPECT_EQ(window.Logic().Menu().IsChecked(cmd::kDithering), !dithering);
    item(cmd::kDithering)->trigger();

    // File > Close on an unchanged chart closes it without a question.
    item(cmd::kClose)->trigger();
    EXPECT_FALSE(window.Chart().ChartPresent());
    EXPECT_TRUE(platform.messages.empty());
    for (uint16_t id : {cmd::kSave, cmd::kClose, cmd::kPreview}) EXPECT_FALSE(item(id)->isEnabled()) << id;
    window.close();
}

TEST_F(MainWindowQt, MissingSystemPictureEndsTheStart) {
    // A data file without the texture picture: the error is shown and the window never opens.
    std::filesystem::remove(dir.file("bin/ZTK7301.DAT"));
    testsupport::WriteFileBytes(dir.file("bin/ZTK7301.DAT"), {'x'});
    auto app = StartApp({"crossloom", "-Leng"});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].rfind("Failed to read a system image data.\nRC=", 0), 0u);
    EXPECT_TRUE(app->MainWindow()->QuitRequested());
}

}  // namespace

namespace {

// A press and a release of the left button, as the window system delivers them.
void LeftClick(QWidget* target, QPoint point) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(point), target->mapToGlobal(QPointF(point)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
}

}  // namespace

// A pencil click beside the chart draws nothing, so the current colour does not join the colour
// table and no undo step is left behind (it would wait to join whatever is recorded next). A click
// on a cell adds the thread with its stitch, as one step. Real mouse events on the chart view.
TEST_F(MainWindowQt, PencilClickBesideTheChartAddsNoThread) {
    auto app = StartApp({"crossloom", "-Leng"});
    ZQtMainWindow& window = *app->MainWindow();
    window.SetDialogRunner(&runner);
    window.resize(1000, 700);
    window.show();
    ZMainWindowLogic& logic = window.Logic();
    logic.RunCommand(cmd::kNew);
    ASSERT_TRUE(window.Chart().ChartPresent());
    logic.RunCommand(cmd::kMag1);  // the whole chart small, with room beside it
    logic.SearchTextChanged("321");
    QWidget* viewport = window.ChartView()->viewport();
    const ZPlaneSet& planes = window.Chart().Planes();
    const ZRect chart = logic.View().BitmapToWindow(ZRect{0, 0, planes.Image().Width(), planes.Image().Height()});
    const QPoint beside(chart.right + 10, (chart.top + chart.bottom) / 2);
    ASSERT_LT(beside.x(), viewport->width());
    const ZHistoryStep* none = nullptr;

    LeftClick(viewport, beside);
    QCoreApplication::processEvents();
    EXPECT_EQ(logic.Colours().Count(), 0);
    EXPECT_EQ(window.Chart().History().At(window.Chart().History().Cursor()), none);
    EXPECT_FALSE(window.Chart().History().CanRedo());
    EXPECT_FALSE(window.Chart().Modified());

    const ZRect cell = logic.View().BitmapToWindow(ZRect{2 * 2, 3 * 2, 2 * 2 + 2, 3 * 2 + 2});
    LeftClick(viewport, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(logic.Colours().Count(), 1);
    EXPECT_NE(planes.Image().GetRaw(2 * 2, 3 * 2), window.Chart().ClothColour());
    ASSERT_TRUE(window.Chart().History().CanUndo());
    logic.RunCommand(cmd::kUndo);  // the stitch and the thread's addition go together
    EXPECT_EQ(logic.Colours().Count(), 0);
    EXPECT_EQ(planes.Image().GetRaw(2 * 2, 3 * 2), window.Chart().ClothColour());
    EXPECT_FALSE(window.Chart().History().CanUndo());
    window.close();
}
