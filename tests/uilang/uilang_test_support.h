#pragma once
// Shared pieces of the description-language tests: the recording owner and the table of every
// description text of the system.
#include <cstdint>
#include <utility>
#include <vector>

#include "lib/znotify.h"

namespace uilangtest {

struct DescriptionText {
    const char* kind;  // "menu", "toolbar" or "form"
    const char* name;
    const char* text;
};

inline const std::vector<DescriptionText>& AllDescriptionTexts() {
    static const std::vector<DescriptionText> texts = {
#include "all_description_texts.inc"
    };
    return texts;
}

inline const char* FindDescriptionText(const char* name) {
    for (const DescriptionText& t : AllDescriptionTexts()) {
        if (std::string_view(t.name) == name) return t.text;
    }
    return nullptr;
}

// Records every notification a child sends to its owner.
class RecordingOwner : public ZNotifyTarget {
public:
    void OnChildNotify(uint16_t code, uint16_t value) override { calls.emplace_back(code, value); }
    std::vector<std::pair<uint16_t, uint16_t>> calls;
};

}  // namespace uilangtest
