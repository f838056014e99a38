/*
 * Reads one-line menu descriptions into a list of menus. Each menu starts with a "@<" header item,
 * whose identifier is the menu's number, followed by its items. A token gives the text and the
 * identifier, then up to seven more fields; each of these is either a "!" flag word or the next
 * positional field (submenu, help text, picture). After parsing, callers address items by command
 * identifier. The lookup runs depth-first from one menu through the submenu numbers, and each
 * change is passed on to the observer. The menu-mode calls record the choice and the hover state
 * and report them to the owner.
 */
#include "uilang/zmenu.h"

#include <algorithm>

#include "lib/znotify.h"

namespace {

// Pairs an exact word with the bits it ORs into an item; "!chk" and "!chk1" set the same bits, and
// so do "!rchk" and "!rchk1".
struct FlagWord {
    std::string_view word;
    uint32_t flags;
};

// "!" words that set flags; any other field fills the next position.
constexpr FlagWord kFlagWords[] = {
    {"!uv", kMenuHidden},
    {"!dis", kMenuDisabled},
    {"!chk", kMenuChecked | kMenuCheckItem},
    {"!chk1", kMenuChecked | kMenuCheckItem},
    {"!chk0", kMenuCheckItem},
    {"!rchk", kMenuRadioChecked | kMenuRadioItem},
    {"!rchk1", kMenuRadioChecked | kMenuRadioItem},
    {"!rchk0", kMenuRadioItem},
    {"!R", kMenuRightEdge},
    {"!close", kMenuKeep},
};

// The match is exact and case-sensitive, so a "!" word that is not in the table returns false, and
// Parse then treats it as a positional field.
bool FlagOfWord(std::string_view field, uint32_t& flags) {
    for (const FlagWord& w : kFlagWords) {
        if (w.word == field) {
            flags = w.flags;
            return true;
        }
    }
    return false;
}

// One value sets only the row and leaves the column at 0. Two values set the column and the row,
// and a third sets the sheet, which otherwise keeps its default of 1. For example, the values 2,
// 5, 4 give column 2, row 5, sheet 4.
void ApplyPicture(std::string_view field, ZMenuItemData& item) {
    item.flags |= kMenuHasPicture;
    const auto values = ZUiList(field);
    if (values.size() == 1) {
        item.pictureColumn = 0;
        item.pictureRow = ZUiId(values[0]);
    } else {
        item.pictureColumn = ZUiId(values[0]);
        item.pictureRow = ZUiId(values[1]);
        if (values.size() >= 3) item.pictureSheet = ZUiId(values[2]);
    }
}

// Sets flag bits on (set) or off.
bool ChangeFlag(ZMenuItemData& item, uint32_t flag, bool set) {
    // Reports whether any bit actually changed; SetState ignores this and tells its observer
    // either way.
    const uint32_t before = item.flags;
    item.flags = set ? (item.flags | flag) : (item.flags & ~flag);
    return before != item.flags;
}

}  // namespace

// Rebuilds the platform form of the text: every literal "&" is doubled, and an "&" goes before the
// byte at underlineAt. For example, "Save & Exit" with underlineAt 0 gives "&Save && Exit".
std::string ZMenuItemData::MnemonicText() const {
    std::string out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == underlineAt) out += '&';
        if (text[i] == '&') out += '&';
        out += text[i];
    }
    return out;
}

void ZMenuApplyMnemonic(std::string_view rawView, ZMenuItemData& item) {
    // The text may view the item's own text (a caller passing an item's text back): copy first.
    const std::string raw(rawView);
    // The old mnemonic is cleared first, so a text without "&" leaves the item with none.
    item.mnemonic = 0;
    item.underlineAt = std::string::npos;
    const size_t amp = raw.find('&');
    if (amp == std::string::npos) {
        item.text = raw;
        return;
    }
    // Only the first "&" is removed; any later one stays as literal text. For example, "&File"
    // gives "File" with mnemonic 'F' at offset 0.
    item.text = raw.substr(0, amp) + raw.substr(amp + 1);
    // An "&" at the very end ("Save&") leaves nothing to underline, so no mnemonic is set.
    if (amp < item.text.size()) {
        item.mnemonic = ZUiUtf8CharAt(item.text, amp);
        item.underlineAt = amp;
    }
}

void ZMenu::Parse(std::string_view description) {
    ZUiTextMeasure& measure = measure_ ? *measure_ : ZUiDefaultTextMeasure();
    // Menus from this call start at this index; the check below uses it to stop on tokens that
    // come before this description's first header.
    const size_t firstNew = menus_.size();
    ZUiTokenReader reader(description);
    std::string_view token;
    while (reader.Next(token)) {
        const auto fields = ZUiFields(token);
        std::string_view text = fields[0];
        const std::string_view idField = fields.size() > 1 ? fields[1] : std::string_view("0");
        // An empty text or "@>" ends the whole description; the menus and items read so far stay.
        if (text.empty() || text == "@>") return;

        ZMenuItemData item;
        item.identifier = ZUiId(idField);
        bool header = false;
        // "-" is a full-width separator 8 wide, and "/" is a separator drawn from the text
        // position, 7 wide.
        if (text == "-" || text == "/") {
            item.height = kMenuSeparatorHeight;
            item.width = text == "-" ? 8 : 7;
            item.separatorStyle = text == "-" ? kMenuSeparatorFull : kMenuSeparatorFromText;
            item.flags = kMenuNotSelectable;
            item.text.assign(text);
        } else if (text == "@<") {
            item.flags = kMenuMarker | kMenuHidden;
            item.text.assign(text);
            header = true;
        } else if (text == ">") {
            item.flags = kMenuMarker | kMenuHidden;
            item.text.assign(text);
        } else {
            // Everything after the first "|" goes to accelText. For a "$" caption this is the
            // caption text, and it is what gets measured below.
            const size_t bar = text.find('|');
            if (bar != std::string_view::npos) {
                item.accelText.assign(text.substr(bar + 1));
                text = text.substr(0, bar);
            }
            if (text == "{") {
                item.flags |= kMenuGroupBegin | kMenuNotSelectable;
            } else if (text == "}") {
                item.flags |= kMenuGroupEnd | kMenuNotSelectable;
            } else if (text == "$") {
                item.flags |= kMenuCaption | kMenuNotSelectable;
            }
            ZMenuApplyMnemonic(text, item);
            // A group end gets a fixed 2 by 2 size instead of a measured text width.
            if (text == "}") {
                item.height = 2;
                item.width = 2;
            } else {
                item.width = measure.TextWidth(item.Has(kMenuCaption) ? item.accelText : item.text,
                                               ZUiFontRole::kMenu);
            }
        }

        // A token before the first "@<" of this description belongs to no menu.
        if (header) {
            menus_.emplace_back();
        } else if (menus_.size() == firstNew) {
            // Parsing stops entirely here, not just for this token, when no header has been read
            // yet in this call.
            return;
        }

        // Field 2 up to field 8 are looked at; later fields are ignored. Flag words are ORed onto
        // any flags the text already set, and they do not use up a position. Positions beyond the
        // third are ignored. For example, the fields "!dis", "7", "Opens a file" give a disabled
        // item that opens menu 7, with that help text.
        int position = 0;
        for (size_t f = 2; f < fields.size() && f < 9; ++f) {
            uint32_t flag = 0;
            if (FlagOfWord(fields[f], flag)) {
                item.flags |= flag;
                continue;
            }
            ++position;
            if (position == 1)
                item.submenu = ZUiId(fields[f]);
            else if (position == 2)
                item.helpText.assign(fields[f]);
            else if (position == 3)
                ApplyPicture(fields[f], item);
        }
        // The item always joins the newest menu, which the header check above guarantees exists.
        menus_.back().push_back(std::move(item));
    }
}

// This is a linear search by header identifier. When two parsed descriptions reuse a number, the
// earlier menu wins.
int ZMenu::FindMenuIndex(uint16_t number) const {
    for (size_t i = 0; i < menus_.size(); ++i) {
        if (!menus_[i].empty() && menus_[i][0].identifier == number) return int(i);
    }
    return -1;
}

const ZMenuList* ZMenu::FindMenu(uint16_t number) const {
    const int index = FindMenuIndex(number);
    // The pointer points into menus_ and becomes invalid after a later Parse or Clear.
    return index < 0 ? nullptr : &menus_[size_t(index)];
}

ZMenuItemData* ZMenu::FindItemMutable(uint16_t menuNumber, uint16_t identifier, size_t* menuIndexOut,
                                      size_t* itemIndexOut) {
    // Depth-first through the submenu numbers; every menu is visited once, so a description whose
    // submenus refer back to each other cannot loop.
    std::vector<bool> visited(menus_.size(), false);
    std::vector<int> pending;
    const int start = FindMenuIndex(menuNumber);
    if (start < 0) return nullptr;
    pending.push_back(start);
    while (!pending.empty()) {
        const int menuIndex = pending.back();
        pending.pop_back();
        // A menu can be pushed twice before it is visited, so the second pop is skipped here.
        if (visited[size_t(menuIndex)]) continue;
        visited[size_t(menuIndex)] = true;
        ZMenuList& menu = menus_[size_t(menuIndex)];
        std::vector<int> children;
        for (size_t i = 0; i < menu.size(); ++i) {
            ZMenuItemData& item = menu[i];
            // Markers are skipped, so a header's menu number never matches as a command
            // identifier.
            if (item.Has(kMenuMarker)) continue;
            if (item.identifier == identifier) {
                if (menuIndexOut) *menuIndexOut = size_t(menuIndex);
                if (itemIndexOut) *itemIndexOut = i;
                return &item;
            }
            if (item.submenu != 0) {
                const int child = FindMenuIndex(item.submenu);
                if (child >= 0 && !visited[size_t(child)]) children.push_back(child);
            }
        }
        // Submenus are searched in item order after the menu's own items.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return nullptr;
}

const ZMenuItemData* ZMenu::FindItem(uint16_t menuNumber, uint16_t identifier) const {
    // The cast is used only to share the search; the item comes back as const.
    return const_cast<ZMenu*>(this)->FindItemMutable(menuNumber, identifier, nullptr, nullptr);
}

bool ZMenu::SetState(uint16_t menuNumber, int op, uint16_t identifier, bool value,
                     std::string_view textView) {
    // The copy has to be made before the item is changed, since the view may point into that same
    // item.
    const std::string text(textView);  // may view an item's own text
    size_t menuIndex = 0, itemIndex = 0;
    ZMenuItemData* item = FindItemMutable(menuNumber, identifier, &menuIndex, &itemIndex);
    if (!item) return false;
    // For Enable and Show, a true value clears the Disabled or Hidden bit. An unknown op changes
    // nothing but still returns true and notifies the observer.
    switch (op) {
        case kMenuOpEnable:
            ChangeFlag(*item, kMenuDisabled, !value);
            break;
        case kMenuOpCheck:
            ChangeFlag(*item, kMenuChecked, value);
            break;
        case kMenuOpShow:
            ChangeFlag(*item, kMenuHidden, !value);
            break;
        case kMenuOpRadioCheck:
            ChangeFlag(*item, kMenuRadioChecked, value);
            break;
        // A plain text keeps any "&" literally and drops the mnemonic, unlike kMenuOpTextMnemonic.
        case kMenuOpText:
            item->text.assign(text);
            item->mnemonic = 0;
            item->underlineAt = std::string::npos;
            break;
        case kMenuOpHelp:
            item->helpText.assign(text);
            break;
        case kMenuOpTextMnemonic:
            ZMenuApplyMnemonic(text, *item);
            break;
        default:
            break;
    }
    if (op == kMenuOpText || op == kMenuOpTextMnemonic) {
        ZUiTextMeasure& measure = measure_ ? *measure_ : ZUiDefaultTextMeasure();
        item->width = measure.TextWidth(item->text, ZUiFontRole::kMenu);
    }
    // The observer is told even when the new state equals the old one.
    if (observer_) observer_->MenuItemChanged(menuIndex, itemIndex);
    return true;
}

int ZMenu::QueryState(uint16_t menuNumber, int op, uint16_t identifier, std::string* textOut) const {
    const ZMenuItemData* item = FindItem(menuNumber, identifier);
    if (!item) return -1;
    // Enable answers 1 when the item is disabled (IsDisabled relies on this), while Show answers 1
    // when it is visible. Unknown ops, including kMenuOpTextMnemonic, answer 0.
    switch (op) {
        case kMenuOpEnable:
            return item->Has(kMenuDisabled) ? 1 : 0;
        case kMenuOpCheck:
            return item->Has(kMenuChecked) ? 1 : 0;
        case kMenuOpShow:
            return item->Has(kMenuHidden) ? 0 : 1;
        case kMenuOpRadioCheck:
            return item->Has(kMenuRadioChecked) ? 1 : 0;
        case kMenuOpText:
            if (textOut) *textOut = item->text;
            return 1;
        case kMenuOpHelp:
            if (textOut) *textOut = item->helpText;
            return 1;
        default:
            return 0;
    }
}

void ZMenu::Notify(uint16_t code) {
    if (owner_) owner_->OnChildNotify(controlId_, code);
}

void ZMenu::BeginMenuMode() {
    // A repeated call neither resets chosen_ nor sends a second start report.
    if (inMenuMode_) return;
    inMenuMode_ = true;
    chosen_ = 0;
    Notify(kMenuNotifyStart);
}

void ZMenu::HoverItem(uint16_t identifier, std::string_view helpText) {
    // The hover is recorded and reported whether or not menu mode is on.
    hoverId_ = identifier;
    hoverHelp_.assign(helpText);
    Notify(kMenuNotifyHover);
}

void ZMenu::EndMenuMode(uint16_t chosen) {
    if (!inMenuMode_) return;
    // The state is reset before the end report, so an owner reading ChosenId and HoverId during
    // the report sees the choice and no hover.
    inMenuMode_ = false;
    chosen_ = chosen;
    hoverId_ = 0;
    hoverHelp_.clear();
    Notify(kMenuNotifyEnd);
}

void ZMenu::Choose(uint16_t identifier) {
    // The start report is sent first, but only if menu mode was not already on.
    BeginMenuMode();
    if (!commandHandler_) {
        EndMenuMode(identifier);
        return;
    }
    // The menu is closed before the command runs (its dialogs are not part of menu mode).
    inMenuMode_ = false;
    chosen_ = identifier;
    hoverId_ = 0;
    hoverHelp_.clear();
    // The handler may replace it (a command that rebuilds the menus); a copy runs.
    const std::function<void(uint16_t)> handler = commandHandler_;
    handler(identifier);
    Notify(kMenuNotifyEnd);
}

void ZMenu::PressCloseButton() {
    Notify(kMenuNotifyCloseButton);
}

uint16_t ZMenu::ShowPopup(uint16_t menuNumber, int x, int y) {
    if (!popupRunner_ || !FindMenu(menuNumber)) return 0;
    // chosen_ also records the result of a pop-up, so ChosenId() reflects the most recent one.
    chosen_ = popupRunner_->RunPopup(*this, menuNumber, x, y);
    return chosen_;
}

int ZMenu::NextChoosable(const ZMenuList& menu, int from, int direction) {
    const int count = int(menu.size());
    if (count == 0 || direction == 0) return -1;
    // With nothing highlighted, the search starts just before the first item when moving down, or
    // just after the last when moving up.
    int index = from < 0 ? (direction > 0 ? -1 : count) : from;
    for (int step = 0; step < count; ++step) {
        // Adding count before the second modulo makes negative steps wrap. For example, with 5
        // items, from 0 and direction -1, the result is (-1 % 5 + 5) % 5 = 4. After count steps
        // the search is back at `from`, so `from` is answered only when it is the sole choosable
        // item.
        index = ((index + direction) % count + count) % count;
        if (menu[size_t(index)].IsChoosable()) return index;
    }
    return -1;
}

int ZMenu::FindMnemonic(const ZMenuList& menu, char32_t c) {
    const char32_t folded = ZUiFoldCase(c);
    for (size_t i = 0; i < menu.size(); ++i) {
        // When two items share a mnemonic, the earlier one always wins.
        if (menu[i].IsChoosable() && menu[i].mnemonic != 0 && ZUiFoldCase(menu[i].mnemonic) == folded)
            return int(i);
    }
    return -1;
}

int ZMenu::NeighbourBarItem(int barIndex, int direction) const {
    // The bar is menu 1; its header at index 0 is a marker and is never choosable.
    const ZMenuList* bar = FindMenu(1);
    if (!bar) return -1;
    return NextChoosable(*bar, barIndex, direction);
}

std::vector<int> ZMenu::LayoutMenuBar(int barWidth, int itemPadding) const {
    std::vector<int> lefts;
    const ZMenuList* bar = FindMenu(1);
    if (!bar) return lefts;
    lefts.assign(bar->size(), -1);
    int x = 0;
    for (size_t i = 0; i < bar->size(); ++i) {
        const ZMenuItemData& item = (*bar)[i];
        // First pass: items without the right-edge flag are placed left to right from 0, each
        // taking its width plus the padding.
        if (item.Has(kMenuMarker) || item.Has(kMenuHidden) || item.Has(kMenuRightEdge)) continue;
        lefts[i] = x;
        x += item.width + itemPadding;
    }
    int right = barWidth;
    // Second pass: right-edge items are placed from the last to the first, so the last ends up
    // rightmost. For example, with barWidth 600, padding 12 and widths 40 then 60, the 60-wide
    // item goes at 528 and the 40-wide one at 476.
    for (size_t i = bar->size(); i-- > 0;) {
        const ZMenuItemData& item = (*bar)[i];
        if (item.Has(kMenuMarker) || item.Has(kMenuHidden) || !item.Has(kMenuRightEdge)) continue;
        right -= item.width + itemPadding;
        // A bar too narrow for them clamps them at 0.
        lefts[i] = std::max(right, 0);
    }
    return lefts;
}
