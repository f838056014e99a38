/*
 * Implements the resampling filters. Copy copies raw values or colours pixel by pixel, or copies
 * whole byte runs when both bitmaps are 24-bit. Demagnify and Enlarge only fill in a
 * ZBoxAverageJob and pass it through RunAveragingFilter to RunBoxAverage. Resize picks one of
 * these with ChooseKind, runs a local instance under its own notifications, and copies back the
 * error code. When source and target are the same bitmap, the filter calls itself once more with a
 * snapshot copy, and that second call takes the normal path.
 */
#include "imaging/zimagefilter_resize.h"

#include <algorithm>
#include <cstring>

#include "imaging/zimagefilter_boxaverage.h"

namespace {

// Target rows and columns of a copy that land inside the target bitmap, counted from the
// rectangle's corner.
struct VisibleRange {
    int64_t first, last;
};
// first skips offsets that fall left of or above the bitmap; last stops at the end of the
// rectangle or at the bitmap edge. For example, origin -3, length 10 and bitmap 5 give first 3 and
// last min(9, 7) = 7, so offsets 3..7 land on pixels 0..4. The 64-bit arithmetic keeps bitmapSize
// - 1 - origin from overflowing.
VisibleRange Visible(int32_t origin, int32_t length, int32_t bitmapSize) {
    return VisibleRange{std::max<int64_t>(0, -int64_t(origin)),
                        std::min<int64_t>(int64_t(length) - 1, int64_t(bitmapSize) - 1 - origin)};
}

}  // namespace

bool ZCopyFilter::FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                                   const ZRect& targetRect) {
    if (!RequirePixels(source) || !RequirePixels(target)) return false;
    if (&source == &target) {
        // Overlapping rectangles of one bitmap would read pixels already overwritten.
        ZDIB snapshot;
        if (!snapshot.CopyFrom(source)) {
            SetError(kErrorNoMemory);
            return false;
        }
        return FilterRect(snapshot, sourceRect, target, targetRect);
    }
    SendStart();
    // Taking the smaller edge accepts rectangles whose corners come swapped.
    const int32_t sLeft = std::min(sourceRect.left, sourceRect.right);
    const int32_t sTop = std::min(sourceRect.top, sourceRect.bottom);
    const int32_t tLeft = std::min(targetRect.left, targetRect.right);
    const int32_t tTop = std::min(targetRect.top, targetRect.bottom);
    // The size of the copy comes from the source rectangle; the target rectangle supplies only its
    // corner.
    const VisibleRange cols = Visible(tLeft, sourceRect.Width(), target.Width());
    const VisibleRange rows = Visible(tTop, sourceRect.Height(), target.Height());
    const bool sameDepth = source.BitsPerPixel() == target.BitsPerPixel();
    // 24-bit rows whose source lies inside the bitmap are copied as bytes.
    const bool byteRows = sameDepth && source.BitsPerPixel() == 24 && sLeft + cols.first >= 0 &&
                          sLeft + cols.last < source.Width();
    // The column test ends the loop at once when no column is visible.
    for (int64_t dy = rows.first; dy <= rows.last && cols.first <= cols.last; ++dy) {
        const int64_t sy = sTop + dy;
        if (byteRows && sy >= 0 && sy < source.Height()) {
            std::memcpy(target.Row(int32_t(tTop + dy)) + size_t(tLeft + cols.first) * 3,
                        source.Row(int32_t(sy)) + size_t(sLeft + cols.first) * 3,
                        size_t(cols.last - cols.first + 1) * 3);
            continue;
        }
        for (int64_t dx = cols.first; dx <= cols.last; ++dx) {
            const int32_t x = int32_t(sLeft + dx), y = int32_t(sy);
            target.SetRaw(int32_t(tLeft + dx), int32_t(tTop + dy),
                          sameDepth ? source.GetRaw(x, y) : source.GetColour(x, y));
        }
    }
    SendEnd();
    return true;
}

namespace {

// Shared frame of Demagnify and Enlarge: checks, aliasing, notifications, error field.
template <class Filter>
bool RunAveragingFilter(Filter& filter, const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                        const ZRect& targetRect, const ZBoxAverageJob& job, int32_t& error) {
    if (&source == &target) {
        ZDIB snapshot;
        if (!snapshot.CopyFrom(source)) {
            error = ZImageFilter::kErrorNoMemory;
            return false;
        }
        return RunAveragingFilter(filter, snapshot, sourceRect, target, targetRect, job, error);
    }
    // Starting after the alias check means the snapshot path sends start and end only once, from
    // the inner call. Errors go back through `error` because this template has no access to
    // SetError.
    filter.SendStart();
    error = RunBoxAverage(filter, source, sourceRect, target, targetRect, job);
    filter.SendEnd();
    return error == ZImageFilter::kErrorNone;
}

}  // namespace

bool ZDemagnifyFilter::FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                                        const ZRect& targetRect) {
    if (!RequirePixels(source) || !RequirePixels(target)) return false;
    const bool limited =
        target.BitsPerPixel() == 24 && (source.BitsPerPixel() == 24 || source.BitsPerPixel() == 1);
    ZBoxAverageJob job;
    job.layout = limited ? ZBoxLayout::kTiled : ZBoxLayout::kTiledUnlimited;
    job.oneBitAsGrey = limited;
    // A step of at least 50 rows: a target 1000 rows high reports every 200 rows, and one 100 rows
    // high every 50.
    job.progressStep = std::max(targetRect.Height() / 5, 50);
    job.progressAfterRow = true;
    int32_t error = kErrorNone;
    const bool ok = RunAveragingFilter(*this, source, sourceRect, target, targetRect, job, error);
    if (!ok) SetError(error);
    return ok;
}

bool ZEnlargeFilter::FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                                      const ZRect& targetRect) {
    if (!RequirePixels(source) || !RequirePixels(target)) return false;
    ZBoxAverageJob job;
    job.layout = ZBoxLayout::kOverlapping;
    job.progressStep = 20;
    job.progressAfterRow = false;
    int32_t error = kErrorNone;
    const bool ok = RunAveragingFilter(*this, source, sourceRect, target, targetRect, job, error);
    if (!ok) SetError(error);
    return ok;
}

ZResizeFilter::Kind ZResizeFilter::ChooseKind(int32_t sourceWidth, int32_t sourceHeight,
                                                          int32_t targetWidth, int32_t targetHeight) {
    // Both axes must shrink to demagnify. For example, 400×300 into 200×400 enlarges: the
    // overlapping boxes stretch one axis and shrink the other.
    if (sourceWidth == targetWidth && sourceHeight == targetHeight) return Kind::kCopy;
    if (targetWidth < sourceWidth && targetHeight < sourceHeight) return Kind::kDemagnify;
    return Kind::kEnlarge;
}

bool ZResizeFilter::FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                                     const ZRect& targetRect) {
    if (!RequirePixels(source) || !RequirePixels(target)) return false;
    // Each chosen filter is a fresh local object. Taking the notifications sends its progress to
    // this filter's owner, and a failure's code is copied here.
    auto run = [&](ZImageFilter& chosen) {
        chosen.TakeNotificationsFrom(*this);
        const bool ok = chosen.FilterRect(source, sourceRect, target, targetRect);
        if (!ok) SetError(chosen.ErrorCode());
        return ok;
    };
    switch (ChooseKind(sourceRect.Width(), sourceRect.Height(), targetRect.Width(), targetRect.Height())) {
        case Kind::kCopy: {
            ZCopyFilter copy;
            return run(copy);
        }
        case Kind::kDemagnify: {
            ZDemagnifyFilter demagnify;
            return run(demagnify);
        }
        // The enlarge case leaves the switch so that every path reaches a return.
        case Kind::kEnlarge:
            break;
    }
    ZEnlargeFilter enlarge;
    return run(enlarge);
}
