/*
 * Builds and runs the chart-size dialog: the form text is put together in Japanese or English, and
 * one ZResizeRect, the new chart as inclusive old-chart cells, is the state that the difference
 * fields, the size fields, the diagram and "Fit to data size" all rewrite. Each change goes
 * through a ZResizeRect factory, then ShowRect writes the six derived values, the message and the
 * diagram outline back. ChangeSizeCommand measures the chart in cells, runs the dialog and hands a
 * confirmed, allowed change to the view in pixels.
 */
#include "dialogs/zchartsize.h"

#include <cstdio>

#include "document/zchart.h"
#include "lib/zlanguage.h"
#include "uilang/zform.h"
#include "uilang/zuilex.h"
#include "view/zchartview.h"

namespace {

// Any language other than Japanese gets the English text.
const char* Pick(int language, const char* japanese, const char* english) {
    return language == kLangJapanese ? japanese : english;
}

// A signed whole-number field starting at 0, bounded by plus or minus kResizeMaxDifference, with
// the control identifier and a width of 60.
std::string DifferenceField(uint16_t id) {
    return "EDIT`S,I,0,-" + std::to_string(kResizeMaxDifference) + "," +
           std::to_string(kResizeMaxDifference) + "`" + std::to_string(id) + "`60;";
}

// The upper bound is 500 or the current value when larger: a loaded chart 620 wide gets a bound of
// 620, so its own size stays valid.
std::string SizeField(uint16_t id, int32_t value) {
    const int32_t most = value > kResizeMaxSide ? value : kResizeMaxSide;
    return "EDIT`S,I," + std::to_string(value) + ",1," + std::to_string(most) + "`" + std::to_string(id) +
           "`60;";
}

std::string MarginsText(int language, const ZDataMargins& m) {
    // Without any data the field shows a note instead of four zero margins.
    if (!m.any) return Pick(language, "データなし", "No data");
    char text[160];
    std::snprintf(text, sizeof text,
                  Pick(language, "上 %d  下 %d  左 %d  右 %d", "Top %d  Bottom %d  Left %d  Right %d"),
                  int(m.top), int(m.bottom), int(m.left), int(m.right));
    return text;
}

}  // namespace

ZResizeRect ZResizeRect::Unchanged(int32_t oldWidth, int32_t oldHeight) {
    return FromDifferences(oldWidth, oldHeight, 0, 0, 0, 0);
}

ZResizeRect ZResizeRect::FromDifferences(int32_t oldWidth, int32_t oldHeight, int32_t top, int32_t bottom,
                                         int32_t left, int32_t right) {
    ZResizeRect r;
    r.oldWidth = oldWidth;
    r.oldHeight = oldHeight;
    // Worked example: old 40 x 30 with top 2, bottom -3, left 0, right 5 gives cells {0, -2, 44,
    // 26}, so 45 x 29 and the same four differences read back.
    r.cells = ZRect{-left, -top, oldWidth - 1 + right, oldHeight - 1 + bottom};
    return r;
}

ZResizeRect ZResizeRect::FromSize(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight) {
    ZResizeRect r;
    r.oldWidth = oldWidth;
    r.oldHeight = oldHeight;
    // The rectangle is anchored at old cell (0, 0): 40 x 30 resized to 50 x 20 reads back as right
    // difference 10 and bottom difference -10.
    r.cells = ZRect{0, 0, newWidth - 1, newHeight - 1};
    return r;
}

ZChartSizeDialog::ZChartSizeDialog(int32_t oldWidth, int32_t oldHeight, const ZDataMargins& margins)
    : rect_(ZResizeRect::Unchanged(oldWidth, oldHeight)), margins_(margins) {
    diagram_.Open(oldWidth, oldHeight, margins);
    // The diagram gets the same upper bounds that SizeAllowed checks.
    diagram_.SetMaxSize(rect_.MaxWidth(), rect_.MaxHeight());
}

std::string ZChartSizeDialog::FormText(int language, int32_t oldWidth, int32_t oldHeight,
                                  const ZDataMargins& margins) {
    // An unsupported language falls back to English, so every Pick below sees a known value.
    const int L = language == kLangJapanese ? kLangJapanese : kLangEnglish;
    std::string f;
    f += "@TYPE`OKCANCEL;@SETTAB`130;";
    f += std::string("@TITLE`") + Pick(L, "Crossloom: 図案のサイズ変更", "Crossloom: Change the Chart Size") +
         ";";
    f += "@BODY;";
    f += std::string("HEADER`") + Pick(L, "現図案サイズ", "Org. Size") + ";@BR;";
    f += std::string("LABEL`") + Pick(L, "幅 x 高さ:", "Width x Height:") + ";TEXT`" +
         std::to_string(oldWidth) + " x " + std::to_string(oldHeight) + "`" + std::to_string(kRsOldSize) +
         ";@BR;";
    f += std::string("HEADER`") + Pick(L, "データサイズと差", "Diff. with data") + ";@BR;";
    f += std::string("LABEL`") + Pick(L, "空き:", "Empty:") + ";TEXT`" + MarginsText(L, margins) + "`" +
         std::to_string(kRsDataMargins) + ";BUTTON`" + Pick(L, "データに合せる", "Fit to data size") + "`" +
         std::to_string(kRsFit) + ";@BR;";
    f += std::string("HEADER`") + Pick(L, "現図案との差指定", "Specify Diff.") + ";@BR;";
    f += std::string("LABEL`") + Pick(L, "上:", "Top:") + ";" + DifferenceField(kRsTop) + "TEXT`" +
         Pick(L, "下:", "Bottom:") + "``60;" + DifferenceField(kRsBottom) + "@BR;";
    f += std::string("LABEL`") + Pick(L, "左:", "Left:") + ";" + DifferenceField(kRsLeft) + "TEXT`" +
         Pick(L, "右:", "Right:") + "``60;" + DifferenceField(kRsRight) + "@BR;";
    f += std::string("HEADER`") + Pick(L, "新図案サイズ指定", "Specify New Size") + ";@BR;";
    f += std::string("LABEL`") + Pick(L, "幅:", "Width:") + ";" + SizeField(kRsWidth, oldWidth) + "TEXT`" +
         Pick(L, "高さ:", "Height:") + "``60;" + SizeField(kRsHeight, oldHeight) + "@BR;";
    f += "TEXT``" + std::to_string(kRsMessage) + "`400;@BR;";
    // Tab order runs through the six fields and the Fit button, starting at the top difference.
    f += "@TABORDER`101,102,103,104,105,106,107;@FIRST`101;";
    return f;
}

std::string ZChartSizeDialog::SizeMessage(int language) {
    return Pick(language, "新しい図案の幅と高さは1から500目にしてください。",
                "The new chart must be 1 to 500 stitches wide and high.");
}

void ZChartSizeDialog::BuildForm() {
    Parse(FormText(GetLanguage(), rect_.oldWidth, rect_.oldHeight, margins_));
    // The Fit button is disabled when no data was found, matching FitToData's early return.
    Enable(kRsFit, margins_.any);
    ShowRect();
}

bool ZChartSizeDialog::FieldValue(uint16_t id, int32_t& value) const {
    int64_t whole = 0;
    if (!ZUiParseWholeInt(GetText(id), whole)) return false;
    // Numbers beyond 100000 are rejected before narrowing to int32_t, so a long entry cannot wrap;
    // the form's own ranges are narrower still.
    if (whole < -100000 || whole > 100000) return false;
    value = int32_t(whole);
    return true;
}

void ZChartSizeDialog::ShowRect() {
    SetText(kRsTop, std::to_string(rect_.TopDifference()));
    SetText(kRsBottom, std::to_string(rect_.BottomDifference()));
    SetText(kRsLeft, std::to_string(rect_.LeftDifference()));
    SetText(kRsRight, std::to_string(rect_.RightDifference()));
    SetText(kRsWidth, std::to_string(rect_.NewWidth()));
    SetText(kRsHeight, std::to_string(rect_.NewHeight()));
    // The message clears as soon as the size is back in range.
    SetText(kRsMessage, rect_.SizeAllowed() ? std::string() : SizeMessage(GetLanguage()));
    diagram_.SetCells(rect_.cells);
}

bool ZChartSizeDialog::DiagramMove(ZPoint point) {
    // False means the outline did not change, so the fields are left as they are.
    if (!diagram_.Move(point)) return false;
    rect_.cells = diagram_.Cells();
    ShowRect();
    return true;
}

void ZChartSizeDialog::OnControlNotify(uint16_t id, int code) {
    if (id == kRsFit && code == kFormNotifyPressed) {
        FitToData();
        return;
    }
    // Other notifications are ignored.
    if (code == kFormNotifyChanged) FieldChanged(id);
}

void ZChartSizeDialog::FieldChanged(uint16_t id) {
    // A field half typed (empty, a lone minus sign) leaves the rectangle as it was.
    int32_t value = 0;
    if (!FieldValue(id, value)) return;
    switch (id) {
        case kRsTop:
        case kRsBottom:
        case kRsLeft:
        case kRsRight: {
            int32_t top = rect_.TopDifference(), bottom = rect_.BottomDifference();
            int32_t left = rect_.LeftDifference(), right = rect_.RightDifference();
            (id == kRsTop ? top : id == kRsBottom ? bottom : id == kRsLeft ? left : right) = value;
            rect_ = ZResizeRect::FromDifferences(rect_.oldWidth, rect_.oldHeight, top, bottom, left, right);
            break;
        }
        case kRsWidth:
        case kRsHeight: {
            int32_t width = rect_.NewWidth(), height = rect_.NewHeight();
            (id == kRsWidth ? width : height) = value;
            // Width and height always rebuild from the top-left corner, so any earlier top or left
            // difference is dropped.
            rect_ = ZResizeRect::FromSize(rect_.oldWidth, rect_.oldHeight, width, height);
            break;
        }
        default:
            return;
    }
    // The field being typed in keeps its text; the others follow.
    const std::string typed = GetText(id);
    ShowRect();
    // Without this, ShowRect would replace text such as "05" with "5" while the user is still
    // typing.
    SetText(id, typed);
}

void ZChartSizeDialog::FitToData() {
    if (!margins_.any) return;
    // Margins are negated to remove the empty rows and columns: a top margin of 3 becomes top
    // difference -3, so cells.top is 3.
    rect_ = ZResizeRect::FromDifferences(rect_.oldWidth, rect_.oldHeight, -margins_.top, -margins_.bottom,
                                         -margins_.left, -margins_.right);
    ShowRect();
}

bool ZChartSizeDialog::OnOk() {
    // The dialog closes only on an allowed size; otherwise the message is shown again.
    if (rect_.SizeAllowed()) return true;
    SetText(kRsMessage, SizeMessage(GetLanguage()));
    return false;
}

bool ChangeSizeCommand(ZDialogRunner& runner, ZChart& doc, ZChartView& view) {
    if (doc.ReadOnly()) return false;
    const int32_t unit = view.CellUnit();
    // The unit is pixels per cell; a zero unit or an empty picture would make the cell size
    // meaningless.
    if (unit <= 0 || !view.Planes().HasPixels()) return false;
    const int32_t oldWidth = view.PictureWidth() / unit;
    const int32_t oldHeight = view.PictureHeight() / unit;
    if (oldWidth <= 0 || oldHeight <= 0) return false;
    const ZDataMargins margins =
        FindDataMargins(view.Planes(), view.BackgroundColour(), &view.Shapes(), view.FineFactor(), unit);

    ZForm<ZChartSizeDialog> form(oldWidth, oldHeight, margins);
    if (form.Run(runner) != kMsgResultOk) return false;
    const ZResizeRect& rect = form.Dialog().Rect();
    // An unchanged rectangle or a size out of range leaves the view untouched.
    if (!rect.Changed() || !rect.SizeAllowed()) return false;
    // Offsets are the negated top-left corner in pixels: cells.left -2 (two columns added on the
    // left) gives +2 * unit, shifting the old stitches right.
    if (!view.ResizeChart(rect.NewWidth() * unit, rect.NewHeight() * unit, -rect.cells.left * unit,
                          -rect.cells.top * unit))
        return false;
    // The information size is read back from the view after the resize rather than taken from the
    // rectangle.
    doc.Info().width = view.PictureWidth() / unit;
    doc.Info().height = view.PictureHeight() / unit;
    return true;
}
