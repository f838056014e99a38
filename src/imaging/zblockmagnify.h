#pragma once
// Block magnify: every source pixel of a rectangle becomes a block × block square of its colour
// in the target, the squares laid edge to edge from (x, y). The picture import uses it to turn
// one pixel per cell into the 2 × 2 quarters of the chart's image plane.
#include <cstdint>

#include "lib/zdib.h"
#include "lib/znotify.h"
#include "lib/zrect.h"

enum ZBlockMagnifyStatus : int32_t {
    kBlockMagnifyOk = 0,
    kBlockMagnifyNoPixels = 1,      // target or source has no pixels
    kBlockMagnifySameBitmap = 2,    // target and source are one bitmap
    kBlockMagnifyBadBlockSize = 3,  // the block size is below 1
};

// Answers true on success; `status` (when given) receives the status. Squares that fall
// outside the target are dropped. With an owner, progress is reported: 201, the percentage
// every 20 source rows (row × 100 ÷ rectangle height), 202.
bool BlockMagnify(ZDIB& target, int32_t x, int32_t y, const ZDIB& source, const ZRect& sourceRect,
                  int32_t blockSize, ZNotifyTarget* owner = nullptr,
                  uint16_t notifyCode = kProgressNotifyCode, int32_t* status = nullptr);
