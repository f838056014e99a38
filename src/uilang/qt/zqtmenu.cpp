/*
 * Mirrors a ZMenu as Qt menus. The builder registers as the menu's observer and turns menu 1 into
 * the menu bar: items with a submenu become pull-downs built recursively by BuildMenu and
 * MakeItemAction, and the other items become plain bar actions. actions_ maps a (menu index, item
 * index) pair to its QAction, so MenuItemChanged can apply an item's record again. menus_ holds
 * every built QMenu, so EndIfClosed can tell whether any menu is still open; opening one starts
 * menu mode. BuildPopup and FillPopup make stand-alone menus with no links back to the set, and
 * RunPopup reads the chosen identifier from the action's data.
 */
#include "uilang/qt/zqtmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include "uilang/qt/zqtpicturestore.h"

namespace {

// Limits nesting depth, so submenus that refer to each other cannot recurse forever.
constexpr int kMaxMenuDepth = 16;  // submenus that refer back to each other stop here

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A caption row: its text on a tinted band, not selectable.
QWidgetAction* MakeCaption(QMenu* parent, const ZMenuItemData& item) {
    // The label is made without a parent; the action takes ownership through setDefaultWidget.
    auto* action = new QWidgetAction(parent);
    auto* label = new QLabel(Utf8(item.accelText));
    label->setStyleSheet(
        "QLabel { background: #dfe3ee; color: #20304a; font-weight: bold; padding: 2px 8px; }");
    action->setDefaultWidget(label);
    // Disabled so that a caption can be neither highlighted nor triggered.
    action->setEnabled(false);
    return action;
}

}  // namespace

void ZQtApplyMenuItem(QAction* action, const ZMenuItemData& item, const ZQtPictureStore* pictures) {
    if (!action) return;
    // Set before the separator check, so separators can be hidden too.
    action->setVisible(!item.Has(kMenuHidden));
    if (action->isSeparator()) return;
    // A caption only takes new text from accelText, its label's text.
    if (auto* caption = qobject_cast<QWidgetAction*>(action)) {
        if (auto* label = qobject_cast<QLabel*>(caption->defaultWidget()))
            label->setText(Utf8(item.accelText));
        return;
    }
    QString text = Utf8(item.MnemonicText());
    // Qt draws the part after the tab right-aligned in menus, as the shortcut column.
    if (!item.accelText.empty()) text += QLatin1Char('\t') + Utf8(item.accelText);
    action->setText(text);
    action->setEnabled(!item.Has(kMenuDisabled));
    const bool checkable = item.Has(kMenuCheckItem) || item.Has(kMenuRadioItem);
    action->setCheckable(checkable);
    // Check items and radio items both use Qt's checked state for their mark.
    if (checkable) action->setChecked(item.Has(kMenuChecked) || item.Has(kMenuRadioChecked));
    action->setStatusTip(Utf8(item.helpText));
    // RunPopup reads the identifier back from this data.
    action->setData(int(item.identifier));
    if (pictures && item.Has(kMenuHasPicture)) {
        const QImage picture = pictures->Picture(item.pictureColumn, item.pictureRow, item.pictureSheet);
        // A null picture leaves the action's icon as it was.
        if (!picture.isNull()) action->setIcon(QIcon(QPixmap::fromImage(picture)));
    }
}

ZQtMenuBuilder::ZQtMenuBuilder(ZMenu& menu, QMenuBar* bar, const ZQtPictureStore* pictures)
    : QObject(bar), menu_(menu), bar_(bar), pictures_(pictures) {
    menu_.SetObserver(this);
    const int barIndex = menu_.FindMenuIndex(1);
    // With no menu 1, the bar stays empty, but the builder still observes the set.
    if (barIndex < 0) return;
    const ZMenuList& list = menu_.Menus()[size_t(barIndex)];
    for (size_t i = 0; i < list.size(); ++i) {
        const ZMenuItemData& item = list[i];
        // Marker items get no bar entry.
        if (item.Has(kMenuMarker)) continue;
        const int sub = item.submenu ? menu_.FindMenuIndex(item.submenu) : -1;
        QAction* action = nullptr;
        if (sub >= 0) {
            QMenu* pullDown = bar_->addMenu(Utf8(item.MnemonicText()));
            // Keyed by the submenu's number, for PullDown.
            pullDowns_[item.submenu] = pullDown;
            WatchMenu(pullDown);
            BuildMenu(pullDown, sub, 1);
            action = pullDown->menuAction();
            action->setVisible(!item.Has(kMenuHidden));
            action->setEnabled(!item.Has(kMenuDisabled));
        } else if (!item.IsSeparator()) {
            action = bar_->addAction(Utf8(item.MnemonicText()));
            ZQtApplyMenuItem(action, item, pictures_);
            const uint16_t id = item.identifier;
            connect(action, &QAction::triggered, this, [this, id] { menu_.Choose(id); });
        }
        // Separators on the bar get neither an action nor an entry.
        if (action) actions_[{size_t(barIndex), i}] = action;
    }
}

ZQtMenuBuilder::~ZQtMenuBuilder() {
    menu_.SetObserver(nullptr);
}

void ZQtMenuBuilder::WatchMenu(QMenu* menu) {
    menus_.push_back(menu);
    // Each showing of a menu starts menu mode again.
    connect(menu, &QMenu::aboutToShow, this, [this] { menu_.BeginMenuMode(); });
    // Moving from one pull-down to the next hides one and shows the other: menu mode ends only
    // when, once events have settled, no menu is open any more.
    connect(menu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { EndIfClosed(); }); });
}

void ZQtMenuBuilder::EndIfClosed() {
    // Does nothing if menu mode has already ended.
    if (!menu_.InMenuMode()) return;
    for (QMenu* m : menus_) {
        if (m->isVisible()) return;
    }
    menu_.EndMenuMode(0);
    // Clears the help text, as promised by SetHelpCallback.
    if (help_) help_(std::string());
}

void ZQtMenuBuilder::BuildMenu(QMenu* target, int menuIndex, int depth) {
    const ZMenuList& list = menu_.Menus()[size_t(menuIndex)];
    // A run of radio items shares one group, and any other item ends the run: radio, radio, check,
    // radio gives two groups.
    QActionGroup* radioGroup = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        const ZMenuItemData& item = list[i];
        // Group markers are skipped before the group reset below, so they do not split a radio
        // run.
        if (item.Has(kMenuMarker) || item.Has(kMenuGroupBegin) || item.Has(kMenuGroupEnd)) continue;
        QAction* action = MakeItemAction(target, item, menuIndex, i, depth);
        if (!action) continue;
        // Neighbouring radio items share a group so that they are drawn with radio marks;
        // which one is marked stays the ZMenu's business.
        if (item.Has(kMenuRadioItem)) {
            if (!radioGroup) {
                radioGroup = new QActionGroup(target);
                // ExclusiveOptional lets no item at all be marked.
                radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            radioGroup->addAction(action);
            action->setChecked(item.Has(kMenuRadioChecked));
        } else {
            radioGroup = nullptr;
        }
        actions_[{size_t(menuIndex), i}] = action;
    }
}

QAction* ZQtMenuBuilder::MakeItemAction(QMenu* target, const ZMenuItemData& item, int menuIndex,
                                        size_t itemIndex, int depth) {
    (void)itemIndex;
    if (item.Has(kMenuCaption)) {
        QWidgetAction* caption = MakeCaption(target, item);
        target->addAction(caption);
        caption->setVisible(!item.Has(kMenuHidden));
        return caption;
    }
    if (item.IsSeparator()) {
        QAction* separator = target->addSeparator();
        separator->setVisible(!item.Has(kMenuHidden));
        return separator;
    }
    const int sub = item.submenu ? menu_.FindMenuIndex(item.submenu) : -1;
    // The self-check stops a menu from containing itself directly; longer cycles stop at the depth
    // limit.
    if (sub >= 0 && sub != menuIndex && depth < kMaxMenuDepth) {
        QMenu* child = target->addMenu(Utf8(item.MnemonicText()));
        WatchMenu(child);
        BuildMenu(child, sub, depth + 1);
        QAction* action = child->menuAction();
        action->setEnabled(!item.Has(kMenuDisabled));
        action->setVisible(!item.Has(kMenuHidden));
        return action;
    }
    // The text and state come from ZQtApplyMenuItem right after.
    QAction* action = target->addAction(QString());
    ZQtApplyMenuItem(action, item, pictures_);
    const uint16_t id = item.identifier;
    const std::string help = item.helpText;
    connect(action, &QAction::triggered, this, [this, action, id] {
        // Qt toggled the mark by itself; the menu set decides what is marked.
        size_t m = 0, n = 0;
        // Finds this action's key by a linear search and applies its record again, undoing Qt's
        // own toggle.
        for (const auto& [key, value] : actions_) {
            if (value == action) std::tie(m, n) = key;
        }
        if (m < menu_.Menus().size() && n < menu_.Menus()[m].size())
            ZQtApplyMenuItem(action, menu_.Menus()[m][n]);
        // The choice goes to the menu set, which hands it to the window.
        QPointer<ZQtMenuBuilder> self(this);
        menu_.Choose(id);
        if (self && help_) help_(std::string());
    });
    connect(action, &QAction::hovered, this, [this, action, id] {
        // The status tip holds the item's help text as last applied, so hovering shows the current
        // text.
        const std::string text = action->statusTip().toStdString();
        menu_.HoverItem(id, text);
        if (help_) help_(text);
    });
    return action;
}

void ZQtMenuBuilder::MenuItemChanged(size_t menuIndex, size_t itemIndex) {
    const auto it = actions_.find({menuIndex, itemIndex});
    // Items with no action, such as bar separators, are ignored.
    if (it == actions_.end() || menuIndex >= menu_.Menus().size()) return;
    const ZMenuItemData& item = menu_.Menus()[menuIndex][itemIndex];
    QAction* action = it->second;
    // Submenu actions take only their state and text; the full record would also set checkable
    // state, data and icon.
    if (action->menu()) {
        action->setEnabled(!item.Has(kMenuDisabled));
        action->setVisible(!item.Has(kMenuHidden));
        action->setText(Utf8(item.MnemonicText()));
        return;
    }
    ZQtApplyMenuItem(action, item, pictures_);
}

QToolButton* ZQtMenuBuilder::AddCloseButton(const QString& tooltip) {
    auto* button = new QToolButton(bar_);
    button->setIcon(bar_->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    connect(button, &QToolButton::clicked, this, [this] { menu_.PressCloseButton(); });
    // The button sits in the bar's top-right corner.
    bar_->setCornerWidget(button, Qt::TopRightCorner);
    return button;
}

QMenu* ZQtMenuBuilder::PullDown(uint16_t menuNumber) const {
    const auto it = pullDowns_.find(menuNumber);
    return it == pullDowns_.end() ? nullptr : it->second;
}

QAction* ZQtMenuBuilder::ActionFor(uint16_t identifier) const {
    for (const auto& [key, action] : actions_) {
        // Linear scan in map order (menu index, then item index), so the first matching item wins.
        const ZMenuItemData& item = menu_.Menus()[key.first][key.second];
        if (item.identifier == identifier && !item.Has(kMenuMarker)) return action;
    }
    return nullptr;
}

namespace {

// Fills a menu the way BuildMenu does, but without signal links, watching or action records; the
// marks shown are those of the items' records at build time.
void FillPopup(QMenu* target, const ZMenu& menu, int menuIndex, int depth, const ZQtPictureStore* pictures) {
    const ZMenuList& list = menu.Menus()[size_t(menuIndex)];
    QActionGroup* radioGroup = nullptr;
    for (const ZMenuItemData& item : list) {
        if (item.Has(kMenuMarker) || item.Has(kMenuGroupBegin) || item.Has(kMenuGroupEnd)) continue;
        if (item.Has(kMenuCaption)) {
            QWidgetAction* caption = MakeCaption(target, item);
            target->addAction(caption);
            caption->setVisible(!item.Has(kMenuHidden));
            continue;
        }
        if (item.IsSeparator()) {
            target->addSeparator()->setVisible(!item.Has(kMenuHidden));
            continue;
        }
        const int sub = item.submenu ? menu.FindMenuIndex(item.submenu) : -1;
        if (sub >= 0 && sub != menuIndex && depth < kMaxMenuDepth) {
            QMenu* child = target->addMenu(Utf8(item.MnemonicText()));
            FillPopup(child, menu, sub, depth + 1, pictures);
            child->menuAction()->setVisible(!item.Has(kMenuHidden));
            child->menuAction()->setEnabled(!item.Has(kMenuDisabled));
            continue;
        }
        QAction* action = target->addAction(QString());
        ZQtApplyMenuItem(action, item, pictures);
        if (item.Has(kMenuRadioItem)) {
            if (!radioGroup) {
                radioGroup = new QActionGroup(target);
                radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            radioGroup->addAction(action);
        } else {
            radioGroup = nullptr;
        }
    }
}

}  // namespace

QMenu* ZQtMenuBuilder::BuildPopup(const ZMenu& menu, uint16_t menuNumber, QWidget* parent,
                                  const ZQtPictureStore* pictures) {
    auto* popup = new QMenu(parent);
    const int index = menu.FindMenuIndex(menuNumber);
    // A menu number that is not found gives an empty menu.
    if (index >= 0) FillPopup(popup, menu, index, 1, pictures);
    return popup;
}

uint16_t ZQtMenuPopupRunner::RunPopup(const ZMenu& menu, uint16_t menuNumber, int x, int y) {
    QMenu* popup = ZQtMenuBuilder::BuildPopup(menu, menuNumber, widget_);
    // exec blocks until the menu closes; without a widget, the position is taken as screen
    // coordinates.
    QAction* chosen = popup->exec(widget_ ? widget_->mapToGlobal(QPoint(x, y)) : QPoint(x, y));
    // A dismissed menu returns 0.
    const uint16_t id = chosen ? uint16_t(chosen->data().toInt()) : 0;
    // Deleted here because the caller of BuildPopup owns the menu.
    delete popup;
    return id;
}
