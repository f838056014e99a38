#pragma once
// A chart view with its tools on a test bench for the range selection: a 20 x 15 cell chart at
// magnification 4 (8 screen pixels a cell), rulers on, a parent that records notifications, and
// helpers that stitch and read whole cells.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/znotify.h"
#include "view/zchartview.h"

struct SelectionParent : ZNotifyTarget {
    void OnChildNotify(uint16_t code, uint16_t) override { codes.push_back(code); }
    int Count(uint16_t code) const { return int(std::count(codes.begin(), codes.end(), code)); }
    std::vector<uint16_t> codes;
};

// One cell's three values (all four quarters alike).
struct CellValues {
    ZColour colour = 0;
    uint32_t index = 0;
    uint32_t kind = 0;
    bool operator==(const CellValues&) const = default;
};

inline constexpr ZColour kWhite = 0xFFFFFF;
inline constexpr ZColour kRed = 0x0000FF;
inline constexpr ZColour kBlue = 0xFF0000;
inline constexpr ZColour kGreen = 0x008000;

struct SelectionBench {
    explicit SelectionBench(ZColour sheet = kWhite, int cellsX = 20, int cellsY = 15) {
        view.SetParent(&parent);
        view.SetShowRulers(true);
        view.SetKeyboardEditing(true);
        view.SetClientSize(400, 300);
        view.CreatePlanes(cellsX * 2, cellsY * 2, sheet);
        view.SetBackgroundColour(sheet);
        view.SetMagnification(4, 0, 0);
        view.SetScroll(0, 0);
        view.ClearAndEnableUndo();
        view.History().UpdateSnapshot();
        parent.codes.clear();
    }
    ZMouse Cell(int c, int r, ZMouseButton b = kButtonLeft, uint8_t mods = 0) const {
        const ZRect w = view.BitmapToWindow(ZRect{2 * c, 2 * r, 2 * c + 1, 2 * r + 1});
        return ZMouse{(w.left + w.right) / 2, (w.top + w.bottom) / 2, b, mods};
    }
    void Drag(const ZMouse& from, const ZMouse& to) {
        view.MouseDown(from);
        view.MouseMove(to);
        view.MouseUp(to);
    }
    // Range tool, cells (c0, r0) .. (c1, r1) selected by dragging (one cell is set directly: a
    // click without a drag selects nothing).
    void Select(int c0, int r0, int c1, int r1) {
        view.SelectTool(kToolRangeSelect);
        if (c0 == c1 && r0 == r1)
            view.SetSelection(ZRect{2 * c0, 2 * r0, 2 * c1 + 1, 2 * r1 + 1});
        else
            Drag(Cell(c0, r0), Cell(c1, r1));
        parent.codes.clear();
    }
    void Stitch(int c, int r, CellValues v) {
        ZPlaneSet& planes = view.Planes();
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                planes.Image().SetRaw(2 * c + dx, 2 * r + dy, v.colour);
                planes.Attr1().SetRaw(2 * c + dx, 2 * r + dy, v.index);
                planes.Attr2().SetRaw(2 * c + dx, 2 * r + dy, v.kind);
            }
        }
        view.History().UpdateSnapshot();
    }
    // The values of the cell's top-left quarter.
    CellValues At(int c, int r) const {
        const ZPlaneSet& planes = view.Planes();
        return CellValues{planes.Image().GetColour(2 * c, 2 * r), planes.Attr1().GetRaw(2 * c, 2 * r),
                          planes.Attr2().GetRaw(2 * c, 2 * r)};
    }
    CellValues Sheet() const { return CellValues{view.BackgroundColour(), 0, 0}; }
    SelectionParent parent;
    ZChart chart;
    ZChartView view{chart};
};
