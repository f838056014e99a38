/*
 * Exercises the Qt windows of the selection dialogs: the thread colour dialog, the cloth colour
 * dialog, the mark and line pattern lists, and the modal runner. Each test builds the dialog
 * logic, gives it a Qt text measure, calls BuildForm, and only then wraps it in its Qt window; the
 * window reads the form, so this order is required. Checks go two ways: pixel counts on a grab of
 * the window confirm the drawing, and synthetic clicks, keys or typed text confirm that input
 * reaches the dialog logic. Most tests run once per language, saving a picture named with that
 * language's suffix and resetting the language at the end of each pass.
 */
#include "dialogs/qt/zdlg_selwindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>

#include "../zdlg_sel_fixture.h"
#include "lib/zlanguage.h"
#include "palette/zcloth.h"
#include "palette/zpaletteinfo.h"
#include "palette/zpaletteload.h"
#include "test_paths.h"
#include "uilang/qt/zqttextmeasure.h"

using namespace seltest;

namespace {

void Settle() {
    // Several passes let events that were posted while earlier events were handled, such as
    // repaints after a layout, run before the test inspects the widgets.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Pixels differing from the colour at the picture's top-left corner.
int InkPixels(const QImage& image) {
    // This assumes the corner shows the background. A picture whose corner is covered by a widget
    // would count the background as ink.
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != background;
    }
    return count;
}

// Pixels of exactly this colour (0x00BBGGRR) inside a rectangle of the picture.
int PixelsOf(const QImage& image, const QRect& area, ZColour colour) {
    // The colour is split into its bytes. For example, 0x0000FF has a red byte of 0xFF and zero
    // green and blue, which gives qRgb(255, 0, 0).
    const QRgb wanted = qRgb(int(ZRed(colour)), int(ZGreen(colour)), int(ZBlue(colour)));
    int count = 0;
    // The loops clamp the area to the picture, so parts outside it add nothing. QRect's bottom()
    // and right() are inclusive, so the loops cover exactly the rectangle's pixels.
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
    }
    return count;
}

QRect ToQRect(const ZRect& r) {
    // ZRect keeps right and bottom edges, while QRect takes a size, so Width() and Height() turn
    // one form into the other.
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void Click(QWidget* viewport, QPoint point) {
    // The press carries LeftButton in both the button and the buttons state.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), viewport->mapToGlobal(QPointF(point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event at once, so the widget has handled the press before the release
    // is built.
    QApplication::sendEvent(viewport, &press);
    // On release the buttons state is NoButton because nothing is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), viewport->mapToGlobal(QPointF(point)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    // Settling afterwards lets any repaint or signal triggered by the click finish before the
    // caller checks state.
    Settle();
}

// The middle of a palette cell inside the palette window's viewport.
QPoint CellPoint(const ZPaletteWindow& palette, int x, int y) {
    const ZRect cell = palette.CellLayout(x, y).cell;
    // Integer halving picks the middle. For example, a cell spanning 10 to 25 across gives x = 17.
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
}

// Where a palette cell's part lies in the dialog window's picture.
QRect InWindow(QWidget* viewport, QWidget* window, const ZRect& rect) {
    // Only the top-left corner is mapped, because the mapping between a child and its window is a
    // pure shift and the size stays the same.
    return QRect(viewport->mapTo(window, QPoint(rect.left, rect.top)), QSize(rect.Width(), rect.Height()));
}

// Pixels darker than mid grey inside a rectangle (text and glyph strokes).
int DarkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    }
    return count;
}

bool Save(const QImage& image, const std::string& name) {
    // The file goes to the test output folder, and the saved pictures are for a person to look at
    // rather than to compare.
    return image.save(QString::fromStdString(testsupport::OutputPath(name)));
}

struct Language {
    int language;
    const char* suffix;
};
// Every dialog test loops over these entries, so each picture is made in both languages and the
// suffix keeps the file names apart.
const Language kLanguages[] = {{kLangEnglish, "english"}, {kLangJapanese, "japanese"}};

}  // namespace

TEST(QtSelColourDialog, PictureShowsMarkedCellsAndTheStatusFollowsClicks) {
    // The palette window is built once and shared by both language passes; only the dialog and its
    // Qt window are rebuilt each pass.
    const std::unique_ptr<ZPaletteWindow> main = SmallPaletteWindow();
    for (const Language& l : kLanguages) {
        SetLanguage(l.language);
        ZQtTextMeasure measure;
        // kRed is the colour to be changed and kGrey the one used colour. The picture checks below
        // expect these to appear as the red cross and the blue frame.
        ZThreadColourDialog dialog(*main, kRed, {kGrey});
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        ZQtThreadColourDialog window(dialog);
        window.show();
        Settle();
        ASSERT_NE(window.OkButton(), nullptr);
        // Nothing is chosen yet, so OK starts disabled.
        EXPECT_FALSE(window.OkButton()->isEnabled());

        const ZPaletteWindow& palette = dialog.PaletteWindow();
        QWidget* viewport = window.Palette()->viewport();
        QImage picture = window.grab().toImage();
        // The colour areas show the cell colours; the used grey cell carries the blue frame and
        // the colour to be changed the red cross.
        EXPECT_GT(PixelsOf(picture, InWindow(viewport, &window, palette.CellLayout(0, 3).colour), kBlue), 150)
            << l.suffix;
        // Cell (1, 0) is the grey used cell that the frame and swatch checks look at.
        const ZPaletteCellLayout grey = palette.CellLayout(1, 0);
        EXPECT_GT(PixelsOf(picture, InWindow(viewport, &window, grey.colour), kGrey), 150) << l.suffix;
        // The outline check asks for at least one outline's width of blue pixels, which is roughly
        // one full edge drawn.
        EXPECT_GE(PixelsOf(picture, InWindow(viewport, &window, grey.outline2), kBlue), grey.outline2.Width())
            << l.suffix;
        EXPECT_GE(PixelsOf(picture, InWindow(viewport, &window, palette.CellLayout(0, 1).outline2), kRed),
                  palette.CellLayout(0, 1).outline2.Width())
            << l.suffix;
        // The legend shows its glyphs in blue and red.
        EXPECT_GT(PixelsOf(picture, ToQRect(dialog.LegendRect()), kBlue), 5) << l.suffix;
        EXPECT_GT(PixelsOf(picture, ToQRect(dialog.LegendRect()), kRed), 5) << l.suffix;
        // More than 20 dark pixels means the status line shows text from the start.
        EXPECT_GT(DarkPixels(picture, ToQRect(dialog.StatusRect())), 20) << l.suffix;

        // The flag-1 cell does not enable OK; the grey cell does and shows a grey swatch.
        Click(viewport, CellPoint(palette, 0, 1));
        EXPECT_FALSE(window.OkButton()->isEnabled());
        // A grab taken straight after the click shows that no grey swatch appeared in the status
        // rect.
        EXPECT_EQ(PixelsOf(window.grab().toImage(), ToQRect(dialog.StatusRect()), kGrey), 0);
        Click(viewport, CellPoint(palette, 1, 0));
        EXPECT_TRUE(window.OkButton()->isEnabled());
        // Clicking the grey cell makes its code the chosen code and enables OK.
        EXPECT_EQ(dialog.ChosenCode(), "414");
        picture = window.grab().toImage();
        EXPECT_GT(PixelsOf(picture, ToQRect(dialog.StatusRect()), kGrey), 20) << l.suffix;
        EXPECT_TRUE(Save(picture, std::string("dialogs_selcolor_") + l.suffix + ".png"));

        // Typing a code chooses its cell.
        auto* search = qobject_cast<QLineEdit*>(window.ControlWidget(ZThreadColourDialog::kSearchId));
        ASSERT_NE(search, nullptr);
        search->setFocus();
        // Inserting into the focused field stands in for typing. The check after Settle shows that
        // the text reached the dialog's search and changed the chosen cell.
        search->insert("820");
        Settle();
        EXPECT_EQ(dialog.ChosenCode(), "820");
        EXPECT_TRUE(window.OkButton()->isEnabled());
        // The status swatch turns blue, the colour of the searched cell, which replaces the grey
        // swatch of the earlier click.
        EXPECT_GT(PixelsOf(window.grab().toImage(), ToQRect(dialog.StatusRect()), kBlue), 20) << l.suffix;
        window.hide();
        // Resetting at the end of each pass means the next language starts from the reset state
        // and not from this pass's setting.
        ResetLanguageForTests();
    }
}

TEST(QtSelBackColourDialog, PicturesOfBothTabsAndTheStatusLine) {
    for (const Language& l : kLanguages) {
        SetLanguage(l.language);
        ZQtTextMeasure measure;
        // The dialog is built with 3 and the dark grey 0x3D3D3D and no name. The picture checks
        // expect row 3 of the list to be selected and to show that grey.
        ZClothColourDialog dialog(3, 0x3D3D3D, "", SmallPalette());
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        ZQtClothColourDialog window(dialog);
        window.show();
        Settle();
        // With a colour preselected, OK is enabled at once.
        EXPECT_TRUE(window.OkButton()->isEnabled());
        QImage picture = window.grab().toImage();
        // The selected row's swatch and the status swatch are the cloth's dark grey.
        const QPoint listOrigin = window.List()->viewport()->mapTo(&window, QPoint(0, 0));
        // Row 3 lies below the header and three rows, so its top is kHeaderHeight plus 3 times
        // kDefaultRowHeight. The strip is 50 pixels wide at the row's left.
        const QRect row3(listOrigin.x(),
                         listOrigin.y() + ZSelList::kHeaderHeight + 3 * ZSelList::kDefaultRowHeight, 50,
                         ZSelList::kDefaultRowHeight);
        EXPECT_GT(PixelsOf(picture, row3, 0x3D3D3D), 200) << l.suffix;
        EXPECT_GT(PixelsOf(picture, ToQRect(dialog.StatusRect()), 0x3D3D3D), 20) << l.suffix;
        EXPECT_TRUE(Save(picture, std::string("dialogs_selbackcolor2_std_") + l.suffix + ".png"));

        // Switching tabs through the QTabWidget, rather than through the dialog, shows that the
        // window forwards the change to ActiveTab.
        window.Tabs()->setCurrentIndex(ZClothColourDialog::kTabDmc);
        Settle();
        EXPECT_EQ(dialog.ActiveTab(), ZClothColourDialog::kTabDmc);
        // The click goes to the palette viewport that the switched tab shows, and it picks cell
        // (0, 3).
        Click(window.Palette()->viewport(), CellPoint(dialog.PaletteWindow(), 0, 3));
        EXPECT_EQ(dialog.ChosenIndex(), 255);
        EXPECT_EQ(dialog.ChosenName(), "820 (DMC)");
        picture = window.grab().toImage();
        // After the palette pick, the status swatch shows the picked cell's blue instead of the
        // cloth grey.
        EXPECT_GT(PixelsOf(picture, ToQRect(dialog.StatusRect()), kBlue), 20) << l.suffix;
        EXPECT_TRUE(Save(picture, std::string("dialogs_selbackcolor2_dmc_") + l.suffix + ".png"));
        window.hide();
        ResetLanguageForTests();
    }
}

TEST(QtSelListDialogs, PicturesOfTheMarkAndLinePatternLists) {
    ZMarkTable marks;
    // Three colours are assigned before the dialog is built.
    for (int i = 1; i <= 3; ++i) marks.Assign(ZColour(i));
    for (const Language& l : kLanguages) {
        SetLanguage(l.language);
        ZQtTextMeasure measure;

        ZMarkDialog markDialog(marks);
        markDialog.SetTextMeasure(&measure);
        markDialog.BuildForm();
        ZQtMarkDialog markWindow(markDialog);
        markWindow.show();
        Settle();
        // No mark is selected at first, so OK is disabled.
        EXPECT_FALSE(markWindow.OkButton()->isEnabled());
        QWidget* viewport = markWindow.List()->viewport();
        // The click lands 5 pixels into the second row, below the header. The dialog reports mark
        // 5 there, and Home below reports 4, so the first row holds mark 4.
        Click(viewport, QPoint(30, ZSelList::kHeaderHeight + ZSelList::kDefaultRowHeight + 5));
        EXPECT_EQ(markDialog.SelectedMarkNumber(), 5);
        EXPECT_TRUE(markWindow.OkButton()->isEnabled());
        QImage picture = markWindow.grab().toImage();
        // Every visible row draws its number and its mark: ink in both columns of each row.
        const QPoint origin = viewport->mapTo(&markWindow, QPoint(0, 0));
        // The first eight rows are checked in two columns: the number in the first 40 pixels and
        // the mark in the next 50.
        for (int row = 0; row < 8; ++row) {
            if (row == 1) continue;  // the selected row is highlighted
            const int top = origin.y() + ZSelList::kHeaderHeight + row * ZSelList::kDefaultRowHeight;
            EXPECT_GT(DarkPixels(picture, QRect(origin.x(), top, 40, ZSelList::kDefaultRowHeight)), 5) << row;
            EXPECT_GT(DarkPixels(picture, QRect(origin.x() + 40, top, 50, ZSelList::kDefaultRowHeight)), 0)
                << row;
        }
        EXPECT_TRUE(Save(picture, std::string("dialogs_selmark_") + l.suffix + ".png"));
        // The arrow keys move the choice.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // Keys go straight to the list widget. Down moves from mark 5 to 6, and Home goes back to
        // the first row, mark 4.
        QApplication::sendEvent(markWindow.List(), &down);
        EXPECT_EQ(markDialog.SelectedMarkNumber(), 6);
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(markWindow.List(), &home);
        EXPECT_EQ(markDialog.SelectedMarkNumber(), 4);
        markWindow.hide();

        // The pattern preselects the last entry, which lies below the first screenful, so the list
        // must scroll to show it.
        ZLinePatternDialog lineDialog(ZLinePattern{1, 3, 4});
        lineDialog.SetTextMeasure(&measure);
        lineDialog.BuildForm();
        ZQtLinePatternDialog lineWindow(lineDialog);
        lineWindow.show();
        Settle();
        EXPECT_TRUE(lineWindow.OkButton()->isEnabled());
        // The preselected last entry is scrolled into view.
        EXPECT_GT(lineWindow.List()->verticalScrollBar()->value(), 0);
        picture = lineWindow.grab().toImage();
        // More than 2000 pixels that differ from the corner colour means the pattern rows were
        // drawn.
        EXPECT_GT(InkPixels(picture), 2000);
        EXPECT_TRUE(Save(picture, std::string("dialogs_sellinepat_") + l.suffix + ".png"));
        // Scrolling back to the top gives a second picture of the first rows for a person to look
        // at.
        lineWindow.List()->verticalScrollBar()->setValue(0);
        Settle();
        EXPECT_TRUE(
            Save(lineWindow.grab().toImage(), std::string("dialogs_sellinepat_top_") + l.suffix + ".png"));
        // A double click on a row chooses it and closes the dialog with OK.
        QWidget* lines = lineWindow.List()->viewport();
        const QPoint second(60, ZSelList::kHeaderHeight + ZLinePatternDialog::kRowHeight + 5);
        // The single click comes before the double click, as a real double click sends a press and
        // release first. Both target the second row.
        Click(lines, second);
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(second), lines->mapToGlobal(QPointF(second)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lines, &twice);
        Settle();
        EXPECT_EQ(lineDialog.SelectedEntryNumber(), 2);
        EXPECT_EQ(lineDialog.Result(), kMsgResultOk);
        EXPECT_FALSE(lineWindow.isVisible());
        // Hiding the window again does nothing more, since it already closed on OK.
        lineWindow.hide();
        ResetLanguageForTests();
    }
}

TEST(QtSelDialogRunner, RunsTheDialogModallyAndHandsBackTheChoice) {
    SetLanguage(kLangEnglish);
    ZMarkTable marks;
    for (int i = 1; i <= 3; ++i) marks.Assign(ZColour(i));
    ZQtSelDialogRunner runner;
    bool sawWindow = false;
    // The zero-delay timer fires only once the modal dialog's event loop is running, so the lambda
    // sees the open dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<ZQtMarkDialog*>(QApplication::activeModalWidget());
        if (!window) return;
        sawWindow = true;
        // The click lands in the first row, which holds mark 4, and OK then ends the modal loop
        // with that choice.
        Click(window->List()->viewport(), QPoint(20, ZSelList::kHeaderHeight + 5));
        window->OkButton()->click();
    });
    const ZSelMarkResult result = RunSelMarkDialog(runner, marks);
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.markNumber, 4);
    ResetLanguageForTests();
}

TEST(QtSelDialogsWithTheDmcPalette, PicturesOverTheRealPalette) {
    // The test needs the real palette file in the build folder and stops at once if the file is
    // absent.
    const std::string path = CROSSLOOM_BINARY_DIR "/ZTK7301.DAT";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    ZPaletteWindow main;
    ASSERT_EQ(main.Load(kPaletteDmc, path, nullptr), kPaletteLoadOk);
    ZColour black = 0;
    // FindColourByCode writes the colour for code 310 into black, and the test stops if the code
    // is missing.
    ASSERT_TRUE(main.Palette().FindColourByCode("310", black));
    for (const Language& l : kLanguages) {
        SetLanguage(l.language);
        ZQtTextMeasure measure;
        ZThreadColourDialog colour(main, black, {0xFFFFFF});
        colour.SetTextMeasure(&measure);
        colour.BuildForm();
        ZQtThreadColourDialog colourWindow(colour);
        colourWindow.show();
        Settle();
        // The search is called on the dialog logic directly, so the window only has to follow the
        // dialog's state.
        colour.Search("3865");
        Settle();
        EXPECT_TRUE(colour.CanConfirm());
        EXPECT_TRUE(colourWindow.OkButton()->isEnabled());
        // The found cell is in view: its colour area shows inside the palette window.
        const ZPaletteCellLayout found =
            colour.PaletteWindow().CellLayout(colour.Palette().Selected().x, colour.Palette().Selected().y);
        QWidget* viewport = colourWindow.Palette()->viewport();
        // The found cell's corner must lie within the viewport's own rect, which shows that the
        // window scrolled the palette to it.
        EXPECT_TRUE(viewport->rect().contains(QPoint(found.colour.left, found.colour.top)));
        QImage picture = colourWindow.grab().toImage();
        EXPECT_GT(PixelsOf(picture, ToQRect(colour.StatusRect()), colour.ChosenColour()), 20) << l.suffix;
        EXPECT_TRUE(Save(picture, std::string("dialogs_selcolor_dmc_") + l.suffix + ".png"));
        colourWindow.hide();

        ZPalette dmc;
        // A separate palette is loaded and moved into the cloth dialog, which then holds it; dmc
        // is not used after the move.
        ASSERT_EQ(LoadPalette(kPaletteDmc, path, &dmc, nullptr), kPaletteLoadOk);
        ZClothColourDialog cloth(kClothFromDmc, black, DmcClothName("310"), std::move(dmc));
        cloth.SetTextMeasure(&measure);
        cloth.BuildForm();
        ZQtClothColourDialog clothWindow(cloth);
        clothWindow.show();
        Settle();
        // When built from a palette code, the cloth dialog opens on the palette tab with that code
        // selected.
        EXPECT_EQ(clothWindow.Tabs()->currentIndex(), ZClothColourDialog::kTabDmc);
        EXPECT_EQ(cloth.Palette().SelectedCode(), "310");
        EXPECT_TRUE(clothWindow.OkButton()->isEnabled());
        picture = clothWindow.grab().toImage();
        EXPECT_GT(PixelsOf(picture, ToQRect(cloth.StatusRect()), black), 20) << l.suffix;
        EXPECT_TRUE(Save(picture, std::string("dialogs_selbackcolor2_dmc310_") + l.suffix + ".png"));
        clothWindow.hide();
        ResetLanguageForTests();
    }
}
