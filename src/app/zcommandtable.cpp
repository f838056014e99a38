/*
 * Holds the command entries in the order they were added and answers both the dispatcher and the
 * enable refresh from them. Find scans the entries in order and returns the first whose range
 * contains the identifier, so an earlier entry wins over any later entry that overlaps it. Run and
 * Enabled both look the entry up, then judge its run rule or its enable rule with ZCommandAllowed
 * against the state the caller passes in.
 */
#include "app/zcommandtable.h"

#include <utility>

bool ZCommandAllowed(ZCommandRule rule, const ZCommandState& state) {
    switch (rule) {
        case ZCommandRule::kAlways:
        case ZCommandRule::kLive: return true;
        case ZCommandRule::kChart: return state.chartPresent;
        case ZCommandRule::kEditable: return state.chartPresent && state.editable;
        case ZCommandRule::kPrintable: return state.chartPresent && state.printAllowed && !state.previewOpen;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

ZCommand& ZCommandTable::Add(ZCommand command) {
    // A backwards range shrinks to its first identifier: first 300 with last 200 answers only 300.
    if (command.last < command.first) command.last = command.first;
    commands_.push_back(std::move(command));
    // The returned reference lets the caller set `checked` or `radio`. It holds only until the
    // next Add, because push_back may reallocate the vector.
    return commands_.back();
}

ZCommand& ZCommandTable::Add(uint16_t id, ZCommandRule enable, ZCommandRule run,
                             std::function<void(uint16_t)> handler) {
    ZCommand command;
    command.first = command.last = id;
    command.enable = enable;
    command.run = run;
    command.handler = std::move(handler);
    return Add(std::move(command));
}

const ZCommand* ZCommandTable::Find(uint16_t id) const {
    for (const ZCommand& command : commands_) {
        if (command.Answers(id)) return &command;
    }
    return nullptr;
}

bool ZCommandTable::Run(uint16_t id, const ZCommandState& state) const {
    const ZCommand* command = Find(id);
    // With no entry, or when the run rule fails, the handler is not called.
    if (command == nullptr || !ZCommandAllowed(command->run, state)) return false;
    // An entry without a handler still counts as run and gives true.
    if (command->handler) command->handler(id);
    return true;
}

bool ZCommandTable::Enabled(uint16_t id, const ZCommandState& state) const {
    const ZCommand* command = Find(id);
    return command != nullptr && ZCommandAllowed(command->enable, state);
}
