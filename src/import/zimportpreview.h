#pragma once
// The live preview of the import dialog: the chart the current settings would make, computed on
// a worker thread so that typing into the dialog never waits for it. The newest request wins;
// a request made while one is computed starts when that one ends.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "imaging/zcolouritems.h"
#include "import/zimportpipeline.h"
#include "lib/zdib.h"

struct ZImportPreviewRequest {
    int32_t cellsWidth = 1;
    int32_t cellsHeight = 1;
    ZColourReduction reduction;  // candidates, owner and step are ignored
    int paletteId = 1;
    bool operator==(const ZImportPreviewRequest& o) const {
        return cellsWidth == o.cellsWidth && cellsHeight == o.cellsHeight && paletteId == o.paletteId &&
               reduction.colours == o.reduction.colours && reduction.method == o.reduction.method &&
               reduction.dithering == o.reduction.dithering && reduction.cleanup == o.reduction.cleanup;
    }
};

struct ZImportPreviewResult {
    ZDIB cells;        // one pixel per cell, in thread colours
    int threads = 0;   // colours of the result
    ZImportPreviewRequest request;
};

class ZImportPreview {
public:
    // `picture` (the cut-down picture) must outlive the preview.
    explicit ZImportPreview(const ZDIB& picture);
    ~ZImportPreview();
    ZImportPreview(const ZImportPreview&) = delete;
    ZImportPreview& operator=(const ZImportPreview&) = delete;

    // Gives a palette's colours (called on the caller's thread, once per palette).
    void SetCandidates(int paletteId, const ZColourItems& candidates, const ZColourItems& threads);
    bool HasCandidates(int paletteId) const;

    // Asks for the chart of these settings; a request equal to the last one does nothing.
    void Request(const ZImportPreviewRequest& request);
    // The newest finished result not taken yet; false when there is none.
    bool Take(ZImportPreviewResult& result);
    // Waits until no request is pending or being computed (for tests and shutdown).
    void WaitIdle();

    // The computation itself (no thread): what Request computes.
    static bool Compute(const ZDIB& picture, const ZImportPreviewRequest& request, const ZColourItems* candidates,
                        const ZColourItems* threads, ZImportPreviewResult& result);

private:
    void Run();

    const ZDIB& picture_;
    std::map<int, std::pair<ZColourItems, ZColourItems>> candidates_;  // per palette: candidates, threads
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool pending_ = false, busy_ = false, stop_ = false, ready_ = false, anyRequest_ = false;
    ZImportPreviewRequest next_, last_;
    ZImportPreviewResult result_;
    std::thread worker_;
};
