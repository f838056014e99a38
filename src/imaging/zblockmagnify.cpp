/*
 * Enlarges a source rectangle into the target, painting each source pixel as a solid square
 * clipped to the target. Arguments are checked before any notification; the work then runs between
 * a start and an end notification, one source row at a time. Each row's squares get their first
 * target row painted, directly as bytes when both bitmaps are 24-bit, and that row is then copied
 * down the square's height.
 */
#include "imaging/zblockmagnify.h"

#include <algorithm>
#include <cstring>

#include "imaging/zimagefilter.h"

namespace {

// Stores the status when a pointer is given and answers whether it means success.
bool Finish(int32_t* status, int32_t value) {
    if (status != nullptr) *status = value;
    return value == kBlockMagnifyOk;
}

}  // namespace

bool BlockMagnify(ZDIB& target, int32_t x, int32_t y, const ZDIB& source, const ZRect& sourceRect,
                  int32_t blockSize, ZNotifyTarget* owner, uint16_t notifyCode, int32_t* status) {
    // These failures return before SendStart, so the owner hears nothing for them.
    if (!target.HasPixels() || !source.HasPixels()) return Finish(status, kBlockMagnifyNoPixels);
    if (&target == &source) return Finish(status, kBlockMagnifySameBitmap);
    if (blockSize < 1) return Finish(status, kBlockMagnifyBadBlockSize);

    // The notification plumbing of the filters, with both switches on.
    ZImageFilter progress(owner, notifyCode);
    progress.SendStart();
    const int32_t left = std::min(sourceRect.left, sourceRect.right);
    const int32_t top = std::min(sourceRect.top, sourceRect.bottom);
    const int32_t width = sourceRect.Width(), height = sourceRect.Height();
    const int64_t block = blockSize;
    const bool bytes = source.BitsPerPixel() == 24 && target.BitsPerPixel() == 24;

    // Only source rows whose squares reach into the target are visited.
    const int64_t sy0 = y < 0 ? -int64_t(y) / block : 0;
    // The first square reaching row 0 (sy0): y = -5 with block 2 gives 2, covering rows -1..0. The
    // last square starts inside the target: height 10, y = 3 and block 4 give 1, rows 7..10 cut to
    // 9.
    const int64_t sy1 = y > target.Height() - 1
                            ? -1
                            : std::min<int64_t>(height - 1, (int64_t(target.Height()) - 1 - y) / block);
    for (int64_t sy = sy0; sy <= sy1; ++sy) {
        // Progress is reported every 20 square rows, counted from the rectangle's first row even
        // when the first rows are clipped away.
        if (sy % 20 == 0) progress.SendProgress(sy, height);
        // Target rows of this square that lie inside the target.
        const int64_t rowTop = int64_t(y) + sy * block;
        const int64_t ty0 = std::max<int64_t>(rowTop, 0);
        const int64_t ty1 = std::min<int64_t>(rowTop + block - 1, target.Height() - 1);
        if (ty0 > ty1) continue;
        // Squares left of or right of the target are skipped without reading their pixels.
        if (x > target.Width() - 1) continue;
        const int64_t sx0 = x < 0 ? -int64_t(x) / block : 0;
        const int64_t sx1 = std::min<int64_t>(width - 1, (int64_t(target.Width()) - 1 - x) / block);
        if (sx0 > sx1) continue;
        const int32_t firstRow = int32_t(ty0);
        // 24-bit to 24-bit with the source squares inside the source: the source row is read as
        // bytes, and each square's row is its three bytes repeated.
        const bool direct = bytes && top + sy >= 0 && top + sy < source.Height() && left + sx0 >= 0 &&
                            left + sx1 < source.Width();
        if (direct) {
            // from steps three bytes per square, so each source pixel is read once however wide
            // its square.
            const uint8_t* from = source.Row(int32_t(top + sy)) + size_t(left + sx0) * 3;
            for (int64_t sx = sx0; sx <= sx1; ++sx, from += 3) {
                const int64_t tx0 = std::max<int64_t>(int64_t(x) + sx * block, 0);
                const int64_t tx1 = std::min<int64_t>(int64_t(x) + (sx + 1) * block - 1, target.Width() - 1);
                uint8_t* p = target.Row(firstRow) + size_t(tx0) * 3;
                const uint8_t b = from[0], g = from[1], r = from[2];
                for (int64_t tx = tx0; tx <= tx1; ++tx, p += 3) {
                    p[0] = b;
                    p[1] = g;
                    p[2] = r;
                }
            }
        }
        // Fallback for squares reaching outside the source, or for bitmaps that are not both
        // 24-bit.
        for (int64_t sx = sx0; sx <= sx1 && !direct; ++sx) {
            const ZColour c = source.GetColour(int32_t(left + sx), int32_t(top + sy));
            const int64_t tx0 = std::max<int64_t>(int64_t(x) + sx * block, 0);
            const int64_t tx1 = std::min<int64_t>(int64_t(x) + (sx + 1) * block - 1, target.Width() - 1);
            if (bytes) {
                uint8_t* p = target.Row(firstRow) + size_t(tx0) * 3;
                for (int64_t tx = tx0; tx <= tx1; ++tx, p += 3) {
                    p[0] = uint8_t(ZBlue(c));
                    p[1] = uint8_t(ZGreen(c));
                    p[2] = uint8_t(ZRed(c));
                }
            } else {
                // Other depths go through SetRaw one pixel at a time.
                for (int64_t tx = tx0; tx <= tx1; ++tx) target.SetRaw(int32_t(tx), firstRow, c);
            }
        }
        // The square's first row is done; the others are copies of it.
        const int64_t tx0 = std::max<int64_t>(int64_t(x) + sx0 * block, 0);
        // tx0..tx1 spans every painted square of this row, so one copy per target row duplicates
        // all of them; the first row must be finished before this loop.
        const int64_t tx1 = std::min<int64_t>(int64_t(x) + (sx1 + 1) * block - 1, target.Width() - 1);
        for (int64_t ty = ty0 + 1; ty <= ty1; ++ty) {
            if (bytes) {
                std::memcpy(target.Row(int32_t(ty)) + size_t(tx0) * 3, target.Row(firstRow) + size_t(tx0) * 3,
                            size_t(tx1 - tx0 + 1) * 3);
            } else {
                for (int64_t tx = tx0; tx <= tx1; ++tx)
                    target.SetRaw(int32_t(tx), int32_t(ty), target.GetRaw(int32_t(tx), firstRow));
            }
        }
    }
    // The end notification follows the last row even when no row reached the target.
    progress.SendEnd();
    return Finish(status, kBlockMagnifyOk);
}
