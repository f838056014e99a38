#pragma once
// ZImageFilter: the base of the bitmap filters. It carries the optional owner that receives
// progress notifications, the switches for those notifications and the error field, and
// declares the four virtual operations every filter answers (most answer false).
#include <cstdint>

#include "lib/zdib.h"
#include "lib/znotify.h"
#include "lib/zrect.h"

class ZImageFilter {
public:
    // Values of the error field. Only "no pixels" is ever set by the operations of the base
    // contract; the others report arguments a filter cannot work with.
    enum Error : int32_t {
        kErrorNone = 0,
        kErrorNoPixels = 1,     // a bitmap given to the filter has no pixels
        kErrorBadArgument = 2,  // sizes, depths or lists the filter cannot work with
        kErrorNoMemory = 3,     // a working buffer could not be allocated
    };

    explicit ZImageFilter(ZNotifyTarget* owner = nullptr, uint16_t notifyCode = kProgressNotifyCode)
        : owner_(owner), notifyCode_(notifyCode) {}
    virtual ~ZImageFilter() = default;

    // Slot 1: clears per-run state; nothing in most filters.
    virtual void Reset() {}
    // Slot 2: a query on a window and a value; no filter of the system answers true.
    virtual bool Query(ZNotifyTarget* window, int32_t value);
    // Slot 3: filters one bitmap in place.
    virtual bool FilterInPlace(ZDIB& dib);
    // Slot 4: filters a rectangle of the source into a rectangle of the target.
    virtual bool FilterRect(const ZDIB& source, const ZRect& sourceRect, ZDIB& target,
                            const ZRect& targetRect);

    ZNotifyTarget* Owner() const { return owner_; }
    void SetOwner(ZNotifyTarget* owner) { owner_ = owner; }
    uint16_t NotifyCode() const { return notifyCode_; }
    int32_t ErrorCode() const { return error_; }
    void ClearError() { error_ = kErrorNone; }
    bool NotifiesStartEnd() const { return notifyStartEnd_; }
    void SetNotifyStartEnd(bool on) { notifyStartEnd_ = on; }
    bool NotifiesProgress() const { return notifyProgress_; }
    void SetNotifyProgress(bool on) { notifyProgress_ = on; }

    // Owner, notification code and both switches of another filter (a filter that delegates
    // its work hands them on).
    void TakeNotificationsFrom(const ZImageFilter& other);

    // Notifications to the owner, each followed by processing pending events; nothing without
    // an owner or with the matching switch off.
    void SendStart();
    void SendProgress(int64_t done, int64_t total);  // the percentage done, truncated
    void SendEnd();

protected:
    void SetError(int32_t error) { error_ = error; }
    // Sets the error field to "no pixels" and answers false when the bitmap has none.
    bool RequirePixels(const ZDIB& dib);

private:
    void Send(uint16_t value);

    ZNotifyTarget* owner_ = nullptr;
    uint16_t notifyCode_ = kProgressNotifyCode;
    int32_t error_ = kErrorNone;
    bool notifyStartEnd_ = true;
    bool notifyProgress_ = true;
};
