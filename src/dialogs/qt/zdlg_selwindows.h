#pragma once
// The Qt windows of the four choosing dialogs: the form window of ZQtDialog with the list, the
// palette window, the tabs and the styled legend and status line placed in the areas the form
// reserves. The dialog objects stay the state of record; the windows forward clicks to them and
// show what changed. ZQtSelDialogRunner runs these dialogs (and any other form dialog) modally.
#include <memory>

#include "dialogs/qt/zdlg_selwidgets.h"
#include "dialogs/zclothcolourdialog.h"
#include "dialogs/zthreadcolourdialog.h"
#include "dialogs/zlinepatterndialog.h"
#include "dialogs/zmarkdialog.h"
#include "view/qt/zpalettewindowwidget.h"
#include "uilang/qt/zqtdialog.h"

class QTabWidget;

class ZQtSelDialog : public ZQtDialog {
public:
    ZQtSelDialog(ZSelDialogBase& dialog, QWidget* parent);
    // OK follows the form's own rule and the dialog's choice; the window shows the new choice.
    void OkEnabledChanged(bool enabled) override;

protected:
    // Shows what a new choice changed (status line, list, palette).
    virtual void ChoiceShown() {}
    // Places a hosted window on an area of the form.
    void Place(QWidget* widget, const ZRect& area);

    ZSelDialogBase& sel_;
};

class ZQtMarkDialog : public ZQtSelDialog {
public:
    ZQtMarkDialog(ZMarkDialog& dialog, QWidget* parent = nullptr);
    ZQtSelListWidget* List() const { return list_; }

protected:
    void ChoiceShown() override;

private:
    ZQtSelListWidget* list_ = nullptr;
};

class ZQtLinePatternDialog : public ZQtSelDialog {
public:
    ZQtLinePatternDialog(ZLinePatternDialog& dialog, QWidget* parent = nullptr);
    ZQtSelListWidget* List() const { return list_; }

protected:
    void ChoiceShown() override;
    void showEvent(QShowEvent* event) override;

private:
    ZQtSelListWidget* list_ = nullptr;
};

class ZQtThreadColourDialog : public ZQtSelDialog {
public:
    ZQtThreadColourDialog(ZThreadColourDialog& dialog, QWidget* parent = nullptr);
    ZPaletteWindowWidget* Palette() const { return palette_; }
    ZQtSelStyledLine* Status() const { return status_; }

protected:
    void ChoiceShown() override;
    void showEvent(QShowEvent* event) override;

private:
    ZThreadColourDialog& dialog_;
    ZPaletteWindowWidget* palette_ = nullptr;
    ZQtSelStyledLine* legend_ = nullptr;
    ZQtSelStyledLine* status_ = nullptr;
};

class ZQtClothColourDialog : public ZQtSelDialog {
public:
    ZQtClothColourDialog(ZClothColourDialog& dialog, QWidget* parent = nullptr);
    QTabWidget* Tabs() const { return tabs_; }
    ZQtSelListWidget* List() const { return list_; }
    ZPaletteWindowWidget* Palette() const { return palette_; }
    ZQtSelStyledLine* Status() const { return status_; }

protected:
    void ChoiceShown() override;
    void showEvent(QShowEvent* event) override;

private:
    // Brings the selected palette cell to the middle of the palette window.
    void CentreSelectedCell();

    ZClothColourDialog& dialog_;
    QTabWidget* tabs_ = nullptr;
    ZQtSelListWidget* list_ = nullptr;
    ZPaletteWindowWidget* palette_ = nullptr;
    ZQtSelStyledLine* status_ = nullptr;
};

// The window of a dialog with widgets of its own (the choosing dialogs, the change-size dialog with
// its diagram); nullptr for any other dialog. The dialog's form must be built.
std::unique_ptr<ZQtDialog> MakeSelDialogWindow(ZDialogBox& dialog, QWidget* parent = nullptr);

// Runs form dialogs modally; the choosing dialogs get their own windows.
class ZQtSelDialogRunner : public ZQtDialogRunner {
public:
    explicit ZQtSelDialogRunner(QWidget* parent = nullptr) : ZQtDialogRunner(parent), parent_(parent) {}
    void SetParent(QWidget* parent) {
        parent_ = parent;
        ZQtDialogRunner::SetParent(parent);
    }
    int RunModal(ZDialogBox& dialog) override;

private:
    QWidget* parent_;
};
