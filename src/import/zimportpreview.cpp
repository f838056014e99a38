/*
 * Runs preview computations on one worker thread started by the constructor. Request stores the
 * newest settings and wakes the worker. Run copies them and the palette's colours under the mutex,
 * computes with the mutex released, and publishes only if no newer request came meanwhile. Take
 * hands each result out once, and the destructor stops and joins the worker.
 */
#include "import/zimportpreview.h"

#include <utility>

// worker_ is the last member declared, so the thread starts only after every other member is
// initialised.
ZImportPreview::ZImportPreview(const ZDIB& picture) : picture_(picture), worker_([this] { Run(); }) {}

ZImportPreview::~ZImportPreview() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Setting stop_ under the lock means the worker's wait cannot miss it; Run checks stop_
        // before pending_, so a waiting request is abandoned.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ZImportPreview::SetCandidates(int paletteId, const ZColourItems& candidates, const ZColourItems& threads) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A later call replaces the palette's lists; a computation under way keeps the copies it took.
    candidates_[paletteId] = {candidates, threads};
}

bool ZImportPreview::HasCandidates(int paletteId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return candidates_.count(paletteId) > 0;
}

void ZImportPreview::Request(const ZImportPreviewRequest& request) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Compared with the last request accepted, not with the result, so repeating it after Take
        // computes nothing.
        if (anyRequest_ && request == last_) return;
        anyRequest_ = true;
        last_ = request;
        next_ = request;
        pending_ = true;
    }
    wake_.notify_all();
}

bool ZImportPreview::Take(ZImportPreviewResult& result) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ready_) return false;
    result = std::move(result_);
    ready_ = false;
    return true;
}

void ZImportPreview::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // busy_ covers the time between the worker clearing pending_ and finishing.
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

bool ZImportPreview::Compute(const ZDIB& picture, const ZImportPreviewRequest& request, const ZColourItems* candidates,
                             const ZColourItems* threads, ZImportPreviewResult& result) {
    ZDIB work;
    if (!ScalePictureToCells(picture, request.cellsWidth, request.cellsHeight, work)) return false;
    ZColourReduction reduction = request.reduction;
    reduction.candidates = candidates;
    reduction.threads = threads;
    reduction.owner = nullptr;
    reduction.step = nullptr;
    ZColourItems list;
    if (!ReduceColours(work, reduction, list)) return false;
    result.cells = std::move(work);
    result.threads = int(list.size());
    result.request = request;
    return true;
}

void ZImportPreview::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (stop_) return;
        const ZImportPreviewRequest request = next_;
        pending_ = false;
        busy_ = true;
        const auto found = candidates_.find(request.paletteId);
        // Copies are taken while locked because SetCandidates may change the map during Compute;
        // empty lists become null pointers.
        const ZColourItems candidates = found != candidates_.end() ? found->second.first : ZColourItems{};
        const ZColourItems threads = found != candidates_.end() ? found->second.second : ZColourItems{};
        lock.unlock();
        ZImportPreviewResult result;
        const bool ok = Compute(picture_, request, candidates.empty() ? nullptr : &candidates,
                                threads.empty() ? nullptr : &threads, result);
        lock.lock();
        busy_ = false;
        // A newer request makes this result stale: it is dropped and the newer one computed.
        if (ok && !pending_) {
            result_ = std::move(result);
            ready_ = true;
        }
        // A failed Compute leaves any earlier untaken result in place.
        if (!pending_) idle_.notify_all();
    }
}
