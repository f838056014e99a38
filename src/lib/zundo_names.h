#pragma once
// The words the Edit menu shows for an undo step. The chart's history keeps its labels as short
// keys ("Draw Pixel", "SetClor"); the menu shows what the step did in the interface language
// ("Undo Draw", "元に戻す（描画）").
#include <string>

// The name of the step a label stands for (1 Japanese, else English); a label without a known
// name shows its key. A three-letter kind prefix ("IMG:") is not part of the key.
std::string UndoStepName(const std::string& label, int language);
// The Undo item's text: "Undo" alone without a step, else "Undo " and the step's name.
std::string UndoMenuText(const std::string& label, int language);
