// The main window's OXS files: opening one as a new chart and saving the chart as one.
#include <filesystem>

#include "app/zmainwindowlogic.h"
#include "document/zchartfile_messages.h"
#include "document/zoxsfile.h"
#include "document/zoxsmessages.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zstrunicode.h"
#include "palette/zpalettecache.h"

namespace {

std::string FolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string() : parent.string() + "/";
}

}  // namespace

bool ZMainWindowLogic::OpenOxsFile(const std::string& path) {
    WriteSetting("[Default]", "STH_LastLoadedDir", FolderOf(path));
    const int language = GetLanguage();
    ZPaletteCache palettes(dataFile_);
    host_.SetWaitCursor(true);
    const ZOxsLoadResult result = LoadOxsChart(chart_, path, [&](int id) { return palettes.Get(id); });
    host_.SetWaitCursor(false);
    if (!result.Ok()) {
        // Nothing was replaced: the open chart stays as it was.
        host_.ShowMessage(OxsOpenErrorMessage(result, path, language), ChartOpenCaption(language),
                          kMsgOk | kMsgFlagError);
        return false;
    }
    // A new chart of the file's content: it has no name, so Save asks for a ".sth" name and the
    // OXS file is never written over by accident. The chart it replaces gives up its lock and its
    // recovery copy.
    ReleaseChartLock();
    ForgetRecoveryCopy();
    SelectPalette(result.import.paletteId);
    realBeads_ = false;
    view_.SetBeadTextures(realBeads_);
    ShowLoadedChart();
    chart_.SetFileName("");
    UpdateCommandStates(true, true, true, true);
    RecountStitches();
    chart_.SetModified(true);
    UpdateTitle();
    recentFiles_.Add(path);
    if (const std::string notes = OxsNotesMessage(result.import.notes, true, language); !notes.empty())
        host_.ShowMessage(notes, ChartOpenCaption(language), kMsgOk);
    return true;
}

bool ZMainWindowLogic::SaveOxsFile(const std::string& path) {
    const int language = GetLanguage();
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        host_.ShowMessage(OverwriteQuestion(path, language), SaveAsCaption(language), kMsgYesNo) != kMsgResultYes)
        return false;
    // The comment as typed goes into the chart first.
    chart_.Comment() = ZStrFromUtf8(host_.CommentText()).Bytes();
    // What OXS cannot hold is said before anything is written.
    if (const ZOxsNotes losses = OxsSaveLosses(chart_); !losses.empty() &&
        host_.ShowMessage(OxsSaveQuestion(losses, language), SaveAsCaption(language), kMsgYesNo) != kMsgResultYes)
        return false;
    WriteSetting("[Default]", "STH_LastSavedDir", FolderOf(path));
    host_.SetWaitCursor(true);
    const ZOxsSaveResult result = SaveOxsChart(chart_, path);
    host_.SetWaitCursor(false);
    if (!result.written) {
        host_.ShowMessage(OxsSaveFailedMessage(path, language), SaveAsCaption(language), kMsgOk | kMsgFlagError);
        return false;
    }
    SetStatusText(ChartSavedStatusText(language));
    return true;
}
