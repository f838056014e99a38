/*
 * Turns a toolbar description into button records, places them, and applies state changes and
 * clicks. Parse appends buttons token by token, tracking the page counter and the "@<" restart
 * points, then calls Layout, which gives each button its rect from the button size, column count
 * and spacing style. SetState, Click and SetPage call Changed so the observer can repaint; Click
 * also hands the identifier to the command handler, or reports to the owner without one. Rects
 * change only in Layout, so after a size or column change Layout must run before HitTest sees the
 * new places.
 */
#include "uilang/ztoolbar.h"

#include <algorithm>

#include "lib/znotify.h"
#include "uilang/zuilex.h"

namespace {
// A button is never wider or taller than this; larger numbers in a description are clamped so that
// the layout's running positions cannot overflow.
constexpr int kMaxButtonSide = 1024;
}  // namespace

// Zero or negative sizes become 1 pixel; existing rects keep their old size until Layout runs.
void ZToolBar::SetButtonSize(int width, int height) {
    buttonWidth_ = std::clamp(width, 1, kMaxButtonSide);
    buttonHeight_ = std::clamp(height, 1, kMaxButtonSide);
}

// Size, columns, styles, owner, handler and observer are kept; Changed is not called.
void ZToolBar::Clear() {
    buttons_.clear();
    restarts_.clear();
    page_ = pageCount_ = parsePage_ = 1;
    lastClicked_ = 0;
}

// Fields of a token: 0 text, 1 identifier (or "-" for disabled), 2 width, 3 picture, 4 tooltip, 5
// kind. parsePage_ is not reset here, so a second Parse continues on the last page reached.
void ZToolBar::Parse(std::string_view description) {
    ZUiTokenReader reader(description);
    std::string_view token;
    while (reader.Next(token)) {
        const auto fields = ZUiFields(token);
        const std::string_view text = fields[0];
        // An empty first field, as from ";;", skips the token; "@>" ends parsing and the rest is
        // ignored.
        if (text.empty()) continue;
        if (text == "@>") break;
        if (text == "@<") {
            // Stores the index the next button will get; a trailing "@<" stores buttons_.size()
            // and so never matches a button.
            restarts_.push_back(buttons_.size());
            continue;
        }
        if (text == ">") {
            // pageCount_ keeps the highest page seen, also across several Parse calls.
            ++parsePage_;
            pageCount_ = std::max(pageCount_, parsePage_);
            continue;
        }

        ZToolButton button;
        button.label.assign(text);
        button.page = parsePage_;
        // "-" and "/" stay as the label; "/" gets divisor 2, so Layout halves both its width and
        // height.
        if (text == "-" || text == "/") {
            button.flags |= kToolSeparator;
            if (text == "/") button.divisor = 2;
        }
        if (fields.size() > 1) {
            // "-" disables and clears the label, leaving identifier 0; otherwise the low 16 bits
            // of the number.
            if (fields[1] == "-") {
                button.flags &= uint16_t(~kToolEnabled);
                button.label.clear();
            } else {
                button.identifier = ZUiId(fields[1]);
            }
        }
        if (fields.size() > 2 && !fields[2].empty()) {
            const int width = ZUiNumber(fields[2]);
            // Below 1, including a field that is not a number, means the toolbar's width; above
            // 1024 is capped.
            button.width = width < 1 ? 0 : std::min(width, kMaxButtonSide);
        }
        if (fields.size() > 3 && !fields[3].empty()) {
            button.flags |= kToolHasPicture;
            const auto values = ZUiList(fields[3]);
            // One value gives column 0 and that row; "3,2" gives column 5, row 2. Four or more
            // values set kToolHasPicture but leave column 0, row 0, sheet 1.
            if (values.size() == 1) {
                button.pictureColumn = 0;
                button.pictureRow = ZUiId(values[0]);
            } else if (values.size() <= 3) {
                // The picture sits in an odd cell; its mask is the cell to its right.
                // Unsigned arithmetic: any number wraps into the 16-bit column instead of overflowing.
                button.pictureColumn = uint16_t(2u * uint32_t(ZUiNumber(values[0])) - 1u);
                button.pictureRow = ZUiId(values[1]);
                if (values.size() == 3) button.pictureSheet = ZUiId(values[2]);
            }
        }
        if (fields.size() > 4) button.tooltip.assign(fields[4]);
        if (fields.size() > 5 && !fields[5].empty()) {
            const std::string_view kind = fields[5];
            // Only the first letter counts: "p" makes a plain separator (so it never reacts), "t"
            // a toggle, "g3" radio group 3, "g!3" the locked form; other letters add nothing.
            if (kind[0] == 'p') {
                button.flags |= kToolPlain | kToolSeparator;
            } else if (kind[0] == 't') {
                button.flags |= kToolToggle;
            } else if (kind[0] == 'g') {
                button.flags |= kToolRadio;
                std::string_view number = kind.substr(1);
                if (!number.empty() && number[0] == '!') {
                    button.flags |= kToolRadioLocked;
                    number.remove_prefix(1);
                }
                button.group = ZUiId(number);
            }
        }
        buttons_.push_back(std::move(button));
    }
    // Lays out every button, including those from earlier Parse calls.
    Layout();
}

void ZToolBar::Layout() {
    // With size 28, no columns and no spacing style, buttons start at x 1, 31, 61. Pages share one
    // running position: page 2 continues where page 1 ended unless an "@<" restarts it.
    int x = 1, y = 0, inRow = 0;
    size_t nextRestart = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // restarts_ is ascending because indexes are pushed as buttons grow, so passed entries can
        // be skipped for good.
        while (nextRestart < restarts_.size() && restarts_[nextRestart] <= i) {
            if (restarts_[nextRestart] == i) x = 1, y = 0, inRow = 0;
            ++nextRestart;
        }
        ZToolButton& b = buttons_[i];
        if (columns_ > 0 && inRow == columns_) {
            x = 1;
            y += buttonHeight_;
            inRow = 0;
        }
        // With the spacing style the gap before the fifth, ninth, ... button of a row is 7 instead
        // of 2.
        if (inRow > 0) x += (spacingStyle_ && inRow % 4 == 0) ? 7 : 2;
        const int width = (b.width > 0 ? b.width : buttonWidth_) / b.divisor;
        const int height = buttonHeight_ / b.divisor;
        // A width of 1 halved gives 0: the rect is kept at 1 pixel, but x advances by 0.
        b.rect = ZRect::FromSize(x, y, std::max(width, 1), std::max(height, 1));
        x += width;
        ++inRow;
    }
}

// First match wins; identifier 0 finds the first button without one, such as a separator.
int ZToolBar::FindButton(uint16_t identifier) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].identifier == identifier) return int(i);
    }
    return -1;
}

int ZToolBar::ExtentWidth() const {
    int right = 0;
    for (const ZToolButton& b : buttons_) {
        if (b.page == page_ && b.Has(kToolVisible)) right = std::max(right, b.rect.right + 1);
    }
    // 1 when no visible button is on the current page.
    return right + 1;
}

int ZToolBar::ExtentHeight() const {
    int bottom = 0;
    for (const ZToolButton& b : buttons_) {
        if (b.page == page_ && b.Has(kToolVisible)) bottom = std::max(bottom, b.rect.bottom + 1);
    }
    // Never below the button height, even with nothing visible.
    return std::max(bottom, buttonHeight_);
}

void ZToolBar::SetPage(uint16_t page) {
    // Page 0, pages past the count and the current page are ignored without notifying.
    if (page < 1 || page > pageCount_ || page == page_) return;
    page_ = page;
    Changed();
}

void ZToolBar::ReleaseGroup(uint16_t group, size_t except) {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        ZToolButton& b = buttons_[i];
        // Also releases locked radios and buttons on other pages.
        if (i != except && b.Has(kToolRadio) && b.group == group) b.state = 0;
    }
}

bool ZToolBar::SetState(int op, uint16_t identifier, int value, std::string_view text) {
    const int index = FindButton(identifier);
    // False only for an unknown identifier; an unknown op returns true with no change and no
    // notification.
    if (index < 0) return false;
    ZToolButton& b = buttons_[size_t(index)];
    switch (op) {
        case kToolOpCheck:
            // With the release style off, several buttons of one group can be checked at once.
            if (radioRelease_ && b.Has(kToolRadio) && value != 0) ReleaseGroup(b.group, size_t(index));
            b.state = uint8_t(value & 7);
            break;
        case kToolOpLabel:
            b.label.assign(text);
            break;
        case kToolOpEnable:
            // Enable and Show do not relayout; a hidden button keeps its rect.
            b.flags = value ? uint16_t(b.flags | kToolEnabled) : uint16_t(b.flags & ~kToolEnabled);
            break;
        case kToolOpShow:
            b.flags = value ? uint16_t(b.flags | kToolVisible) : uint16_t(b.flags & ~kToolVisible);
            break;
        default:
            return true;
    }
    Changed();
    return true;
}

int ZToolBar::QueryState(int op, uint16_t identifier, std::string* textOut) const {
    const int index = FindButton(identifier);
    if (index < 0) return -1;
    const ZToolButton& b = buttons_[size_t(index)];
    switch (op) {
        case kToolOpCheck:
            return b.state;
        case kToolOpLabel:
            if (textOut) *textOut = b.label;
            return 1;
        case kToolOpEnable:
            return b.Has(kToolEnabled) ? 1 : 0;
        case kToolOpShow:
            return b.Has(kToolVisible) ? 1 : 0;
        default:
            return 0;
    }
}

bool ZToolBar::Click(size_t index) {
    // Rejects indexes out of range, buttons that do not react and buttons off the current page.
    if (index >= buttons_.size() || !buttons_[index].Reacts() || buttons_[index].page != page_) return false;
    ZToolButton& b = buttons_[index];
    if (b.Has(kToolToggle)) {
        // A state of 2..7 set through SetState becomes 0 here.
        b.state = b.state ? 0 : 1;
    } else if (b.Has(kToolRadio)) {
        // Click releases the group whatever the release style.
        ReleaseGroup(b.group, index);
        b.state = 1;
    }
    lastClicked_ = b.identifier;
    // The observer sees the new state before the command runs; `b` must not be used after the
    // handler, which may rebuild buttons_.
    Changed();
    if (commandHandler_) {
        // The command may rebuild the toolbars (and so replace the handler): a copy runs.
        const std::function<void(uint16_t)> handler = commandHandler_;
        handler(lastClicked_);
    } else if (owner_) {
        owner_->OnChildNotify(controlId_, kToolNotifyClicked);
    }
    return true;
}

int ZToolBar::HitTest(int x, int y) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ZToolButton& b = buttons_[i];
        // Disabled buttons and separators are still hit, so callers check Reacts, as Click does.
        if (b.page == page_ && b.Has(kToolVisible) && b.rect.Contains(x, y)) return int(i);
    }
    return -1;
}

void ZToolBar::Changed() {
    if (observer_) observer_->ToolButtonsChanged();
}
