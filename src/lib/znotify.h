#pragma once
// How long operations talk to the window that owns them: numeric notifications (a command
// identifier and a 16-bit value), each followed by a chance to process pending interface events.
// Plain C++: the Qt side implements the target, tests record the calls.
#include <cstdint>

// The command identifier of progress notifications and the values that frame them; the values
// in between are percentages 0 .. 100.
constexpr uint16_t kProgressNotifyCode = 21006;
constexpr uint16_t kProgressStart = 201;
constexpr uint16_t kProgressEnd = 202;

class ZNotifyTarget {
public:
    virtual ~ZNotifyTarget() = default;
    // A child or a long operation reports (code, value) to its owner.
    virtual void OnChildNotify(uint16_t code, uint16_t value) = 0;
    // Lets the user interface process pending events (repaint a progress bar, stay responsive).
    virtual void PumpEvents() {}
};
