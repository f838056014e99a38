#pragma once
// ZMenu: a numbered set of menus read from a one-line menu description (the menu bar with its
// pull-downs, or a set of pop-up menus). Items are addressed by command identifier afterwards;
// the platform side builds real menus from the records and is told when an item changes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "uilang/zuilex.h"

class ZNotifyTarget;

// Item flags.
enum ZMenuItemFlag : uint32_t {
    kMenuNotSelectable = 0x0001,
    kMenuDisabled = 0x0002,
    kMenuHidden = 0x0004,
    kMenuChecked = 0x0008,
    kMenuCheckItem = 0x0010,
    kMenuRadioChecked = 0x0020,
    kMenuRadioItem = 0x0040,
    kMenuCaption = 0x0080,
    kMenuGroupBegin = 0x0100,
    kMenuGroupEnd = 0x0200,
    kMenuHasPicture = 0x0400,
    kMenuRightEdge = 0x0800,
    kMenuKeep = 0x1000,    // "!close": stored, no behaviour attached
    kMenuMarker = 0x8000,  // a "@<" header or a ">" end marker
};

// Separator styles.
enum ZMenuSeparatorStyle : uint16_t { kMenuSeparatorFull = 0, kMenuSeparatorFromText = 1 };

// State operations of SetState / QueryState.
enum ZMenuOp : int {
    kMenuOpEnable = 1,
    kMenuOpCheck = 2,
    kMenuOpShow = 3,
    kMenuOpRadioCheck = 4,
    kMenuOpText = 10,
    kMenuOpHelp = 11,
    kMenuOpTextMnemonic = 12,
};

// Notifications of the menu bar to its parent (control identifier kMenuBarControlId).
constexpr uint16_t kMenuBarControlId = 21002;
constexpr uint16_t kMenuNotifyEnd = 410;    // menu mode ended; ChosenId() holds the choice
constexpr uint16_t kMenuNotifyHover = 411;  // the pointer moved onto an item; HoverId()
constexpr uint16_t kMenuNotifyStart = 412;  // menu mode starts
constexpr uint16_t kMenuNotifyCloseButton = 413;

// Drawn heights: separators 8 pixels, ordinary items the standard height.
constexpr int kMenuSeparatorHeight = 8;
constexpr int kMenuItemHeight = 20;

struct ZMenuItemData {
    int height = kMenuItemHeight;
    int width = 0;
    uint32_t flags = 0;
    uint16_t identifier = 0;  // command identifier; for a "@<" header the menu number
    uint16_t submenu = 0;     // number of the menu this item opens, 0 for none
    uint16_t separatorStyle = kMenuSeparatorFull;
    char32_t mnemonic = 0;                   // the character after "&", 0 if none
    std::string text;                        // "&" removed
    size_t underlineAt = std::string::npos;  // byte offset of the underlined mnemonic
    std::string accelText;                   // after the first "|": shortcut or caption
    std::string helpText;
    uint16_t pictureColumn = 0, pictureRow = 0, pictureSheet = 1;

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    bool IsSeparator() const {
        return Has(kMenuNotSelectable) && !Has(kMenuCaption | kMenuGroupBegin | kMenuGroupEnd);
    }
    // Items a user can move to and choose: not markers, not separators or captions, enabled,
    // visible.
    bool IsChoosable() const {
        return (flags & (kMenuMarker | kMenuNotSelectable | kMenuDisabled | kMenuHidden)) == 0;
    }
    // The text with "&" before the mnemonic (and "&&" for a literal "&"), the form the platform
    // menus take.
    std::string MnemonicText() const;
};

// One menu: its "@<" header first, then its items in order.
using ZMenuList = std::vector<ZMenuItemData>;

// Opens a pop-up menu on the platform; answers the chosen identifier or 0.
class ZMenuPopupRunner {
public:
    virtual ~ZMenuPopupRunner() = default;
    virtual uint16_t RunPopup(const class ZMenu& menu, uint16_t menuNumber, int x, int y) = 0;
};

// Told when an item's state or text changed, so that a platform menu can follow.
class ZMenuObserver {
public:
    virtual ~ZMenuObserver() = default;
    virtual void MenuItemChanged(size_t menuIndex, size_t itemIndex) = 0;
};

class ZMenu {
public:
    ZMenu() = default;

    // Sets the measurer for item widths (the default measurer when never set).
    void SetTextMeasure(ZUiTextMeasure* measure) { measure_ = measure; }
    // Reads the description; menus read earlier stay, the new ones are appended. Never fails:
    // a malformed text simply ends the reading, keeping what was read.
    void Parse(std::string_view description);
    void Clear() { menus_.clear(); }

    // The menus in their order; FindMenu looks a menu up by its number (not its position).
    const std::vector<ZMenuList>& Menus() const { return menus_; }
    const ZMenuList* FindMenu(uint16_t number) const;
    int FindMenuIndex(uint16_t number) const;
    // The first item with the identifier in the menu and the menus reachable from it.
    const ZMenuItemData* FindItem(uint16_t menuNumber, uint16_t identifier) const;

    // Changes the first item with the identifier (see ZMenuOp); false when none has it.
    bool SetState(uint16_t menuNumber, int op, uint16_t identifier, bool value = true,
                  std::string_view text = {});
    // 1 or 0 for the flag operations; 1 with `textOut` filled for 10 and 11; -1 when no item has
    // the identifier.
    int QueryState(uint16_t menuNumber, int op, uint16_t identifier, std::string* textOut = nullptr) const;
    // Convenience forms on the menu bar (menu 1).
    bool Enable(uint16_t identifier, bool on) { return SetState(1, kMenuOpEnable, identifier, on); }
    bool Check(uint16_t identifier, bool on) { return SetState(1, kMenuOpCheck, identifier, on); }
    bool IsChecked(uint16_t identifier) const { return QueryState(1, kMenuOpCheck, identifier) == 1; }
    bool IsDisabled(uint16_t identifier) const { return QueryState(1, kMenuOpEnable, identifier) == 1; }

    // --- menu mode and reports -----------------------------------------------------------------
    // The window the menu reports to, with the control identifier it reports under.
    void SetOwner(ZNotifyTarget* owner, uint16_t controlId = kMenuBarControlId) {
        owner_ = owner;
        controlId_ = controlId;
    }
    uint16_t ControlId() const { return controlId_; }
    // The performer of chosen commands (the window): Choose hands it the identifier directly.
    void SetCommandHandler(std::function<void(uint16_t identifier)> handler) { commandHandler_ = std::move(handler); }
    void SetPopupRunner(ZMenuPopupRunner* runner) { popupRunner_ = runner; }
    void SetObserver(ZMenuObserver* observer) { observer_ = observer; }

    // Called by the platform menus: menu mode starts (412), the pointer rests on an item (411),
    // menu mode ends with a choice or 0 (410), the close button was pressed (413).
    void BeginMenuMode();
    void HoverItem(uint16_t identifier, std::string_view helpText);
    void EndMenuMode(uint16_t chosen);
    void PressCloseButton();
    // The user chose an item (called by the platform menus). With a command handler the
    // identifier goes to it, and menu mode then ends with the end report (410) so that the owner
    // puts its status text back; without one, menu mode ends with the choice (ChosenId()).
    void Choose(uint16_t identifier);
    bool InMenuMode() const { return inMenuMode_; }
    uint16_t ChosenId() const { return chosen_; }
    uint16_t HoverId() const { return hoverId_; }
    const std::string& HoverHelp() const { return hoverHelp_; }

    // Shows a pop-up menu of this set and answers the chosen identifier or 0 (also when no
    // platform runner is set or the menu does not exist).
    uint16_t ShowPopup(uint16_t menuNumber, int x, int y);

    // --- keyboard rules of an open pull-down ----------------------------------------------------
    // The next choosable item after `from` in the direction (+1 down, -1 up), wrapping; -1 when
    // the menu has none. `from` may be -1 (nothing highlighted yet).
    static int NextChoosable(const ZMenuList& menu, int from, int direction);
    // The first choosable item whose mnemonic equals the character, without regard to case.
    static int FindMnemonic(const ZMenuList& menu, char32_t c);
    // The neighbouring visible menu-bar item (wrapping) of the bar item at `barIndex`.
    int NeighbourBarItem(int barIndex, int direction) const;

    // Menu bar layout: left edges of the bar's items for a bar `barWidth` wide, -1 for hidden
    // items and markers; right-edge items are stacked against the right edge.
    std::vector<int> LayoutMenuBar(int barWidth, int itemPadding = 12) const;

private:
    ZMenuItemData* FindItemMutable(uint16_t menuNumber, uint16_t identifier, size_t* menuIndex,
                                   size_t* itemIndex);
    void Notify(uint16_t code);

    std::vector<ZMenuList> menus_;
    ZUiTextMeasure* measure_ = nullptr;
    ZNotifyTarget* owner_ = nullptr;
    uint16_t controlId_ = kMenuBarControlId;
    ZMenuPopupRunner* popupRunner_ = nullptr;
    ZMenuObserver* observer_ = nullptr;
    std::function<void(uint16_t)> commandHandler_;
    bool inMenuMode_ = false;
    uint16_t chosen_ = 0;
    uint16_t hoverId_ = 0;
    std::string hoverHelp_;
};

// Splits off the mnemonic: removes the first "&" and records the character after it.
void ZMenuApplyMnemonic(std::string_view raw, ZMenuItemData& item);
