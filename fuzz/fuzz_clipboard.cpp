// Feeds arbitrary bytes to the chart clipboard reader and, through a paste, to the chart view. A
// block that reads as an image must write back and read again with the same planes; whatever
// pastes must put down without leaving the view's planes in another size.
#include <cstdint>
#include <span>

#include "edit/zselection_clipboard.h"
#include "view/zchartview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    ZClipBlock read = ReadClipboardBlock(block);
    if (read.kind == ZClipBlockKind::kImage) {
        const std::vector<uint8_t> again = WriteImageBlock(read.sheetColour, read.planes);
        const ZClipBlock reread = ReadClipboardBlock(again);
        if (reread.kind != ZClipBlockKind::kImage || reread.planes.Width() != read.planes.Width() ||
            reread.planes.Height() != read.planes.Height() || reread.sheetColour != read.sheetColour)
            __builtin_trap();
    }

    ZChart chart;
    ZChartView view(chart);
    view.SetClientSize(400, 300);
    if (!view.CreatePlanes(40, 30, 0xFFFFFF)) return 0;
    view.ClearAndEnableUndo();
    view.SelectTool(kToolRangeSelect);
    if (view.PasteFromClipboard(block, false, ZPoint{0, 0})) view.PutDownFloating();
    if (view.Planes().Width() != 40 || view.Planes().Height() != 30) __builtin_trap();
    return 0;
}
