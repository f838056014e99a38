// The Qt side of the description languages: menus, toolbars, dialogs and the message box built
// from their records, their behaviour, and pictures of them for a look.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "../uilang_test_support.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/qt/zqtdialog.h"
#include "uilang/qt/zqtmenu.h"
#include "uilang/qt/zqtmsgbox.h"
#include "uilang/qt/zqttextmeasure.h"
#include "uilang/qt/zqttoolbar.h"
#include "uilang/qt/ztoolicons.h"
#include "uilang/zmainwintexts.h"
#include "uilang/zmsgbox.h"

namespace {

// Five rounds of event processing let show, popup, hide and focus requests be handled before a
// picture is grabbed or the focus is read.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool SavePicture(const QImage& image, const std::string& name) {
    // Writes under the build tree's output folder; true only when Qt could write the image in the
    // format its name asks for.
    return image.save(QString::fromStdString(testsupport::OutputPath(name)));
}

// The window with an open pull-down, composed into one picture (the pull-down is its own
// top-level window on every platform).
QImage WindowWithOpenMenu(QMainWindow& window, QMenu* menu) {
    // Global position of the bottom-left corner of the pull-down's title on the bar, so the
    // pull-down opens just under its title.
    const QPoint at =
        window.menuBar()->mapToGlobal(window.menuBar()->actionGeometry(menu->menuAction()).bottomLeft());
    menu->popup(at);
    Settle();
    const QImage back = window.grab().toImage();
    const QImage front = menu->grab().toImage();
    // The canvas grows when the pull-down reaches past the window's right or bottom edge. Example:
    // window 560 wide, pull-down 50 pixels right of the window's left edge and 200 wide: width is
    // max(560, 250) = 560.
    QImage out(std::max(back.width(), menu->x() - window.x() + front.width()),
               std::max(back.height(), menu->y() - window.y() + front.height()), QImage::Format_RGB32);
    // Dark grey shows the parts of the canvas that neither window covers.
    out.fill(Qt::darkGray);
    QPainter painter(&out);
    painter.drawImage(0, 0, back);
    painter.drawImage(menu->x() - window.x(), menu->y() - window.y(), front);
    painter.end();
    // Closing the pull-down and settling leaves the window as it was before the picture was taken.
    menu->hide();
    Settle();
    return out;
}

// Pixels differing from the colour at the picture's top-left corner.
int InkPixels(const QImage& image) {
    // The corner pixel counts as background, so only pixels in another colour count as drawn.
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != background;
    }
    return count;
}

}  // namespace

// The builder makes one QAction per item and keeps it in step with the ZMenu. Later Enable,
// SetState and Check calls on the menu set show up on the same actions without rebuilding.
TEST(QtMenu, MenuBarFollowsTheMenuSet) {
    ZMenu menu;
    ZQtTextMeasure measure;
    menu.SetTextMeasure(&measure);
    menu.Parse(kMainMenuEnglish);
    QMainWindow window;
    ZQtMenuBuilder builder(menu, window.menuBar());
    ASSERT_EQ(window.menuBar()->actions().size(), 7);
    EXPECT_EQ(window.menuBar()->actions()[0]->text(), "&File");
    QAction* create = builder.ActionFor(101);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), "&New...\tCtrl+N");
    EXPECT_EQ(create->statusTip(), "Create new chart");
    QAction* undo = builder.ActionFor(201);
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    menu.Enable(201, true);
    EXPECT_TRUE(undo->isEnabled());
    // Replacing an item's text keeps its shortcut part after the tab.
    menu.SetState(1, kMenuOpText, 201, true, "Undo - IMG:Pencil");
    EXPECT_EQ(undo->text(), "Undo - IMG:Pencil\tCtrl+Z");
    QAction* mesh = builder.ActionFor(306);
    EXPECT_TRUE(mesh->isCheckable());
    EXPECT_TRUE(mesh->isChecked());
    menu.Check(306, false);
    EXPECT_FALSE(mesh->isChecked());
    QAction* recent = builder.ActionFor(22051);
    ASSERT_NE(recent, nullptr);
    // Hiding works for each item on its own: 22061 is hidden the same way and looked up afresh.
    menu.SetState(1, kMenuOpShow, 22051, false);
    EXPECT_FALSE(recent->isVisible());
    menu.SetState(1, kMenuOpShow, 22061, false);
    EXPECT_FALSE(builder.ActionFor(22061)->isVisible());
}

// Without a text measure the menu still builds. Choices go to the menu set and its owner rather
// than Qt's own check marks, and hover texts go to the help callback.
TEST(QtMenu, ChoosingReportsMenuModeAndRestoresTheMarks) {
    ZMenu menu;
    menu.Parse(kMainMenuEnglish);
    uilangtest::RecordingOwner owner;
    menu.SetOwner(&owner);
    QMainWindow window;
    ZQtMenuBuilder builder(menu, window.menuBar());
    std::vector<std::string> help;
    builder.SetHelpCallback([&help](const std::string& text) { help.push_back(text); });
    builder.ActionFor(101)->hover();
    builder.ActionFor(803)->trigger();  // Qt would mark it; the menu set decides
    EXPECT_FALSE(builder.ActionFor(803)->isChecked());
    EXPECT_EQ(menu.ChosenId(), 803);
    // One trigger gives the owner three notifications with code 21002, in the order 411, 412, 410.
    // The earlier hover sent the owner nothing.
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {{21002, 411}, {21002, 412}, {21002, 410}};
    EXPECT_EQ(owner.calls, expected);
    // The hover's status tip comes first, and an empty string follows once the item is triggered.
    EXPECT_EQ(help, (std::vector<std::string>{"Create new chart", ""}));
    QToolButton* close = builder.AddCloseButton("Close the chart");
    close->click();
    // The close button also reports through the owner, with 413.
    EXPECT_EQ(owner.calls.back(), std::make_pair(uint16_t(21002), uint16_t(413)));
}

TEST(QtMenu, PopupMenusCarryTheirIdentifiers) {
    ZMenu menu;
    menu.Parse(kChartViewPopupJapanese);
    QWidget host;
    // BuildPopup hands back a menu the caller owns, hence the unique_ptr. Each item's id sits in
    // its data(), and separators are written as 0 here.
    std::unique_ptr<QMenu> popup(ZQtMenuBuilder::BuildPopup(menu, 4, &host));
    std::vector<int> ids;
    for (QAction* a : popup->actions()) ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    EXPECT_EQ(ids, (std::vector<int>{203, 204, 0, 721, 720}));
    EXPECT_EQ(popup->actions()[0]->text(), QString::fromUtf8("切り取り"));
}

TEST(QtMenu, ItemPicturesComeFromTheStore) {
    ZMenu menu;
    // Of the two items, only 111 has more fields after its id, and only 111 gets an icon from the
    // picture store.
    menu.Parse("@<`1;&Tools`10`2;>;@<`2;Pencil`111```9;Plain`112;>;@>");
    const ZQtPictureStore store = MakeMainPictureStore();
    QMainWindow window;
    ZQtMenuBuilder builder(menu, window.menuBar(), &store);
    ASSERT_NE(builder.ActionFor(111), nullptr);
    EXPECT_FALSE(builder.ActionFor(111)->icon().isNull());
    EXPECT_TRUE(builder.ActionFor(112)->icon().isNull());
    // Popups built from the same set take pictures from the store too, here for the pull-down
    // numbered 2.
    std::unique_ptr<QMenu> popup(ZQtMenuBuilder::BuildPopup(menu, 2, &window, &store));
    EXPECT_FALSE(popup->actions()[0]->icon().isNull());
}

TEST(QtMenu, PicturesOfTheMenuBarInBothLanguages) {
    // Each row gives the menu text, the output file and the number of the pull-down to open in the
    // picture.
    for (const auto& [text, name, open] : {std::tuple{kMainMenuEnglish, "uilang_menu_english.png", 2},
                                           std::tuple{kMainMenuJapanese, "uilang_menu_japanese.png", 4}}) {
        ZMenu menu;
        ZQtTextMeasure measure;
        menu.SetTextMeasure(&measure);
        menu.Parse(text);
        // The radio mark is set in the menu set before building, so the built pull-down shows it.
        menu.SetState(1, kMenuOpRadioCheck, 803, true);
        QMainWindow window;
        window.resize(560, 420);
        ZQtMenuBuilder builder(menu, window.menuBar());
        // Both runs add the close button with the same Japanese tip.
        builder.AddCloseButton(QString::fromUtf8("図案を閉じる"));
        window.setCentralWidget(new QWidget);
        window.show();
        Settle();
        QMenu* pullDown = builder.PullDown(uint16_t(open));
        ASSERT_NE(pullDown, nullptr);
        const QImage picture = WindowWithOpenMenu(window, pullDown);
        // More than 1000 pixels differ from the corner colour, so something besides the background
        // was drawn.
        EXPECT_GT(InkPixels(picture), 1000);
        EXPECT_TRUE(SavePicture(picture, name));
        // Nothing is cut off: the widest item of the pull-down fits it.
        int widest = 0;
        // Item widths were filled in while parsing with the Qt measure set above. The check that
        // they exceed 50 makes sure they were measured before they are compared with the
        // pull-down's size hint.
        for (const ZMenuItemData& item : *menu.FindMenu(uint16_t(open)))
            widest = std::max(widest, item.width);
        EXPECT_GT(widest, 50);
        EXPECT_GE(pullDown->sizeHint().width(), widest);
    }
}

// The Qt bar places each button at the rectangle the ZToolBar model laid out. Clicks go through
// the model, which owns the checked state and notifies the owner registered with 191.
TEST(QtToolBar, ButtonsSitAtTheLayoutAndClicksGoThroughTheModel) {
    const ZQtPictureStore store = MakeMainPictureStore();
    ZToolBar model;
    model.Parse(kMainToolBarEnglish);
    uilangtest::RecordingOwner owner;
    model.SetOwner(&owner, 191);
    ZQtToolBar bar(model, &store);
    QToolButton* x4 = bar.ButtonWidget(803);
    ASSERT_NE(x4, nullptr);
    const ZToolButton& b = model.Buttons()[size_t(model.FindButton(803))];
    // ZRect keeps edges; QRect is built from left, top, width and height, so both describe the
    // same area.
    EXPECT_EQ(x4->geometry(), QRect(b.rect.left, b.rect.top, b.rect.Width(), b.rect.Height()));
    EXPECT_EQ(x4->toolTip(), "View size x4");
    EXPECT_FALSE(x4->icon().isNull());
    x4->click();
    EXPECT_TRUE(model.IsChecked(803));
    EXPECT_TRUE(x4->isChecked());
    // Clicking 806 clears the mark on 803, as the model's radio rules decide.
    bar.ButtonWidget(806)->click();
    EXPECT_FALSE(x4->isChecked());
    x4->click();
    x4->click();  // a checked radio button stays checked
    EXPECT_TRUE(x4->isChecked());
    model.Enable(203, false);
    EXPECT_FALSE(bar.ButtonWidget(203)->isEnabled());
    // Four notifications, one for each click (803, 806, 803, 803); Enable sends none.
    EXPECT_EQ(owner.calls.size(), 4u);
    EXPECT_EQ(model.LastClicked(), 803);
    // The size hint is the model's extent, so a layout gives the bar exactly the room the model
    // laid out.
    EXPECT_EQ(bar.sizeHint(), QSize(model.ExtentWidth(), model.ExtentHeight()));
}

// Four bars share one host. The stitch-kind bar draws from its own picture store, columns are set
// before parsing, and checks are made on the models before the Qt bars are built.
TEST(QtToolBar, PictureOfTheToolbars) {
    const ZQtPictureStore store = MakeMainPictureStore();
    const ZQtPictureStore kinds = MakeStitchKindPictureStore();
    ZToolBar mainModel, toolsModel, backModel, kindModel;
    mainModel.Parse(kMainToolBarJapanese);
    toolsModel.SetColumns(2);
    toolsModel.Parse(kStitchToolsEnglish);
    backModel.SetColumns(2);
    backModel.Parse(kBackStitchToolsEnglish);
    kindModel.Parse(kStitchKindToolBar);
    mainModel.Check(803, true);
    mainModel.Check(306, true);
    toolsModel.Check(111, true);
    kindModel.Check(650, true);
    QWidget host;
    host.resize(640, 240);
    ZQtToolBar mainBar(mainModel, &store, &host);
    ZQtToolBar tools(toolsModel, &store, &host);
    ZQtToolBar back(backModel, &store, &host);
    ZQtToolBar kindBar(kindModel, &kinds, &host);
    // The three lower bars sit side by side 40 pixels below the main bar, spaced so the two-column
    // bars do not overlap.
    mainBar.move(4, 4);
    tools.move(4, 44);
    back.move(90, 44);
    kindBar.move(180, 44);
    host.show();
    Settle();
    const QImage picture = host.grab().toImage();
    EXPECT_GT(InkPixels(picture), 3000);
    EXPECT_TRUE(SavePicture(picture, "uilang_toolbars.png"));
}

// Each of the 35 places (column, row, sheet) must draw more than 40 opaque pixels and fewer than
// 576, the pixel count of a 24-by-24 cell. So its mask both shows something and leaves background.
TEST(QtToolIcons, EverySheetPictureHasItsMask) {
    int count = 0;
    const ZToolIconPlace* places = ZToolIconPlaces(&count);
    const ZQtPictureStore store = MakeMainPictureStore();
    ASSERT_EQ(count, 35);
    for (int i = 0; i < count; ++i) {
        const QImage picture = store.Picture(places[i].column, places[i].row, places[i].sheet);
        ASSERT_FALSE(picture.isNull()) << i;
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) opaque += qAlpha(picture.pixel(x, y)) > 0;
        }
        EXPECT_GT(opaque, 40) << i;       // something is drawn
        EXPECT_LT(opaque, 24 * 24) << i;  // and the mask leaves a background
    }
    EXPECT_TRUE(store.Picture(1, 1, 3).isNull());  // a missing sheet draws nothing
    EXPECT_TRUE(store.Picture(1, 1, 0).isNull());
    // An unused cell is fully transparent.
    const QImage unused = store.Picture(1, 2, 1);
    // The centre pixel of an unused cell is checked.
    EXPECT_EQ(qAlpha(unused.pixel(12, 12)), 0);
}

// Each picture is scaled by 3 into a 72-pixel square, 8 to a row, with a pitch of 72 + 16 = 88.
// For 35 places the rows round up to 5, giving a sheet of 8 * 88 + 8 = 712 by 5 * 88 + 8 = 448.
TEST(QtToolIcons, ContactSheet) {
    int count = 0;
    const ZToolIconPlace* places = ZToolIconPlaces(&count);
    const ZQtPictureStore store = MakeMainPictureStore();
    const int scale = 3, pitch = 24 * scale + 16;
    QImage sheet(8 * pitch + 8, ((count + 7) / 8) * pitch + 8, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 240));
    QPainter painter(&sheet);
    for (int i = 0; i < count; ++i) {
        const QImage picture = store.Picture(places[i].column, places[i].row, places[i].sheet);
        const QRect target(8 + (i % 8) * pitch, 8 + (i / 8) * pitch, 24 * scale, 24 * scale);
        // White under each square shows where the mask leaves a picture transparent.
        painter.fillRect(target, Qt::white);
        painter.drawImage(target, picture);
        painter.drawImage(target.right() - 24, target.bottom() + 2 - 24, picture);  // actual size
    }
    painter.end();
    EXPECT_TRUE(SavePicture(sheet, "uilang_tool_icons.png"));
    // The whole sheets 1 and 2 are saved as well, for comparison with the cells cut from them.
    EXPECT_TRUE(MakeToolSheet(1).save(QString::fromStdString(testsupport::OutputPath("uilang_sheet1.png"))));
    EXPECT_TRUE(MakeToolSheet(2).save(QString::fromStdString(testsupport::OutputPath("uilang_sheet2.png"))));
}

namespace {

// Builds from any form text. Records the ids of controls the user presses, and enables 108 after
// each notification from 107, following 107's check.
class OptionsLikeDialog : public ZDialogBox {
public:
    explicit OptionsLikeDialog(const char* form) : form_(form) {}
    // Parsing waits until BuildForm is called, so a caller can set the Qt text measure first and
    // the layout is measured with it.
    void BuildForm() override { Parse(form_); }
    std::vector<uint16_t> pressed;

protected:
    void OnControlNotify(uint16_t id, int code) override {
        if (code == kFormNotifyPressed) pressed.push_back(id);
        if (id == 107) Enable(108, GetCheck(107));
    }

private:
    // Only the pointer is kept; the form text must outlive the dialog.
    const char* form_;
};

}  // namespace

// ZQtDialog puts a widget at each laid-out rectangle and sizes itself to the form's client area.
// Values then move both ways between the widgets and the ZDialogBox.
TEST(QtDialog, WidgetsSitAtTheComputedRectangles) {
    OptionsLikeDialog dialog(uilangtest::FindDescriptionText("NewImageMode1English"));
    ZQtTextMeasure measure;
    dialog.SetTextMeasure(&measure);
    dialog.BuildForm();
    ZQtDialog window(dialog);
    for (const ZFormControl& c : dialog.Form().controls) {
        // Controls with id 0 cannot be looked up by id, so they are skipped.
        if (c.id == 0) continue;
        QWidget* widget = window.ControlWidget(c.id);
        ASSERT_NE(widget, nullptr) << c.id;
        EXPECT_EQ(widget->geometry(), QRect(c.rect.left, c.rect.top, c.rect.Width(), c.rect.Height()))
            << c.id;
    }
    EXPECT_EQ(window.size(), QSize(dialog.Form().clientWidth, dialog.Form().clientHeight));
    auto* aida = qobject_cast<QRadioButton*>(window.ControlWidget(101));
    auto* linen = qobject_cast<QRadioButton*>(window.ControlWidget(102));
    ASSERT_TRUE(aida && linen);
    EXPECT_TRUE(linen->isChecked());
    // A click on a radio widget changes group 901 in the dialog, and the other widget loses its
    // mark.
    aida->click();
    EXPECT_EQ(dialog.GetRadio(901), 101);
    EXPECT_FALSE(linen->isChecked());
    // A selection made from code moves the widget's mark back.
    dialog.SelectRadio(102);
    EXPECT_TRUE(linen->isChecked());
    auto* rect = qobject_cast<QCheckBox*>(window.ControlWidget(107));
    rect->click();
    EXPECT_TRUE(dialog.GetCheck(107));
    // Only user clicks count as presses: SelectRadio(102) from code added nothing.
    EXPECT_EQ(dialog.pressed, (std::vector<uint16_t>{101, 107}));
    auto* title = qobject_cast<QLineEdit*>(window.ControlWidget(150));
    dialog.SetText(150, "Roses");
    EXPECT_EQ(title->text(), "Roses");
    auto* colours = qobject_cast<QSpinBox*>(window.ControlWidget(140));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->value(), 1);
    // The spin box takes its starting value and maximum from the field's form entry.
    EXPECT_EQ(colours->maximum(), 214);
    dialog.SetText(140, "32");
    EXPECT_EQ(colours->value(), 32);
    // A change made on the Qt side reaches the dialog, which reads it as an integer.
    colours->setValue(40);
    EXPECT_EQ(dialog.GetInt(140), 40);
}

TEST(QtDialog, InvalidEntryTurnsTheFieldRedAndDisablesOk) {
    // An integer edit, 150, 60 wide, is the first-focus control of an OK/Cancel form.
    OptionsLikeDialog dialog("@TYPE`OKCANCEL;@TITLE`Check;@BODY;LABEL`Count:;EDIT`,I`150`60;@FIRST`150;");
    dialog.BuildForm();
    ZQtDialog window(dialog);
    auto* edit = qobject_cast<QLineEdit*>(window.ControlWidget(150));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(window.OkButton()->isEnabled());  // empty: not an integer
    // The red style marks the invalid field until its entry is valid.
    EXPECT_TRUE(edit->styleSheet().contains("255, 160, 160"));
    edit->setText("12");
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand, as a user's
    // typing would send it.
    emit edit->textEdited("12");
    EXPECT_TRUE(window.OkButton()->isEnabled());
    EXPECT_TRUE(edit->styleSheet().isEmpty());
    window.show();
    Settle();
    // @FIRST`150 gives the edit the focus once the window is shown.
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes with Cancel even while OK is enabled.
    QApplication::sendEvent(&window, &escape);
    EXPECT_EQ(dialog.Result(), kMsgResultCancel);
    EXPECT_FALSE(window.isVisible());
}

TEST(QtDialog, PicturesOfTheOptionsAndNewChartDialogs) {
    struct Case {
        const char* form;
        const char* file;
        int language;
    };
    const Case cases[] = {{"OptionsEnglish", "uilang_dialog_options_english.png", kLangEnglish},
                          {"OptionsJapanese", "uilang_dialog_options_japanese.png", kLangJapanese},
                          {"NewImageMode1English", "uilang_dialog_import_english.png", kLangEnglish},
                          {"NewImageMode1Japanese", "uilang_dialog_import_japanese.png", kLangJapanese},
                          {"ExportJapanese", "uilang_dialog_export_japanese.png", kLangJapanese}};
    for (const Case& c : cases) {
        // The language is set before each dialog is built, and reset after the loop so it does not
        // carry over to later tests.
        SetLanguage(c.language);
        OptionsLikeDialog dialog(uilangtest::FindDescriptionText(c.form));
        ZQtTextMeasure measure;
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
        ZQtDialog window(dialog);
        window.show();
        Settle();
        // "@FIRST`150" names no control of the options dialog: no control has the focus.
        if (std::string_view(c.form).substr(0, 7) == "Options") {
            EXPECT_TRUE(QApplication::focusWidget() == &window || QApplication::focusWidget() == nullptr)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                : "");
        }
        const QImage picture = window.grab().toImage();
        EXPECT_GT(InkPixels(picture), 500) << c.form;
        EXPECT_TRUE(SavePicture(picture, c.file));
        // Hidden before the next case, so the next dialog alone holds the focus.
        window.hide();
    }
    ResetLanguageForTests();
}

// Every kind is tried with Escape and with Return or Enter. A Yes/No box ignores Escape, while
// boxes with Cancel, or with OK alone, close with 2; the error flag leaves Enter's result
// unchanged.
TEST(QtMsgBox, KeysFollowTheRulesOfEachKind) {
    struct Case {
        int kind;
        int key;
        int result;  // 0: the box stays open
    };
    const Case cases[] = {
        {kMsgOk, Qt::Key_Return, 1},
        {kMsgOk, Qt::Key_Escape, 2},
        {kMsgOkCancel, Qt::Key_Escape, 2},
        {kMsgYesNo, Qt::Key_Return, 3},
        {kMsgYesNo, Qt::Key_Escape, 0},
        {kMsgYesNoCancel, Qt::Key_Escape, 2},
        {kMsgYesNoCancel | kMsgFlagError, Qt::Key_Enter, 3},
    };
    for (const Case& c : cases) {
        ZQtMsgBox box(c.kind, "Are you sure?", "Question", kLangEnglish);
        box.show();
        Settle();
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&box, &key);
        // The box stays visible only where the row expects no result; the result is read only when
        // it closed.
        EXPECT_EQ(box.isVisible(), c.result == 0) << c.kind << " " << c.key;
        if (c.result != 0) {
            EXPECT_EQ(box.result(), c.result) << c.kind << " " << c.key;
        }
        box.hide();
    }
}

// Where the focus starts decides whether two Right arrows end on button 1 or button 2. So the test
// reads where it landed and expects that button's result from Return.
TEST(QtMsgBox, ArrowsAndEnterChooseTheFocusedButton) {
    ZQtMsgBox box(kMsgYesNoCancel, "Save the changes?", "Crossloom LE", kLangEnglish);
    box.show();
    Settle();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&box, &right);
    QApplication::sendEvent(&box, &right);
    EXPECT_TRUE(box.ButtonWidgets()[2]->hasFocus() || box.ButtonWidgets()[1]->hasFocus());
    const int focused = box.ButtonWidgets()[2]->hasFocus() ? 2 : 1;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    EXPECT_EQ(box.result(), focused == 2 ? kMsgResultCancel : kMsgResultNo);
}

// The band near the top must have ZMsgBox::AccentColour for the kind. The "-" line of the text
// becomes a grey rule at the middle of its laid-out rectangle, 10 pixels in from its left.
TEST(QtMsgBox, PictureWithARuleLine) {
    for (const auto& [kind, language, text, file] :
         {std::tuple{kMsgYesNoCancel | kMsgFlagWarning, kLangEnglish,
                     "The chart has been changed.\n-\nDo you want to save the changes?",
                     "uilang_msgbox_english.png"},
          std::tuple{kMsgOk | kMsgFlagError, kLangJapanese,
                     "イメージデータの読み込みに失敗しました。\n-\nRC=3", "uilang_msgbox_japanese.png"}}) {
        ZQtMsgBox box(kind, text, "Caption", language);
        box.show();
        Settle();
        const QImage picture = box.grab().toImage();
        // The accent band in the warning or error colour, and a grey rule between the lines.
        const QColor band = picture.pixelColor(picture.width() / 2, 2);
        const ZColour accent = ZMsgBox::AccentColour(kind);
        EXPECT_EQ(band, QColor(int(ZRed(accent)), int(ZGreen(accent)), int(ZBlue(accent))));
        ZQtTextMeasure measure;
        // The layout is recomputed with a fresh Qt measure. The rule is found only if the box drew
        // with the same measurement.
        const ZMsgBoxLayout layout = box.Model().Layout(measure);
        const ZRect rule = layout.lines[1].rect;
        const int ruleY = rule.top + rule.Height() / 2;
        EXPECT_EQ(picture.pixelColor(rule.left + 10, ruleY), QColor(160, 160, 160));
        EXPECT_TRUE(SavePicture(picture, file));
        box.hide();
    }
}
