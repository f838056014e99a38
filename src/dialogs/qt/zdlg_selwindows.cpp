/*
 * Builds and runs the Qt windows of the choosing dialogs and the change-size dialog. ZQtSelDialog
 * extends the form window so that OK needs both the form's own rule and the dialog's CanConfirm,
 * and every OK change is followed by ChoiceShown, which each subclass overrides to refresh its
 * list, palette or status line from the dialog object. The subclass constructors create the hosted
 * widgets and place them on rectangles the dialog object reports; the cloth-colour window splits a
 * list and a palette across two tabs. MakeSelDialogWindow picks the window by the dialog's dynamic
 * type, and ZQtSelDialogRunner hands any other dialog to the plain runner.
 */
#include "dialogs/qt/zdlg_selwindows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/qt/zchartsize_window.h"

namespace {

// Margin of the windows inside a tab page.
constexpr int kPageMargin = 6;

void CentreCell(ZPaletteWindow& palette) {
    const ZPaletteCell cell = palette.Selected();
    // Nothing happens when no cell is selected.
    if (cell.IsValid()) palette.SelectCell(cell.x, cell.y, true);
}

}  // namespace

ZQtSelDialog::ZQtSelDialog(ZSelDialogBase& dialog, QWidget* parent)
    : ZQtDialog(dialog, parent), sel_(dialog) {
    // The initial OK state uses the same rule as OkEnabledChanged, since no change has been
    // reported yet.
    if (OkButton()) OkButton()->setEnabled(dialog.OkEnabled() && dialog.CanConfirm());
}

void ZQtSelDialog::OkEnabledChanged(bool enabled) {
    ZQtDialog::OkEnabledChanged(enabled && sel_.CanConfirm());
    // Runs after every OK change, enabled or not, so the window shows each new choice.
    ChoiceShown();
}

void ZQtSelDialog::Place(QWidget* widget, const ZRect& area) {
    widget->setGeometry(area.left, area.top, area.Width(), area.Height());
}

// --- marks and line patterns -------------------------------------------------------------------

ZQtMarkDialog::ZQtMarkDialog(ZMarkDialog& dialog, QWidget* parent) : ZQtSelDialog(dialog, parent) {
    // The callbacks hold the dialog by reference, so the dialog object must outlive this window. A
    // click selects a row, and a double click presses OK.
    list_ = new ZQtSelListWidget(
        dialog.List(), [&dialog](int row) { dialog.UserSelectRow(row); }, this);
    list_->SetRowActivated([&dialog](int) { dialog.UserPressRowButton(kMsgResultOk); });
    Place(list_, dialog.ListRect());
}

void ZQtMarkDialog::ChoiceShown() {
    // The check covers calls that arrive before the constructor has made the list.
    if (list_) list_->Refresh();
}

ZQtLinePatternDialog::ZQtLinePatternDialog(ZLinePatternDialog& dialog, QWidget* parent)
    : ZQtSelDialog(dialog, parent) {
    list_ = new ZQtSelListWidget(
        dialog.List(), [&dialog](int row) { dialog.UserSelectRow(row); }, this);
    list_->SetRowActivated([&dialog](int) { dialog.UserPressRowButton(kMsgResultOk); });
    Place(list_, dialog.ListRect());
}

void ZQtLinePatternDialog::ChoiceShown() {
    if (list_) list_->Refresh();
}

void ZQtLinePatternDialog::showEvent(QShowEvent* event) {
    ZQtSelDialog::showEvent(event);
    // Once the window is shown, the preselected row is scrolled into view.
    list_->ShowSelected();
}

// --- colour ------------------------------------------------------------------------------------

ZQtThreadColourDialog::ZQtThreadColourDialog(ZThreadColourDialog& dialog, QWidget* parent)
    : ZQtSelDialog(dialog, parent), dialog_(dialog) {
    legend_ = new ZQtSelStyledLine(this);
    legend_->SetText(dialog.Legend());
    Place(legend_, dialog.LegendRect());
    palette_ = new ZPaletteWindowWidget(dialog.PaletteWindow(), this);
    Place(palette_, dialog.PaletteRect());
    status_ = new ZQtSelStyledLine(this);
    Place(status_, dialog.StatusRect());
    // Runs last, once status_ exists, to fill the status line and repaint the palette.
    ChoiceShown();
}

void ZQtThreadColourDialog::ChoiceShown() {
    if (!status_) return;  // not yet built
    status_->SetText(dialog_.StatusText());
    palette_->update();
}

void ZQtThreadColourDialog::showEvent(QShowEvent* event) {
    ZQtSelDialog::showEvent(event);
    // The palette window knows its size now: the preselected cell comes to the middle.
    CentreCell(dialog_.PaletteWindow());
    palette_->update();
}

// --- cloth colour ------------------------------------------------------------------------------

ZQtClothColourDialog::ZQtClothColourDialog(ZClothColourDialog& dialog, QWidget* parent)
    : ZQtSelDialog(dialog, parent), dialog_(dialog) {
    tabs_ = new QTabWidget(this);
    Place(tabs_, dialog.TabsRect());

    auto* standard = new QWidget;
    list_ = new ZQtSelListWidget(
        dialog.List(), [this](int row) { dialog_.UserSelectRow(row); }, standard);
    list_->SetRowActivated([this](int) { dialog_.UserPressRowButton(kMsgResultOk); });
    int32_t listWidth = 0;
    for (const ZSelListColumn& column : dialog.List().Columns()) listWidth += column.width;
    // The list is sized to show every row without scrolling. Example: columns of 60 and 120 with a
    // 1-pixel frame give a width of 182.
    const int32_t listHeight = ZSelList::kHeaderHeight + dialog.List().Count() * dialog.List().RowHeight();
    list_->setGeometry(kPageMargin, kPageMargin, listWidth + 2 * list_->frameWidth(),
                       listHeight + 2 * list_->frameWidth());
    tabs_->addTab(standard, "Std.");

    auto* dmc = new QWidget;
    palette_ = new ZPaletteWindowWidget(dialog.PaletteWindow(), dmc);
    auto* dmcLayout = new QVBoxLayout(dmc);
    dmcLayout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    dmcLayout->addWidget(palette_);
    tabs_->addTab(dmc, "DMC");

    status_ = new ZQtSelStyledLine(this);
    Place(status_, dialog.StatusRect());

    // The tab is set before the connection is made, so the initial tab is not reported to
    // UserSelectTab.
    tabs_->setCurrentIndex(dialog.ActiveTab());
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        dialog_.UserSelectTab(tab);
        // Switching to the palette tab centres the selected cell, as showEvent does when the
        // dialog opens on that tab.
        if (tab == ZClothColourDialog::kTabDmc) CentreSelectedCell();
    });
    ChoiceShown();
}

void ZQtClothColourDialog::CentreSelectedCell() {
    CentreCell(dialog_.PaletteWindow());
    palette_->update();
}

void ZQtClothColourDialog::ChoiceShown() {
    if (!status_) return;  // not yet built
    status_->SetText(dialog_.StatusText());
    // Both pages are refreshed, whichever tab is current.
    list_->Refresh();
    palette_->update();
}

void ZQtClothColourDialog::showEvent(QShowEvent* event) {
    ZQtSelDialog::showEvent(event);
    if (dialog_.ActiveTab() == ZClothColourDialog::kTabDmc) CentreSelectedCell();
}

// --- windows and runner ------------------------------------------------------------------------

std::unique_ptr<ZQtDialog> MakeSelDialogWindow(ZDialogBox& dialog, QWidget* parent) {
    // The first matching type wins; any other dialog gets nullptr.
    if (auto* d = dynamic_cast<ZThreadColourDialog*>(&dialog)) return std::make_unique<ZQtThreadColourDialog>(*d, parent);
    if (auto* d = dynamic_cast<ZClothColourDialog*>(&dialog))
        return std::make_unique<ZQtClothColourDialog>(*d, parent);
    if (auto* d = dynamic_cast<ZMarkDialog*>(&dialog)) return std::make_unique<ZQtMarkDialog>(*d, parent);
    if (auto* d = dynamic_cast<ZLinePatternDialog*>(&dialog))
        return std::make_unique<ZQtLinePatternDialog>(*d, parent);
    if (auto* d = dynamic_cast<ZChartSizeDialog*>(&dialog)) return std::make_unique<ZQtChartSizeDialog>(*d, parent);
    return nullptr;
}

int ZQtSelDialogRunner::RunModal(ZDialogBox& dialog) {
    std::unique_ptr<ZQtDialog> window = MakeSelDialogWindow(dialog, parent_);
    // Dialogs without a window of their own run through the plain runner.
    if (!window) return ZQtDialogRunner::RunModal(dialog);
    const int result = window->exec();
    window.reset();
    // If the dialog still uses this runner's text measure after its window is gone, that pointer
    // is cleared.
    if (dialog.TextMeasure() == TextMeasure()) dialog.SetTextMeasure(nullptr);
    // Results of 0 or below, such as a window closed without a button, become kMsgResultCancel.
    return result > 0 ? result : kMsgResultCancel;
}
