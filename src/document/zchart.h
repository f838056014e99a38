#pragma once
// ZChart: the chart, the one object that owns everything a chart file holds: the planes (cells),
// the shape set (back stitches, specialty stitches, French knots, cut lines), the thread table
// (ZThreadTable: the list's rows and the colour index slots), the chart information, the comment
// and the cloth. The main window
// holds one for the whole run; the no-chart state is a state of it (width = height = 0), not an
// absence. Views refer to its planes and shapes; panes follow it through ZChartListener.
#include <memory>
#include <string>

#include "document/zchartinfo.h"
#include "document/zcharthistory.h"
#include "document/zplaneset.h"
#include "document/zshapeset.h"
#include "lib/zcolour.h"
#include "palette/zcolourlist.h"
#include "palette/zmarktable.h"
#include "palette/zthreadtable.h"

class ZChartListener {
public:
    virtual ~ZChartListener() = default;
    // New planes (new, loaded or closed chart): views re-apply magnification and bead offset mode.
    virtual void OnChartReplaced() {}
    // The colour table must be emptied: every mark-table entry freed, the colour list emptied and
    // its row counter set to 1.
    virtual void OnColourTableCleared() {}
    // The shape set (back stitches and other shapes) must be emptied.
    virtual void OnShapesCleared() {}
    virtual void OnFileNameChanged() {}
    virtual void OnClothColourChanged() {}
    virtual void OnModifiedChanged() {}
    // Closing a chart stores the palette's current colour ("LastColor_%d").
    virtual void OnChartClosing() {}
};

class ZChart {
public:
    ZChart();

    void SetListener(ZChartListener* listener) { listener_ = listener; }

    // Size in cells, from the planes; 0 x 0 is the no-chart state.
    int32_t Width() const { return planes_.Width() / cellUnit_; }
    int32_t Height() const { return planes_.Height() / cellUnit_; }
    bool ChartPresent() const { return Width() != 0 && Height() != 0; }
    int CellUnit() const { return cellUnit_; }

    ZPlaneSet& Planes() { return planes_; }
    const ZPlaneSet& Planes() const { return planes_; }
    // The shapes drawn over the cells.
    ZShapeSet& Shapes() { return shapes_; }
    const ZShapeSet& Shapes() const { return shapes_; }
    // The thread table: one row per thread (colour, mark, code, count) in list order, and the
    // colour index slots (colour index -> colour, mark, line pattern).
    ZThreadTable& Threads() { return threads_; }
    const ZThreadTable& Threads() const { return threads_; }
    // Empties the thread table and the shape set (a new, closed or replaced chart).
    void ClearThreadsAndShapes();

    // The undo history of the planes, the shapes and the thread table.
    ZChartHistory& History() { return BoundHistory(); }
    const ZChartHistory& History() const { return *history_; }

    ZChartInfo& Info() { return info_; }
    const ZChartInfo& Info() const { return info_; }
    // The comment: lines, each with its own line end (CR, LF, CR LF, or none for the last).
    std::string& Comment() { return comment_; }
    const std::string& Comment() const { return comment_; }

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName);

    // The chart is modified while its history stands away from the clean mark (set when the chart
    // was made, loaded or saved; a dropped or overwritten mark is never reached again), after a
    // change that has no undo step (chart settings, resize, import, a chart opened as a new one),
    // or when its comment was edited (the comment editor's own flag). Without a chart only the
    // comment counts.
    bool Modified() const {
        return (ChartPresent() && (forcedModified_ || !history_->AtCleanMark())) || commentModified_;
    }
    // True: a change without an undo step makes the chart modified until it is saved (only while a
    // chart is present). False: the chart matches its file again (see ClearModified), the comment
    // aside.
    void SetModified(bool modified);
    void SetCommentModified(bool modified);
    bool CommentModified() const { return commentModified_; }
    // The chart matches its file (saved or loaded): the clean mark goes to the history's cursor
    // and both flags are cleared.
    void ClearModified();
    // The history moved (a step recorded, undone or redone, or the history started again): the
    // listener hears when that changed Modified().
    void HistoryMoved() { ReportModified(); }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // The code page the ordinary text of the chart's texts (title, author, cloth name, comment)
    // was written in: the system's own unless loading found text of the other language (a chart
    // from a Japanese system read on a Western one, or the reverse). Only reading uses it; the
    // stored bytes stay as they are.
    int TextCodePage() const;
    void SetTextCodePage(int codePage) { textCodePage_ = codePage; }

    ZColour ClothColour() const { return clothColour_; }
    const std::string& ClothColourName() const { return clothColourName_; }
    void SetClothColour(ZColour colour, const std::string& name);

    // Resets the chart information to a new chart's, clears the comment, white cloth.
    void NewChartInfo(int16_t cellUnit, int32_t width, int32_t height);
    // New planes of the given pixel size filled with the cloth colour, no shapes, no file name, an
    // empty colour table. False when the planes cannot be made (the chart is then absent).
    bool NewEmptyChart(int32_t planeWidth, int32_t planeHeight);
    // Back to the no-chart state.
    void CloseChart();

private:
    // The history, pointed at this chart's thread table (a moved chart takes its history along).
    ZChartHistory& BoundHistory();
    // Tells the listener when Modified() is no longer what it was last told.
    void ReportModified();

    ZChartListener* listener_ = nullptr;
    ZPlaneSet planes_;
    ZShapeSet shapes_;
    ZThreadTable threads_;
    std::unique_ptr<ZChartHistory> history_ = std::make_unique<ZChartHistory>();
    ZChartInfo info_;
    std::string comment_;
    std::string fileName_;
    int cellUnit_ = 2;
    bool forcedModified_ = false;  // a change without an undo step
    bool commentModified_ = false;
    bool reportedModified_ = false;
    bool readOnly_ = true;
    int textCodePage_ = 0;  // 0: the system's code page
    ZColour clothColour_ = 0xFFFFFF;
    std::string clothColourName_;
};

// The chart's former name, kept while callers move over to ZChart.

// The view's vertical magnification: m x horizontal count / vertical count when both counts are
// greater than 0, else m (square cells).
double VerticalScale(double magnification, double horizontalCount, double verticalCount);
