#pragma once
// Mouse cursors of the drawing tools: a small cross-hair whose centre is the hot spot, with the
// tool's toolbar picture beside it, so the pointer shows both where and what the tool paints.
#include <QCursor>
#include <optional>

#include "edit/zviewtypes.h"

// The cursor of a drawing tool; nothing for the kinds that use a system shape.
std::optional<QCursor> ToolCursor(ZViewCursor cursor);
