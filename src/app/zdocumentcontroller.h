#pragma once
// ZDocumentController: the open chart's file life: New, Open, Save, Save As and Close with the
// questions they ask (save the changes?, overwrite?, which file type?). It decides and asks; the
// reading and writing of the chart, the lock of its file and its recovery copy stay with the
// holder of the chart, reached through ZDocumentSeam. Dialogs and messages go through the
// window's host, so every flow is tested without a display.
#include <string>

class ZMainWindowHost;

// What the controller needs of the one who holds the chart (the main window).
class ZDocumentSeam {
public:
    virtual ~ZDocumentSeam() = default;

    // --- the chart's state ---------------------------------------------------------------------
    virtual bool ChartPresent() const = 0;
    virtual bool ChartReadOnly() const = 0;
    // Whether closing the chart would lose changes the user has not saved.
    virtual bool ChartHasUnsavedChanges() const = 0;
    // The chart's file name (empty for a chart never saved) and its title (UTF-8).
    virtual std::string ChartFileName() const = 0;
    virtual std::string ChartTitle() const = 0;

    // --- the operations on it ------------------------------------------------------------------
    // The new chart dialog; on OK the new chart takes the old one's place. False when cancelled.
    virtual bool MakeNewChart() = 0;
    // Opens the chart file (or OXS file); its errors have been shown when it answers false.
    virtual bool LoadChart(const std::string& path) = 0;
    // Writes the chart file; a failure has been shown when it answers false.
    virtual bool SaveChart(const std::string& path) = 0;
    // Writes the chart as an OXS file (the chart keeps its own file name).
    virtual bool SaveOxs(const std::string& path) = 0;
    // Save As: the chart takes the new name before it is written; after the write the title
    // follows, and on success the file's lock.
    virtual void SetChartFileName(const std::string& path) = 0;
    virtual void ChartSavedAs(const std::string& path, bool saved) = 0;
    // Back to the no-chart state (the last colour is kept for the palette).
    virtual void CloseChart() = 0;
};

class ZDocumentController {
public:
    ZDocumentController(ZDocumentSeam& seam, ZMainWindowHost& host) : seam_(seam), host_(host) {}

    // The save-changes question before the chart goes; true when the user cancelled (or the
    // save he asked for failed), so the chart stays.
    bool QueryClose();
    // File > New, Open, Save, Save As, Close.
    void New();
    void Open();
    bool Save();
    bool SaveAs();
    void Close();

private:
    ZDocumentSeam& seam_;
    ZMainWindowHost& host_;
};

// The folder a file dialog starts in: the folder kept under `key` in "[Default]", else the user's
// documents folder.
std::string StoredDocumentFolder(const char* key);
