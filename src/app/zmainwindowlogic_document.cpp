// The main window's side of the document controller: the seam through which the controller
// reaches the chart the window holds, and the File commands handed to the controller.
#include "app/zmainwindowlogic.h"
#include "document/zchartfile_dialog.h"
#include "lib/zstr.h"
#include "lib/zstrunicode.h"
#include "palette/zpalettelast.h"

// The controller's view of the window. Every query reads the window's chart or flags through the
// held reference, and every action forwards to a window method, so a seam must not outlive the
// window it was made from.
class ZMainWindowLogic::DocumentSeam : public ZDocumentSeam {
public:
    explicit DocumentSeam(ZMainWindowLogic& window) : w_(window) {}

    bool ChartPresent() const override { return w_.chartPresent_; }
    bool ChartReadOnly() const override { return w_.chart_.ReadOnly(); }
    bool ChartHasUnsavedChanges() const override { return NeedsSaveChangesPrompt(w_.chart_); }
    std::string ChartFileName() const override { return w_.chart_.FileName(); }
    std::string ChartTitle() const override {
        return ZStrToUtf8(ZStr(w_.chart_.Info().title), w_.chart_.TextCodePage());
    }

    // The dialog starts from the window's current palette and may change it. On cancel nothing is
    // touched and false returns. After OK the chart is prepared first, then the title and the
    // command states follow: editable, print and close allowed, tools not kept.
    bool MakeNewChart() override {
        int paletteId = w_.paletteId_;
        if (!w_.RunNewChartDialog(paletteId)) return false;
        w_.PrepareNewChart(paletteId);
        w_.UpdateTitle();
        w_.UpdateCommandStates(true, true, true, false);
        return true;
    }
    bool LoadChart(const std::string& path) override { return w_.LoadChartFile(path); }
    bool SaveChart(const std::string& path) override { return w_.SaveChartFile(path); }
    bool SaveOxs(const std::string& path) override { return w_.SaveOxsFile(path); }
    void SetChartFileName(const std::string& path) override { w_.chart_.SetFileName(path); }
    // The lock moves to the new path only when the save succeeded; the title is refreshed either
    // way.
    void ChartSavedAs(const std::string& path, bool saved) override {
        if (saved) w_.LockSavedChart(path);
        w_.UpdateTitle();
    }
    void CloseChart() override {
        // The current colour is stored for this palette before the state is cleared, so
        // LoadPaletteWindow can select it again the next time this palette loads.
        SaveLastColour(w_.paletteId_, w_.current_.Code());
        w_.CloseChartState();
    }

private:
    ZMainWindowLogic& w_;
};

// The seam keeps a reference to *this, so the window must outlive the returned object.
std::unique_ptr<ZDocumentSeam> ZMainWindowLogic::MakeDocumentSeam() { return std::make_unique<DocumentSeam>(*this); }

// The File commands only pass through: documents_ decides on prompts and dialogs and calls back
// through the seam. QueryClose is true when the user cancelled.
bool ZMainWindowLogic::QueryClose() { return documents_.QueryClose(); }
void ZMainWindowLogic::CommandNew() { documents_.New(); }
void ZMainWindowLogic::CommandOpen() { documents_.Open(); }
bool ZMainWindowLogic::CommandSave() { return documents_.Save(); }
bool ZMainWindowLogic::CommandSaveAs() { return documents_.SaveAs(); }
void ZMainWindowLogic::CommandClose() { documents_.Close(); }
