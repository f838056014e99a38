// The live diagram of the change-size dialog on screen: its painted pixels, dragging a handle
// through the widget's mouse events, the cursors over the handles, and the whole window in both
// languages with nothing clipped or overlapping.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include "dialogs/qt/zchartsize_window.h"
#include "dialogs/qt/zdlg_selwindows.h"
#include "lib/zlanguage.h"
#include "test_paths.h"
#include "uilang/qt/zqttextmeasure.h"

namespace {

// Five passes of the event loop let show and paint events finish before geometry or pixels are
// read.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A 100 x 80 chart stitched in columns 10 .. 59 and rows 5 .. 44: 1.5 pixels a cell, the old
// chart from (125, 81) to (275, 201) and the data area from (140, 88) to (215, 148).
const ZDataMargins kMargins{true, 10, 5, 40, 35};

// The expected colours: grey ground, white old chart, black edges and frames, and red handles and
// new outline.
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kHandle = qRgb(224, 0, 0);

// All eight handles, in order around the outline from the top-left corner.
const ZResizeHandle kHandles[] = {
    ZResizeHandle::kTopLeft,     ZResizeHandle::kTop,    ZResizeHandle::kTopRight,   ZResizeHandle::kRight,
    ZResizeHandle::kBottomRight, ZResizeHandle::kBottom, ZResizeHandle::kBottomLeft, ZResizeHandle::kLeft};

// The language is set before BuildForm, so the form's texts and widths come from that language.
// The destructor restores the default for the next case or test.
struct Fixture {
    explicit Fixture(int language) {
        SetLanguage(language);
        dialog.SetTextMeasure(&measure);
        dialog.BuildForm();
    }
    ~Fixture() { ResetLanguageForTests(); }

    // Members are built in declaration order, dialog then measure. The constructor body hands the
    // measure's address over only after both exist.
    ZChartSizeDialog dialog{100, 80, kMargins};
    ZQtTextMeasure measure;
};

// Returns null when the control is missing or is not a spin box, which the callers check where it
// matters.
QSpinBox* Spin(const ZQtDialog& window, uint16_t id) {
    return qobject_cast<QSpinBox*>(window.ControlWidget(id));
}

// sendEvent delivers synchronously, so the dialog's fields and the widget's cursor have changed by
// the time this returns. The global position is mapped from the widget position.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Integer halving truncates. The bottom-right handle's rectangle centres on the old chart's corner
// (275, 201).
QPoint Centre(const ZRect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

QRect ToQRect(const ZRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

TEST(ChartSizeDiagramQt, PaintsGroundOldChartDataAndHandles) {
    Fixture f(kLangEnglish);
    ZQtChartSizeDialog window(f.dialog);
    // Right +10 and bottom -5 move the outline off the old chart's right and bottom edges.
    Spin(window, kRsRight)->setValue(10);
    Spin(window, kRsBottom)->setValue(-5);
    ASSERT_EQ(f.dialog.Diagram().OldChartRect(), (ZRect{125, 81, 275, 201}));
    ASSERT_EQ(f.dialog.Diagram().Outline(), (ZRect{125, 81, 290, 193}));
    const QImage image = window.Diagram()->grab().toImage();
    // The diagram has a fixed 525 × 365 size, which every pixel position below relies on.
    ASSERT_EQ(image.size(), QSize(525, 365));

    struct Probe {
        QPoint at;
        QRgb colour;
        const char* what;
    };
    // Probe (283, 170) lies between the old right edge at 275 and the new one at 290, so it must
    // show ground, not chart.
    const Probe probes[] = {
        {{2, 2}, kGrey, "ground, top-left"},
        {{520, 10}, kGrey, "ground, top-right"},
        {{520, 360}, kGrey, "ground, bottom-right"},
        {{130, 195}, kWhite, "old chart outside the data"},
        {{270, 90}, kWhite, "old chart, top-right"},
        {{275, 170}, kBlack, "old chart's right edge"},
        {{160, 201}, kBlack, "old chart's bottom edge"},
        {{283, 170}, kGrey, "between the old edge and the new outline"},
        {{290, 170}, qRgb(224, 0, 0), "new outline's right edge"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(image.pixel(p.at), p.colour) << p.what << " at " << p.at.x() << "," << p.at.y();
    }
    // The data area is filled, not white.
    EXPECT_NE(image.pixel(160, 100), kWhite);
    EXPECT_NE(image.pixel(160, 100), kGrey);

    // Each handle is a red square with a black frame. The pixels diagonally just outside the frame
    // must not be red, so the handle is no larger than its rectangle.
    for (ZResizeHandle h : kHandles) {
        const ZRect r = f.dialog.Diagram().HandleRect(h);
        EXPECT_EQ(image.pixel(Centre(r)), kHandle) << int(h);
        EXPECT_EQ(image.pixel(r.left, r.top), kBlack) << int(h);
        EXPECT_EQ(image.pixel(r.right, r.bottom), kBlack) << int(h);
        EXPECT_NE(image.pixel(r.left - 1, r.top - 1), kHandle) << int(h);
        EXPECT_NE(image.pixel(r.right + 1, r.bottom + 1), kHandle) << int(h);
    }
}

TEST(ChartSizeDiagramQt, DraggingAHandleChangesTheFields) {
    Fixture f(kLangEnglish);
    ZQtChartSizeDialog window(f.dialog);
    window.show();
    Settle();
    ZChartSizeDiagramWidget* diagram = window.Diagram();
    const QPoint start = Centre(f.dialog.Diagram().HandleRect(ZResizeHandle::kBottomRight));
    // Before any change the bottom-right handle sits on the old chart's corner.
    ASSERT_EQ(start, QPoint(275, 201));

    // Pressing on a handle already sets its diagonal cursor, before any movement.
    SendMouse(diagram, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(diagram->cursor().shape(), Qt::SizeFDiagCursor);
    // 15 pixels right and 15 down: ten cells each way at 1.5 pixels a cell, in two steps.
    SendMouse(diagram, QEvent::MouseMove, start + QPoint(6, 9), Qt::NoButton, Qt::LeftButton);
    SendMouse(diagram, QEvent::MouseMove, start + QPoint(15, 15), Qt::NoButton, Qt::LeftButton);
    SendMouse(diagram, QEvent::MouseButtonRelease, start + QPoint(15, 15), Qt::LeftButton, Qt::NoButton);

    struct Field {
        uint16_t id;
        int value;
    };
    // Only the bottom and right differences change. Width 100 + 10 = 110 and height 80 + 10 = 90.
    const Field fields[] = {{kRsTop, 0},    {kRsBottom, 10}, {kRsLeft, 0},
                            {kRsRight, 10}, {kRsWidth, 110}, {kRsHeight, 90}};
    for (const Field& field : fields) {
        QSpinBox* spin = Spin(window, field.id);
        ASSERT_NE(spin, nullptr) << field.id;
        EXPECT_EQ(spin->value(), field.value) << field.id;
    }
    // The cell rectangle is inclusive: columns 0 to 109 and rows 0 to 89.
    EXPECT_EQ(f.dialog.Rect().cells, (ZRect{0, 0, 109, 89}));

    // The outline was painted at its new place: its corner handle now lies at (290, 216).
    const QImage image = diagram->grab().toImage();
    // The bottom-right handle's new centre is 275 + 15 and 201 + 15.
    EXPECT_EQ(image.pixel(290, 216), kHandle);
    // With the outline moved away, the old chart's right edge at x = 275 is painted black again.
    EXPECT_EQ(image.pixel(275, 170), kBlack);  // the old chart's edge shows again

    // After the release the mouse no longer drags.
    SendMouse(diagram, QEvent::MouseMove, start + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Spin(window, kRsWidth)->value(), 110);
    // A press away from the handles drags nothing.
    SendMouse(diagram, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(diagram, QEvent::MouseMove, QPoint(80, 80), Qt::NoButton, Qt::LeftButton);
    SendMouse(diagram, QEvent::MouseButtonRelease, QPoint(80, 80), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.dialog.Rect().cells, (ZRect{0, 0, 109, 89}));
    window.hide();
}

TEST(ChartSizeDiagramQt, TypedFieldsMoveThePaintedOutline) {
    Fixture f(kLangEnglish);
    ZQtChartSizeDialog window(f.dialog);
    // Twenty more columns on the left move the outline 20 × 1.5 = 30 pixels left of 125, to 95.
    Spin(window, kRsLeft)->setValue(20);  // 20 cells at the left: the outline starts 30 pixels earlier
    const ZRect handle = f.dialog.Diagram().HandleRect(ZResizeHandle::kLeft);
    EXPECT_EQ(Centre(handle).x(), 95);
    const QImage image = window.Diagram()->grab().toImage();
    EXPECT_EQ(image.pixel(Centre(handle)), kHandle);
    // A point on the same vertical, below the handle, lies on the new outline's left edge.
    EXPECT_EQ(image.pixel(95, 150), qRgb(224, 0, 0));  // the new outline's left edge
}

TEST(ChartSizeDiagramQt, OutlinesBeyondTheWidgetOrTurnedOverStillPaint) {
    struct Case {
        int top, bottom, left, right;
        const char* what;
    };
    // Left and right of -60 each take 120 columns from 100, so the outline's right lies left of
    // its left. Top -79 leaves 80 - 79 = 1 row.
    const Case cases[] = {
        {1000, 1000, 1000, 1000, "far larger than the widget"},
        {0, 0, -60, -60, "no column left: the outline turns over"},
        {-79, 0, 0, 0, "one row"},
        {-1000, -1000, -1000, -1000, "far smaller than nothing"},
    };
    for (const Case& c : cases) {
        Fixture f(kLangEnglish);
        ZQtChartSizeDialog window(f.dialog);
        Spin(window, kRsTop)->setValue(c.top);
        Spin(window, kRsBottom)->setValue(c.bottom);
        Spin(window, kRsLeft)->setValue(c.left);
        Spin(window, kRsRight)->setValue(c.right);
        // The left difference reads back exactly what was typed, so the spin box range did not
        // clamp it in these cases.
        EXPECT_EQ(f.dialog.Rect().LeftDifference(), c.left) << c.what;
        const QImage image = window.Diagram()->grab().toImage();
        // However large or inverted the outline, the widget keeps its size, and the ground, the
        // legend band and the old chart still paint.
        ASSERT_EQ(image.size(), QSize(525, 365)) << c.what;
        EXPECT_EQ(image.pixel(520, 10), kGrey) << c.what;
        // (5, 358) lies in the band along the widget's bottom that holds the legend.
        EXPECT_EQ(image.pixel(5, 358), qRgb(216, 216, 216)) << c.what;  // the legend's band
        EXPECT_EQ(image.pixel(130, 195), kWhite) << c.what;             // the old chart
    }
}

TEST(ChartSizeDiagramQt, CursorsOverTheHandles) {
    Fixture f(kLangEnglish);
    ZQtChartSizeDialog window(f.dialog);
    ZChartSizeDiagramWidget* diagram = window.Diagram();
    struct Case {
        ZResizeHandle handle;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {ZResizeHandle::kTopLeft, Qt::SizeFDiagCursor},  {ZResizeHandle::kBottomRight, Qt::SizeFDiagCursor},
        {ZResizeHandle::kTopRight, Qt::SizeBDiagCursor}, {ZResizeHandle::kBottomLeft, Qt::SizeBDiagCursor},
        {ZResizeHandle::kTop, Qt::SizeVerCursor},        {ZResizeHandle::kBottom, Qt::SizeVerCursor},
        {ZResizeHandle::kLeft, Qt::SizeHorCursor},       {ZResizeHandle::kRight, Qt::SizeHorCursor},
    };
    // Hovering with no button pressed sets the cursor. Corners get diagonal shapes, and top and
    // bottom edges get vertical ones.
    for (const Case& c : cases) {
        SendMouse(diagram, QEvent::MouseMove, Centre(f.dialog.Diagram().HandleRect(c.handle)), Qt::NoButton,
                  Qt::NoButton);
        EXPECT_EQ(diagram->cursor().shape(), c.cursor) << int(c.handle);
        // Moving back to the ground at (10, 10) must restore the arrow before the next handle is
        // tried.
        SendMouse(diagram, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(diagram->cursor().shape(), Qt::ArrowCursor) << int(c.handle);
    }
}

TEST(ChartSizeDiagramQt, TheRunnerGivesTheDialogItsDiagramWindow) {
    Fixture f(kLangEnglish);
    // The window factory has to return the diagram-bearing subclass for a change-size dialog. The
    // cast and the diagram check below prove it does.
    std::unique_ptr<ZQtDialog> window = MakeSelDialogWindow(f.dialog);
    ASSERT_NE(window, nullptr);
    auto* resize = dynamic_cast<ZQtChartSizeDialog*>(window.get());
    ASSERT_NE(resize, nullptr);
    EXPECT_NE(resize->Diagram(), nullptr);
}

TEST(ChartSizeDiagramQt, WholeWindowInBothLanguages) {
    struct Case {
        int language;
        const char* file;
    };
    const Case cases[] = {{kLangEnglish, "chartsize_diagram_english.png"},
                          {kLangJapanese, "chartsize_diagram_japanese.png"}};
    for (const Case& c : cases) {
        Fixture f(c.language);
        ZQtChartSizeDialog window(f.dialog);
        Spin(window, kRsRight)->setValue(10);
        // Top +8 and right +10 make the outline differ from the old chart in the saved pictures.
        Spin(window, kRsTop)->setValue(8);
        window.show();
        Settle();
        const QRect client(0, 0, window.width(), window.height());
        const QRect diagram = window.Diagram()->geometry();
        EXPECT_EQ(diagram.size(), QSize(525, 365)) << c.file;
        EXPECT_TRUE(client.contains(diagram)) << c.file;
        // The diagram starts below the title band, so the title never covers it.
        EXPECT_GE(diagram.top(), ZQtDialog::kTitleBand) << c.file;
        // Low and narrow enough for a 1024 x 768 screen.
        EXPECT_LE(window.height(), 600) << c.file;
        EXPECT_LE(window.width(), 1024) << c.file;
        // No control of the form and no button overlaps the diagram or leaves the window.
        for (const ZFormControl& control : f.dialog.Form().controls) {
            EXPECT_FALSE(ToQRect(control.rect).intersects(diagram)) << c.file << ": " << control.text;
            EXPECT_TRUE(client.contains(ToQRect(control.rect))) << c.file << ": " << control.text;
        }
        for (QPushButton* button : {window.OkButton(), window.CancelButton()}) {
            ASSERT_NE(button, nullptr) << c.file;
            EXPECT_FALSE(button->geometry().intersects(diagram)) << c.file;
            EXPECT_TRUE(client.contains(button->geometry())) << c.file;
            // Buttons sit below the diagram, not beside it.
            EXPECT_GE(button->geometry().top(), diagram.bottom()) << c.file;
        }
        const QImage picture = window.grab().toImage();
        // The diagram's ground shows in the window picture where the widget lies.
        EXPECT_EQ(picture.pixel(diagram.topLeft() + QPoint(2, 2)), kGrey) << c.file;
        EXPECT_TRUE(picture.save(QString::fromStdString(testsupport::OutputPath(c.file)))) << c.file;
        window.hide();
    }
}
