#pragma once
// Real Qt menus from a ZMenu: the menu bar with its pull-downs (keyboard navigation, mnemonics,
// shortcut texts, check and radio marks, captions) and pop-up menus. The ZMenu stays the state of
// record: state operations on it update the actions, a chosen item goes to ZMenu::Choose (which
// hands the identifier to the window's command handler), and the menus' opening, hovering and
// closing go to it as menu mode reports (412 start, 411 hover, 410 end, 413 close button).
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "uilang/zmenu.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;
class ZQtPictureStore;

class ZQtMenuBuilder : public QObject, public ZMenuObserver {
public:
    // Builds the menu bar from menu 1 of the set into `bar` and follows the set's changes. The
    // builder is a child of the bar; the menu set must outlive the bar.
    // Items with a picture take it from `pictures` when given.
    ZQtMenuBuilder(ZMenu& menu, QMenuBar* bar, const ZQtPictureStore* pictures = nullptr);
    ~ZQtMenuBuilder() override;

    // Called with the help text of the item under the pointer, and with an empty text when the
    // menus close (the status bar goes back to its normal text).
    void SetHelpCallback(std::function<void(const std::string&)> callback) { help_ = std::move(callback); }
    // A close button at the right end of the menu bar; pressing it reports 413.
    QToolButton* AddCloseButton(const QString& tooltip);

    // The pull-down of a menu-bar item (by the number of the menu it opens), the action of an
    // item (by identifier).
    QMenu* PullDown(uint16_t menuNumber) const;
    QAction* ActionFor(uint16_t identifier) const;

    // Builds a stand-alone Qt menu of a menu of the set (for pop-ups); the caller owns it. Its
    // actions carry their identifiers as data.
    static QMenu* BuildPopup(const ZMenu& menu, uint16_t menuNumber, QWidget* parent,
                             const ZQtPictureStore* pictures = nullptr);

    void MenuItemChanged(size_t menuIndex, size_t itemIndex) override;

private:
    void BuildMenu(QMenu* target, int menuIndex, int depth);
    QAction* MakeItemAction(QMenu* target, const ZMenuItemData& item, int menuIndex, size_t itemIndex,
                            int depth);
    void WatchMenu(QMenu* menu);
    void EndIfClosed();

    ZMenu& menu_;
    QMenuBar* bar_;
    const ZQtPictureStore* pictures_;
    std::function<void(const std::string&)> help_;
    std::map<std::pair<size_t, size_t>, QAction*> actions_;
    std::map<uint16_t, QMenu*> pullDowns_;
    std::vector<QMenu*> menus_;
};

// Opens pop-up menus of a ZMenu over a widget: the position is in the widget's coordinates.
class ZQtMenuPopupRunner : public ZMenuPopupRunner {
public:
    explicit ZQtMenuPopupRunner(QWidget* widget) : widget_(widget) {}
    uint16_t RunPopup(const ZMenu& menu, uint16_t menuNumber, int x, int y) override;

private:
    QWidget* widget_;
};

// Applies an item's record to its action (text with mnemonic and shortcut text, state, help,
// and its picture when a store is given).
void ZQtApplyMenuItem(QAction* action, const ZMenuItemData& item, const ZQtPictureStore* pictures = nullptr);
