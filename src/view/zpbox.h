#pragma once
// ZPBox: the paint box, the view base plus the raster drawing tools. It holds the value triples
// the tools write (one value per plane), the quarter mode of the partial stitch kinds and the
// tools' cursors; the tools themselves hook into the mouse slots of the view base.
#include <cstdint>

#include "view/zdbase.h"

// One value per plane: image-plane colour, colour-table index (attribute plane 1) and partial
// stitch kind (attribute plane 2).
struct ZValueTriple {
    ZColor colour = 0;
    uint8_t index = 0;
    uint8_t kind = 0;
    bool operator==(const ZValueTriple&) const = default;
};

class ZPBox : public ZDBase {
public:
    // The drawing triple: current colour, its colour-table index, current stitch kind.
    void SetDrawTriple(const ZValueTriple& triple) { draw_ = triple; }
    const ZValueTriple& DrawTriple() const { return draw_; }
    // The erasing triple: the sheet colour (the view's background), 0, 0.
    ZValueTriple EraseTriple() const { return ZValueTriple{BackgroundColour(), 0, 0}; }
    // A partial stitch kind is current: the mouse maps to quarters instead of cells.
    bool QuarterMode() const { return draw_.kind != 0; }
    // The three plane values at the point the pick tool read last (read by the parent on 402).
    ZValueTriple PickedValues() const;

protected:
    ZViewCursor CursorForTool(int32_t tool, const ZMouse& mouse) const override;
    ZMapOptions MapOptions() const override;

private:
    ZValueTriple draw_;
};
