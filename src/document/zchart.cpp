/*
 * Holds the chart state and tells an optional listener about changes to the file name, cloth
 * colour, modified state and chart replacement. The modified state combines a forced flag, the
 * history's clean mark and the comment flag. ReportModified notifies only when that combination
 * changes from the last reported value. NewEmptyChart and CloseChart rebuild the planes and
 * restart the history. VerticalScale derives the view's vertical magnification.
 */
#include "document/zchart.h"

#include "lib/zlanguage.h"

ZChart::ZChart() {
    // Start-up state: a 10 x 10 chart's information, but no chart.
    NewChartInfo(2, 10, 10);
    // The history is given the thread table once here; BoundHistory rebinds it on later accesses.
    history_->SetThreadTable(&threads_);
}

ZChartHistory& ZChart::BoundHistory() {
    // The thread table is a member, so a moved chart's history still names the old one.
    history_->BindThreadTable(&threads_);
    return *history_;
}

void ZChart::ClearThreadsAndShapes() {
    threads_.Clear();
    shapes_.Clear();
}

void ZChart::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    if (listener_) listener_->OnFileNameChanged();
}

void ZChart::SetModified(bool modified) {
    // Without a chart the call is ignored, so the forced flag cannot be set while no chart is
    // present.
    if (!ChartPresent()) return;
    forcedModified_ = modified;
    if (!modified) history_->MarkClean();
    ReportModified();
}

void ZChart::SetCommentModified(bool modified) {
    commentModified_ = modified;
    ReportModified();
}

void ZChart::ClearModified() {
    forcedModified_ = commentModified_ = false;
    history_->MarkClean();
    ReportModified();
}

void ZChart::ReportModified() {
    const bool modified = Modified();
    // Repeated calls with an unchanged state stay silent.
    if (modified == reportedModified_) return;
    reportedModified_ = modified;
    if (listener_) listener_->OnModifiedChanged();
}

void ZChart::SetClothColour(ZColour colour, const std::string& name) {
    clothColour_ = colour;
    clothColourName_ = name;
    if (listener_) listener_->OnClothColourChanged();
}

// A stored 0 means the system code page is used.
int ZChart::TextCodePage() const { return textCodePage_ != 0 ? textCodePage_ : SystemCodePage(); }

void ZChart::NewChartInfo(int16_t cellUnit, int32_t width, int32_t height) {
    ::NewChartInfo(info_, cellUnit, width, height);
    textCodePage_ = 0;
    comment_.clear();
    commentModified_ = false;
    // The reported value is synced without telling the listener, so the next ReportModified
    // compares against the reset state.
    reportedModified_ = Modified();
    clothColour_ = 0xFFFFFF;
}

bool ZChart::NewEmptyChart(int32_t planeWidth, int32_t planeHeight) {
    info_.settings.paletteClothColour = clothColour_;
    const bool made = planes_.Create(planeWidth, planeHeight, clothColour_);
    // A new chart starts a new history, clean.
    forcedModified_ = false;
    BoundHistory().Reset();
    reportedModified_ = Modified();
    // A failed or zero-size plane creation leaves no chart present, so the chart becomes
    // read-only.
    readOnly_ = !ChartPresent();
    fileName_.clear();
    if (listener_) {
        listener_->OnChartReplaced();
        listener_->OnClothColourChanged();
        listener_->OnShapesCleared();
        listener_->OnColourTableCleared();
        listener_->OnFileNameChanged();
        listener_->OnModifiedChanged();
    }
    return made;
}

void ZChart::CloseChart() {
    if (listener_) listener_->OnChartClosing();
    // The listener hears of the closing before the information is reset. Afterwards,
    // NewEmptyChart(0, 0) yields the no-chart state and sends the replacement notifications.
    NewChartInfo(2, 0, 0);
    NewEmptyChart(0, 0);
    // This is set again explicitly, after NewEmptyChart has already set it from ChartPresent().
    readOnly_ = true;
}

double VerticalScale(double magnification, double horizontalCount, double verticalCount) {
    // Example: magnification 2 with counts 14 and 16 gives 2 × 14 / 16 = 1.75. A zero or negative
    // count returns 2 unchanged.
    if (horizontalCount > 0 && verticalCount > 0) return magnification * horizontalCount / verticalCount;
    return magnification;
}
