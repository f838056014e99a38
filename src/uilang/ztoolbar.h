#pragma once
// ZToolBar: a row (or grid) of buttons read from a one-line toolbar description. The plain part
// keeps the button records, lays them out, applies clicks with the toggle and radio rules and
// reports the pressed button's command identifier to the owner; a platform widget draws them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/zrect.h"

class ZNotifyTarget;

enum ZToolButtonFlag : uint16_t {
    kToolRadioLocked = 0x0001,  // radio button that cannot be released
    kToolVisible = 0x0008,
    kToolEnabled = 0x0010,
    kToolHasPicture = 0x0020,
    kToolSeparator = 0x0040,
    kToolToggle = 0x0100,
    kToolRadio = 0x0200,
    kToolPlain = 0x0400,
};

enum ZToolOp : int { kToolOpCheck = 1, kToolOpLabel = 2, kToolOpEnable = 3, kToolOpShow = 4 };

// Picture sheets: equal cells of 24 x 24 pixels, each after a 1-pixel grid line. A picture's
// transparency mask is the cell to its right, so pictures sit in odd columns.
constexpr int kToolPictureSize = 24;
constexpr int kToolPictureMargin = 1;
constexpr int kToolPicturePitch = kToolPictureSize + kToolPictureMargin;
// The cell of column c (1-based; 0 counts as 1) and row r (1-based; 0 counts as 1).
inline ZRect ZToolPictureCell(int column, int row) {
    const int c = column < 1 ? 1 : column;
    const int r = row < 1 ? 1 : row;
    return ZRect::FromSize(kToolPictureMargin + (c - 1) * kToolPicturePitch,
                           kToolPictureMargin + (r - 1) * kToolPicturePitch, kToolPictureSize,
                           kToolPictureSize);
}

// The report code of a click to an owner without a command handler (it reads the identifier
// from LastClicked()).
constexpr uint16_t kToolNotifyClicked = 1;

struct ZToolButton {
    uint16_t identifier = 0;
    std::string label;
    std::string tooltip;
    uint8_t state = 0;  // 0 up, 1 checked (3 bits)
    uint16_t flags = kToolVisible | kToolEnabled;
    uint16_t group = 0;
    uint16_t page = 1;
    uint16_t pictureColumn = 0, pictureRow = 0, pictureSheet = 1;
    int width = 0;    // own width from the description, 0 for the toolbar's button width
    int divisor = 1;  // 2 for "/" separators
    ZRect rect;

    bool Has(uint16_t flag) const { return (flags & flag) != 0; }
    bool IsSeparator() const { return Has(kToolSeparator); }
    bool Reacts() const { return Has(kToolVisible) && Has(kToolEnabled) && !IsSeparator(); }
};

// Told when buttons changed state, so the platform widget can repaint them.
class ZToolBarObserver {
public:
    virtual ~ZToolBarObserver() = default;
    virtual void ToolButtonsChanged() = 0;
};

class ZToolBar {
public:
    static constexpr int kDefaultButtonSize = 28;

    void SetButtonSize(int width, int height);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    // Wrap after n buttons; 0 for one row. Takes effect at the next parse or Layout().
    void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }
    // 7 instead of 2 pixels after every fourth button.
    void SetSpacingStyle(bool on) { spacingStyle_ = on; }
    // Checking a radio button through SetState releases the checked one of its group first.
    void SetRadioReleaseStyle(bool on) { radioRelease_ = on; }

    // Appends the buttons of the description and lays them out. Never fails.
    void Parse(std::string_view description);
    void Clear();
    // Recomputes every button rectangle (after a change of size or columns).
    void Layout();

    const std::vector<ZToolButton>& Buttons() const { return buttons_; }
    int FindButton(uint16_t identifier) const;
    // The size that holds every visible button of the current page.
    int ExtentWidth() const;
    int ExtentHeight() const;
    uint16_t CurrentPage() const { return page_; }
    uint16_t PageCount() const { return pageCount_; }
    void SetPage(uint16_t page);

    bool SetState(int op, uint16_t identifier, int value, std::string_view text = {});
    // State (1), enabled (3), visible (4) as 0 or 1, -1 when no button has the identifier; the
    // label (2) goes to `textOut`.
    int QueryState(int op, uint16_t identifier, std::string* textOut = nullptr) const;
    bool Check(uint16_t identifier, bool on) { return SetState(kToolOpCheck, identifier, on ? 1 : 0); }
    bool Enable(uint16_t identifier, bool on) { return SetState(kToolOpEnable, identifier, on ? 1 : 0); }
    bool IsChecked(uint16_t identifier) const { return QueryState(kToolOpCheck, identifier) == 1; }

    // A finished click on the button at `index` (pressed and released over it): toggles,
    // radio-checks, records the identifier and hands it to the command handler (or, without one,
    // reports the click to the owner). False when the button does not react.
    bool Click(size_t index);
    uint16_t LastClicked() const { return lastClicked_; }
    // The button under a point of the toolbar, -1 for none.
    int HitTest(int x, int y) const;

    void SetOwner(ZNotifyTarget* owner, uint16_t controlId) {
        owner_ = owner;
        controlId_ = controlId;
    }
    uint16_t ControlId() const { return controlId_; }
    // The performer of clicked buttons' commands (the window): Click hands it the identifier
    // directly, as a menu hands over a chosen item.
    void SetCommandHandler(std::function<void(uint16_t identifier)> handler) { commandHandler_ = std::move(handler); }
    void SetObserver(ZToolBarObserver* observer) { observer_ = observer; }

private:
    void ReleaseGroup(uint16_t group, size_t except);
    void Changed();

    std::vector<ZToolButton> buttons_;
    // Layout restarts ("@<") before these button indexes.
    std::vector<size_t> restarts_;
    int buttonWidth_ = kDefaultButtonSize;
    int buttonHeight_ = kDefaultButtonSize;
    int columns_ = 0;
    bool spacingStyle_ = false;
    bool radioRelease_ = true;
    uint16_t page_ = 1;
    uint16_t pageCount_ = 1;
    uint16_t parsePage_ = 1;
    uint16_t lastClicked_ = 0;
    ZNotifyTarget* owner_ = nullptr;
    uint16_t controlId_ = 0;
    std::function<void(uint16_t)> commandHandler_;
    ZToolBarObserver* observer_ = nullptr;
};
