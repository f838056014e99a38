/*
 * Gives the base filter its defaults: the three virtual operations answer false, and notifications
 * pass through Send, which calls the owner's OnChildNotify and then PumpEvents.
 */
#include "imaging/zimagefilter.h"

bool ZImageFilter::Query(ZNotifyTarget*, int32_t) {
    return false;
}

bool ZImageFilter::FilterInPlace(ZDIB&) {
    return false;
}

bool ZImageFilter::FilterRect(const ZDIB&, const ZRect&, ZDIB&, const ZRect&) {
    return false;
}

void ZImageFilter::TakeNotificationsFrom(const ZImageFilter& other) {
    owner_ = other.owner_;
    notifyCode_ = other.notifyCode_;
    notifyStartEnd_ = other.notifyStartEnd_;
    notifyProgress_ = other.notifyProgress_;
}

void ZImageFilter::SendStart() {
    if (notifyStartEnd_) Send(kProgressStart);
}

void ZImageFilter::SendProgress(int64_t done, int64_t total) {
    // A total of zero or less sends nothing, which keeps the division defined. With 37 done of
    // 200, the value sent is 18.
    if (!notifyProgress_ || total <= 0) return;
    Send(uint16_t(done * 100 / total));
}

void ZImageFilter::SendEnd() {
    if (notifyStartEnd_) Send(kProgressEnd);
}

bool ZImageFilter::RequirePixels(const ZDIB& dib) {
    if (dib.HasPixels()) return true;
    error_ = kErrorNoPixels;
    return false;
}

void ZImageFilter::Send(uint16_t value) {
    if (owner_ == nullptr) return;
    owner_->OnChildNotify(notifyCode_, value);
    owner_->PumpEvents();
}
