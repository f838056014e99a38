#include "imaging/zcolouritems.h"

#include <new>
#include <vector>

ZNearestColour FindNearestColour(ZColour colour, const ZColourItems& list) {
    ZNearestColour best;
    int bestDistance = 999999;
    for (size_t i = 0; i < list.size(); ++i) {
        const int d = ZColourDistance2(colour, list[i].col);
        if (d < bestDistance) {
            bestDistance = d;
            best.index = int32_t(i);
            best.colour = list[i].col;
        }
    }
    return best;
}

void MapColourList(const ZColourItems& palette, ZColourItems& list) {
    if (palette.empty()) return;
    ZNearestColourFinder finder(palette);
    if (!finder.Ok()) {
        for (ZColTableItem& item : list) item.col = FindNearestColour(item.col, palette).colour;
        return;
    }
    for (ZColTableItem& item : list)
        item.col = finder.Find(ZRed(item.col), ZGreen(item.col), ZBlue(item.col));
}

void RemoveNearDuplicates(ZColourItems& list, double radius) {
    const double limit = radius < 1.0 ? 1.0 : radius * radius;
    std::vector<bool> removed(list.size(), false);
    for (size_t i = 0; i < list.size(); ++i) {
        if (removed[i]) continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (!removed[j] && double(ZColourDistance2(list[i].col, list[j].col)) < limit) removed[j] = true;
        }
    }
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!removed[i]) list[kept++] = list[i];
    }
    list.resize(kept);
}

ZNearestColourFinder::ZNearestColourFinder(const ZColourItems& list) {
    if (list.empty()) return;
    entries_.reset(new (std::nothrow) Entry[list.size()]);
    if (!entries_) {
        ok_ = false;
        return;
    }
    count_ = int32_t(list.size());
    for (int32_t i = 0; i < count_; ++i) {
        const ZColour c = list[size_t(i)].col;
        entries_[i] = Entry{int(ZRed(c)), int(ZGreen(c)), int(ZBlue(c)), c};
    }
}
