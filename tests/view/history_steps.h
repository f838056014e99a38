#pragma once
// The steps of a chart's history as short texts for tests: what each step holds ("MKT" the thread
// table recorded for its slots, the mark table; "CLT" recorded for its rows, the colour list; "IMG"
// planes or shapes), its label and its join flag ("+" joined
// to the next step, "." the last of a group), e.g. "CLT:SetClor +".
#include <string>
#include <vector>

#include "document/zcharthistory.h"

inline std::vector<std::string> HistoryStepTexts(const ZChartHistory& history) {
    std::vector<std::string> out;
    for (int i = 1; i <= history.Count(); ++i) {
        const ZHistoryStep& step = *history.At(i);
        std::string kind = "?";
        if (step.Changes().size() == 1) {
            switch (step.Changes()[0].after->Type()) {
                case kVarItemThreadTable:
                    kind = static_cast<const ZThreadTableItem&>(*step.Changes()[0].after).ChangedPart() ==
                                   ZThreadTableItem::Part::kSlots
                               ? "MKT"
                               : "CLT";
                    break;
                case kVarItemPlanes:
                case kVarItemShapes: kind = "IMG"; break;
                default: break;
            }
        }
        out.push_back(kind + ":" + step.Label() + (step.Join() ? " +" : " ."));
    }
    return out;
}
