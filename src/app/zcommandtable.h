#pragma once
// ZCommandTable: the main window's commands by identifier. Each entry holds what the command
// does, when its menu item and toolbar button are enabled, when it may run at all (a key chord
// or a toolbar click reaches the dispatcher whatever the menu shows), and, for a command that
// switches something, whether it is checked now. The window dispatches through it and its state
// refresh reads the rules from it, so the rules of a command live in one place.
#include <cstdint>
#include <functional>
#include <vector>

// What a command needs of the chart.
enum class ZCommandRule : uint8_t {
    kAlways,     // nothing: works without a chart
    kChart,      // an open chart, read-only or not
    kEditable,   // an open chart that may be edited
    kPrintable,  // an open chart that may be printed, with no preview open
    kLive,       // follows the window's moment-to-moment state (history, selection, clipboard);
                 // the refresh after a chart change leaves it alone
};

// The chart state the rules are judged against.
struct ZCommandState {
    bool chartPresent = false;
    bool editable = false;
    bool printAllowed = false;
    bool previewOpen = false;
};

// Whether the rule holds in the state. kLive holds always: what it depends on is judged by the
// window where it changes.
bool ZCommandAllowed(ZCommandRule rule, const ZCommandState& state);

struct ZCommand {
    uint16_t first = 0;  // the identifiers the entry answers: first..last
    uint16_t last = 0;
    ZCommandRule enable = ZCommandRule::kAlways;  // the menu item's and toolbar button's state
    ZCommandRule run = ZCommandRule::kAlways;     // refused by the dispatcher when it does not hold
    std::function<void(uint16_t id)> handler;
    // Whether the item is checked now (empty for commands that switch nothing); `radio` marks
    // the items of a group of which one is checked.
    std::function<bool(uint16_t id)> checked;
    bool radio = false;

    bool Answers(uint16_t id) const { return id >= first && id <= last; }
};

class ZCommandTable {
public:
    // Adds an entry; a later entry never hides an earlier one with the same identifier.
    ZCommand& Add(ZCommand command);
    // One command with its handler and rules.
    ZCommand& Add(uint16_t id, ZCommandRule enable, ZCommandRule run, std::function<void(uint16_t)> handler);

    const ZCommand* Find(uint16_t id) const;
    bool Contains(uint16_t id) const { return Find(id) != nullptr; }
    const std::vector<ZCommand>& Commands() const { return commands_; }

    // Runs the command when it has an entry whose run rule holds; false otherwise.
    bool Run(uint16_t id, const ZCommandState& state) const;
    // The enabled state of the command's items (false without an entry).
    bool Enabled(uint16_t id, const ZCommandState& state) const;

private:
    std::vector<ZCommand> commands_;
};
