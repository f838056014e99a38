#pragma once
// ZPBoxV: the paint box with vector shapes: the back-stitch tools (line selection 500, line 510)
// put the view in back-stitch mode, where the mouse maps to points of the back-stitch grid and the
// status text shows grid points. The shapes, the selection's move and copy, the clipboard and the
// transforms hook into the slots of the view base.
#include <string>

#include "view/zpbox.h"

class ZPBoxV : public ZPBox {
public:
    bool BackStitchMode() const { return Tool() == kToolLineSelect || Tool() == kToolBackStitchLine; }
    // The back-stitch grid point under the mouse, in back-stitch units.
    ZPointF MouseGridPoint() const;
    std::string StatusText() const override;

protected:
    ZViewCursor CursorForTool(int32_t tool, const ZMouse& mouse) const override;
    ZMapOptions MapOptions() const override;
};
