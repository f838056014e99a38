/*
 * Turns a thread table into a palette's grid size, colour image and code text, all in cell-number
 * order, so that pixel i of the image and kept line i of the text describe the same thread.
 */
#include "palette/zpalettebuild.h"

#include "palette/zpalette.h"
#include "palette/zpalettecodes.h"

ZPaletteLayout ChoosePaletteLayout(size_t threadCount, int32_t rowsPerColumn) {
    if (rowsPerColumn < 1) rowsPerColumn = 1;
    if (threadCount == 0) return {1, 1};
    if (threadCount <= size_t(rowsPerColumn)) return {1, int32_t(threadCount)};
    // Ceiling division: 45 threads at 20 rows give (45 + 19) / 20 = 3 columns, the last holding 5.
    const size_t columns = (threadCount + size_t(rowsPerColumn) - 1) / size_t(rowsPerColumn);
    return {int32_t(columns), rowsPerColumn};
}

bool MakePaletteColourImage(const std::vector<ZPaletteThread>& threads, const ZPaletteLayout& layout,
                           ZDIB& image) {
    if (layout.width < 1 || layout.height < 1) return false;
    if (threads.size() > size_t(layout.width) * size_t(layout.height)) return false;
    if (!image.Create(layout.width, layout.height, 24)) return false;
    // Pre-filling white makes the unused tail of the last column white.
    image.Fill(kPaletteWhite);
    for (size_t i = 0; i < threads.size(); ++i) {
        const int32_t x = int32_t(i / size_t(layout.height));
        const int32_t y = int32_t(i % size_t(layout.height));
        image.SetRaw(x, y, threads[i].colour);
    }
    return true;
}

std::string MakePaletteCodeText(const std::vector<ZPaletteThread>& threads,
                                const std::vector<std::string>& comments) {
    std::string text;
    for (const std::string& comment : comments) text += "# " + comment + "\r\n";
    for (const ZPaletteThread& thread : threads) {
        text += FormatCodeLine({thread.code, thread.excluded}) + "\r\n";
    }
    return text;
}
