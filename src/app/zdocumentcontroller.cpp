/*
 * Runs the chart's New, Open, Save, Save As and Close flows, asking the user through host_ and
 * leaving all chart work to seam_. QueryClose is the gate that New, Open and Close pass first;
 * when it returns true, the flow stops. Save falls back to SaveAs for a chart that has no file
 * name yet. SaveAs picks the OXS or chart format from the chosen name and filter, asks before
 * overwriting, then calls SetChartFileName, SaveChart and ChartSavedAs in that order.
 */
#include "app/zdocumentcontroller.h"

#include <filesystem>

#include "app/zmainwindowhost.h"
#include "document/zchartfile_dialog.h"
#include "document/zchartfile_messages.h"
#include "document/zoxsfile.h"
#include "document/zoxsmessages.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"

std::string StoredDocumentFolder(const char* key) {
    std::string folder;
    // The empty default means a missing key and an empty value both fall back to the documents
    // folder.
    ReadSetting("[Default]", key, "", folder);
    if (folder.empty()) folder = GetAppPath(kAppPathDocumentsFolder);
    return folder;
}

bool ZDocumentController::QueryClose() {
    // A chart without unsaved changes, or no chart at all, goes without any question.
    if (!seam_.ChartHasUnsavedChanges()) return false;
    const int language = GetLanguage();
    const int answer = host_.ShowMessage(SaveChangesQuestion(language), SaveChangesCaption(language), kMsgYesNoCancel);
    // If the user says Yes but the save fails, this returns true, so the chart stays open.
    if (answer == kMsgResultYes) return !Save();
    // No gives false, so the chart is discarded. Cancel, or any other answer, keeps it.
    return answer != kMsgResultNo;
}

void ZDocumentController::New() {
    if (QueryClose()) return;
    seam_.MakeNewChart();
}

void ZDocumentController::Open() {
    if (QueryClose()) return;
    std::string path;
    if (!host_.AskOpenFileName(StoredDocumentFolder("STH_LastLoadedDir"), kChartOpenFilter, path)) return;
    seam_.LoadChart(path);
}

bool ZDocumentController::Save() {
    // A read-only chart, or no chart, returns false before any dialog opens.
    if (seam_.ChartReadOnly() || !seam_.ChartPresent()) return false;
    const std::string name = seam_.ChartFileName();
    if (name.empty()) return SaveAs();
    return seam_.SaveChart(name);
}

bool ZDocumentController::SaveAs() {
    if (seam_.ChartReadOnly() || !seam_.ChartPresent()) return false;
    const int language = GetLanguage();
    std::string chosen;
    // Starts at 1; the host's default dialog also reports 1.
    int filterIndex = 1;
    if (!host_.AskSaveFileNameOfType(StoredDocumentFolder("STH_LastSavedDir"), kChartSaveFilter,
                                     DefaultChartFileName(seam_.ChartTitle()), filterIndex, chosen))
        return false;
    // OXS when the name says so, or when the OXS type was chosen and the name has no extension.
    if (HasOxsExtension(chosen) ||
        (filterIndex == kChartSaveFilterOxs && std::filesystem::path(chosen).extension().empty()))
        return seam_.SaveOxs(HasOxsExtension(chosen) ? chosen : chosen + ".oxs");
    // Any name not sent to OXS lands here, for example "rose.txt" with the OXS filter, since its
    // extension is not empty. By contrast "rose" with the OXS filter became "rose.oxs" above,
    // without the chart taking that name.
    const std::string path = WithChartExtension(chosen);
    // The error_code overload does not throw: if the check fails, it counts as "not there" and no
    // overwrite question is asked.
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        host_.ShowMessage(OverwriteQuestion(path, language), SaveAsCaption(language), kMsgYesNo) != kMsgResultYes) {
        return false;
    }
    // The chart takes the new name before the write. ChartSavedAs then gets the write's result
    // even when it failed.
    seam_.SetChartFileName(path);
    const bool saved = seam_.SaveChart(path);
    seam_.ChartSavedAs(path, saved);
    return saved;
}

void ZDocumentController::Close() {
    // Closing goes back to the no-chart state only when QueryClose lets the chart go.
    if (QueryClose()) return;
    seam_.CloseChart();
}
