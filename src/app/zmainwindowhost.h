#pragma once
// What the main window's logic needs from the platform window around it. The Qt main window
// implements it; tests pass a recording double. Message boxes come from ZPlatform.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/zplatform.h"

class ZDialogRunner;
class ZChartPrintout;
struct ZPreviewChartSettings;
class ZExportHost;
struct ZChartInfoText;

class ZMainWindowHost : public ZPlatform {
public:
    // --- desktop and window ------------------------------------------------------------------
    // Opens a document with the desktop's default program (verb "open").
    virtual void OpenDocument(const std::string& verb, const std::string& fileName) = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    virtual void SplashProgress(int percent) = 0;
    // Asks the window to close (the close then asks the logic's QueryClose).
    virtual void CloseWindow() = 0;
    // Lets pending interface events run (long operations).
    virtual void PumpEvents() {}
    // Starts another process of this program with the arguments (after the program itself), shown
    // in a window of its own. False when it could not be started.
    virtual bool StartNewInstance(const std::vector<std::string>& /*arguments*/) { return false; }
    // Whether the key that sends a chosen recent file to a new window (Shift) is held.
    virtual bool NewWindowKeyHeld() const { return false; }

    // Shows a text (UTF-8) in a read-only window of the editor's own (Help > Read me), so it
    // never depends on a program being registered for text files.
    virtual void ShowTextWindow(const std::string& /*title*/, const std::string& /*text*/) {}

    // --- dialogs ------------------------------------------------------------------------------
    virtual ZDialogRunner& Dialogs() = 0;
    // The runner of the import command's chart dialog (which has a live preview on screen).
    virtual ZDialogRunner& ImportDialogs() { return Dialogs(); }
    // File dialogs: filter in the "Description|*.ext|" form; false on Cancel.
    virtual bool AskOpenFileName(const std::string& folder, const std::string& filter, std::string& chosen) = 0;
    virtual bool AskSaveFileName(const std::string& folder, const std::string& filter,
                                 const std::string& defaultName, std::string& chosen) = 0;
    // The save dialog that also tells which filter (from 1) the user ended on, so that a name
    // typed without an extension takes the chosen file type. Without its own dialog the filter
    // is reported as the first.
    virtual bool AskSaveFileNameOfType(const std::string& folder, const std::string& filter,
                                       const std::string& defaultName, int& filterIndex, std::string& chosen) {
        filterIndex = 1;
        return AskSaveFileName(folder, filter, defaultName, chosen);
    }
    // The open dialog of pictures: title, folder, filter lines and the filter (from 1) selected
    // first; the filter the user ended on comes back. False on Cancel.
    virtual bool AskOpenPictureFile(const std::string& title, const std::string& folder, const std::string& filter,
                                    int& filterIndex, std::string& chosen) = 0;
    // The windows of the export command (save dialog, the view drawn whole).
    virtual ZExportHost& ExportHost() = 0;
    // The about box with its text.
    virtual void ShowAbout(const std::string& text) = 0;
    // The information of a read-only chart: a message box whose labels are bold.
    virtual void ShowChartInfo(const ZChartInfoText& text) = 0;

    // --- clipboard ----------------------------------------------------------------------------
    // The chart clipboard format ("ZTKLB_CF_7301"): present, written, read (empty when absent).
    virtual bool ClipboardHasChartFormat() = 0;
    virtual void SetChartClipboard(const std::vector<uint8_t>& block) = 0;
    virtual std::vector<uint8_t> ChartClipboard() = 0;

    // --- children -----------------------------------------------------------------------------
    virtual void ShowChild(uint16_t control, bool show) = 0;
    // The visible page (from 1) of a tab window: the main tab (10) or the two option windows
    // (251, 256).
    virtual void SelectPage(uint16_t control, int page) = 0;
    // The chosen row (from 0) of one of the lists 221, 222, 223.
    virtual void SelectListRow(uint16_t control, int row) = 0;
    virtual void EnableChild(uint16_t control, bool enabled) = 0;
    virtual void FocusChild(uint16_t control) = 0;
    // Pane sizes in pixels, and the room they are measured against.
    virtual void SetPalettePaneWidth(int width) = 0;
    virtual void SetCommentPaneHeight(int height) = 0;
    virtual int ClientWidth() const = 0;
    virtual int ChartAreaHeight() const = 0;
    // The palette window between its place in the pane and a large window (80 % of the main
    // window).
    virtual void SetPaletteEnlarged(bool enlarged) = 0;

    // --- comment editor (multi-line text, UTF-8) ---------------------------------------------
    virtual std::string CommentText() const = 0;
    virtual void SetCommentText(const std::string& text) = 0;
    virtual void SetCommentReadOnly(bool readOnly) = 0;
    // Undo, redo, cut, copy or paste (201..205) on the editor's own text.
    virtual void CommentEdit(uint16_t command) = 0;
    // Whether the editor can perform that command now.
    virtual bool CommentCanEdit(uint16_t command) const = 0;

    // --- status bar ---------------------------------------------------------------------------
    virtual void SetStatusText(const std::string& text) = 0;
    // A progress display at percent 0..100; a negative value removes it.
    virtual void SetProgress(const std::string& text, int percent) = 0;
    // The colour total label of the colour panel.
    virtual void SetColourTotal(const std::string& text) = 0;

    // --- print preview ------------------------------------------------------------------------
    // Opens the print preview window over the chart page composer (its chart bound) with the
    // chart's print settings; `beadsProcedure` is the "BeadsProcedure" switch. The window hides
    // the main window while it is open and reports its closing through ZMainWindowLogic::PreviewClosed.
    // False when no preview window could be made.
    virtual bool OpenPrintPreview(ZChartPrintout& /*composer*/, const ZPreviewChartSettings& /*settings*/,
                                  bool /*beadsProcedure*/) {
        return false;
    }
};
