#pragma once
// A chart view on a test bench: a parent that records the notifications and a host that records
// repaints, scroll changes and cursors.
#include <vector>

#include "lib/znotify.h"
#include "view/zchartview.h"

struct RecordingParent : ZNotifyTarget {
    void OnChildNotify(uint16_t code, uint16_t) override { codes.push_back(code); }
    bool Got(uint16_t code) const {
        for (uint16_t c : codes)
            if (c == code) return true;
        return false;
    }
    std::vector<uint16_t> codes;
};

struct RecordingHost : ZViewHost {
    void ViewRepaint(const ZRect&) override { ++repaints; }
    void ViewScrollChanged() override { ++scrollChanges; }
    void ViewCursorChanged(ZViewCursor c) override { cursor = c; }
    int repaints = 0;
    int scrollChanges = 0;
    ZViewCursor cursor = ZViewCursor::kArrow;
};

// A chart view of cellsX x cellsY cells in a window of the given size, rulers on.
struct ViewBench {
    ViewBench(int cellsX, int cellsY, int magnification, int width = 400, int height = 300) {
        view.SetParent(&parent);
        view.SetHost(&host);
        view.SetShowRulers(true);
        view.SetKeyboardEditing(true);
        view.SetClientSize(width, height);
        view.CreatePlanes(cellsX * 2, cellsY * 2, 0xFFFFFF);
        view.SetMagnification(magnification, 0, 0);
        view.SetScroll(0, 0);
        parent.codes.clear();
    }
    // Window point at the centre of a cell.
    ZMouse At(int c, int r, ZMouseButton b = kButtonLeft, uint8_t mods = 0) const {
        const ZRect w = view.BitmapToWindow(ZRect{2 * c, 2 * r, 2 * c + 1, 2 * r + 1});
        return ZMouse{(w.left + w.right) / 2, (w.top + w.bottom) / 2, b, mods};
    }
    RecordingParent parent;
    RecordingHost host;
    ZChart chart;
    ZChartView view{chart};
};
