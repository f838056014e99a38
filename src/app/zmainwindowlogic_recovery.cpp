// The main window's crash recovery copies and the lock file of the open chart.
#include <cstdlib>

#include "app/zmainwindowlogic.h"
#include "document/zchartfile_dialog.h"
#include "document/zchartfile_messages.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"

namespace {

constexpr int kDefaultRecoveryMinutes = 2;
constexpr int kMaxRecoveryMinutes = 24 * 60;

}  // namespace

ZRecoveryStore& ZMainWindowLogic::Recovery() {
    if (!recovery_) recovery_ = std::make_unique<ZRecoveryStore>(ZRecoveryStore::DefaultFolder());
    return *recovery_;
}

int ZMainWindowLogic::RecoveryMinutes() const {
    std::string text;
    ReadSetting("[Default]", "RecoveryMinutes", std::to_string(kDefaultRecoveryMinutes), text);
    char* end = nullptr;
    const long minutes = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || minutes < 0) return kDefaultRecoveryMinutes;
    return int(minutes > kMaxRecoveryMinutes ? kMaxRecoveryMinutes : minutes);
}

void ZMainWindowLogic::RecoveryTick() {
    if (!chartPresent_ || !NeedsSaveChangesPrompt(chart_)) {
        if (recovery_) recovery_->Remove();
        return;
    }
    // An area being moved is not in the planes: the copy waits until it is put down.
    if (view_.HasFloatingArea()) return;
    // The comment as typed belongs to the copy; the chart's flags stay as they are.
    chart_.Comment() = ZStrFromUtf8(host_.CommentText()).Bytes();
    ZChartSaveOptions options;
    options.totalStitchCount = ops_.LastCount().total;
    options.beadOffsetParity = uint8_t(view_.BeadOffsetParity());
    Recovery().Write(chart_, chart_.FileName(), options);
}

void ZMainWindowLogic::ForgetRecoveryCopy() {
    if (recovery_) recovery_->Remove();
}

bool ZMainWindowLogic::OfferRecovery() {
    const std::vector<ZRecoveryEntry> left = Recovery().Orphans();
    if (left.empty()) return false;
    const ZRecoveryEntry& entry = left.front();
    const int language = GetLanguage();
    const int answer = host_.ShowMessage(RecoveryOfferQuestion(entry.originalPath, entry.savedTime, language),
                                         RecoveryOfferCaption(language), kMsgYesNoCancel | kMsgFlagWarning);
    if (answer == kMsgResultNo) Recovery().Discard(entry);
    if (answer != kMsgResultYes) return false;

    restoring_ = true;
    const bool loaded = LoadChartFile(entry.chartPath);
    restoring_ = false;
    if (!loaded) return false;
    // The chart comes back under its own name, modified: nothing is saved until the user says so.
    chart_.SetFileName(entry.originalPath);
    chart_.SetModified(true);
    UpdateTitle();
    if (!entry.originalPath.empty()) {
        auto lock = std::make_unique<ZDocumentLock>();
        if (lock->Acquire(entry.originalPath) == ZLockResult::kAcquired) chartLock_ = std::move(lock);
    }
    // The copy becomes this instance's own before the old one goes.
    RecoveryTick();
    if (Recovery().HasCopy()) Recovery().Discard(entry);
    return true;
}

// ---- the chart lock ----------------------------------------------------------------------------

bool ZMainWindowLogic::LockChartForOpen(const std::string& path, bool& readOnly) {
    readOnly = false;
    pendingLock_.reset();
    keepCurrentLock_ = false;
    if (restoring_) return true;
    // The chart open now is opened again: its lock stays.
    if (HoldsChartLock() && ZDocumentLock::LockPathFor(path) == ZDocumentLock::LockPathFor(chart_.FileName())) {
        keepCurrentLock_ = true;
        return true;
    }
    auto lock = std::make_unique<ZDocumentLock>();
    ZLockOwner other;
    if (lock->Acquire(path, &other) == ZLockResult::kHeldElsewhere) {
        const int language = GetLanguage();
        const int answer = host_.ShowMessage(ChartOpenElsewhereQuestion(path, other.host, other.pid, language),
                                             ChartOpenCaption(language), kMsgYesNoCancel | kMsgFlagWarning);
        if (answer == kMsgResultCancel) return false;
        if (answer == kMsgResultYes) {
            readOnly = true;
            return true;
        }
        lock->TakeOver(path);
    }
    pendingLock_ = std::move(lock);
    return true;
}

void ZMainWindowLogic::KeepPendingLock(bool loaded) {
    if (keepCurrentLock_) {
        keepCurrentLock_ = false;
        return;
    }
    if (loaded) {
        chartLock_ = std::move(pendingLock_);
    } else {
        pendingLock_.reset();
    }
}

void ZMainWindowLogic::ReleaseChartLock() { chartLock_.reset(); }

void ZMainWindowLogic::LockSavedChart(const std::string& path) {
    if (HoldsChartLock() && ZDocumentLock::LockPathFor(path) == ZDocumentLock::LockPathFor(chart_.FileName())) return;
    auto lock = std::make_unique<ZDocumentLock>();
    if (lock->Acquire(path) == ZLockResult::kAcquired) {
        chartLock_ = std::move(lock);
    } else {
        chartLock_.reset();
    }
}
