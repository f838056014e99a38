// Command 109 as a user meets it on the offscreen platform: Ctrl+P on a drawn chart opens the
// print preview in the main window's place, its controls change the pages, Print to PDF writes
// the composer's pages, and Back hands the chart's print settings back to the main window.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>

#include "app/qt/zeditorapp.h"
#include "app/qt/zqtmainwindow.h"
#include "main_window_fixture.h"
#include "lib/zapppath.h"
#include "lib/zinifile.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "pdf_tools.h"
#include "print/qt/zqtprinterdevice.h"
#include "print/qt/zqtprintpreview.h"
#include "print/zprintoptions.h"
#include "test_paths.h"
#include "uilang/zform.h"

namespace {

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    // Near the left end: check boxes and radio buttons take clicks on their box and text only.
    const QPoint centre(std::min(10, widget->width() / 2), widget->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// Lets the worker draw the page picture.
bool WaitForPage(ZQtPrintPreview& preview) {
    QElapsedTimer timer;
    timer.start();
    while (preview.PageImagePending() && timer.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return !preview.PageImagePending();
}

template <typename T>
T* ChildOf(ZQtPrintPreview& preview, uint16_t id) {
    return qobject_cast<T*>(preview.Child(id));
}

class PreviewFlow : public MainWindowFixture {
protected:
    // A new chart with a red row and a black column.
    static void MakeChart(ZQtMainWindow& window) {
        window.Logic().RunCommand(cmd::kNew);
        ASSERT_TRUE(window.Chart().ChartPresent());
        DrawRedRowAndBlackColumn(window);
    }
    // Ctrl+P as the keyboard sends it to the comment editor.
    static void PressCtrlP(ZQtMainWindow& window) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"));
        QApplication::sendEvent(window.CommentEditor(), &press);
    }
};

TEST_F(PreviewFlow, CtrlPOpensThePreviewPrintsToPdfAndBackKeepsTheSettings) {
    auto app = StartApp({"crossloom", "-Leng"});
    ZQtMainWindow& window = *app->MainWindow();
    ASSERT_FALSE(window.QuitRequested());
    window.SetDialogRunner(&runner);
    window.resize(1100, 800);
    ZMainWindowLogic& logic = window.Logic();
    EXPECT_TRUE(logic.Menu().IsDisabled(cmd::kPreview));  // no chart yet
    MakeChart(window);
    EXPECT_FALSE(logic.Menu().IsDisabled(cmd::kPreview));
    window.CommentEditor()->setPlainText(QStringLiteral("Garden path, typed not saved"));

    PressCtrlP(window);
    ZQtPrintPreview* preview = window.PrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(logic.PreviewOpen());
    EXPECT_TRUE(logic.Menu().IsDisabled(cmd::kPreview));
    EXPECT_EQ(preview->windowTitle(), window.windowTitle() + QStringLiteral(": Print Preview"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_GE(preview->width(), 780);
    // The chart's data went in: the comment as typed, the threads with their counts.
    ASSERT_EQ(logic.PrintComposer().Chart(), &logic.Chart());
    EXPECT_EQ(logic.PrintComposer().Printed().comment, "Garden path, typed not saved");
    EXPECT_EQ(logic.PrintExtras().colourCount, 2);
    EXPECT_TRUE(logic.FinishedPicture().HasPixels());
    ASSERT_TRUE(WaitForPage(*preview));
    EXPECT_FALSE(preview->PageImage().isNull());
    ZPrintPreview& model = preview->Model();
    const int total = model.TotalPages();
    EXPECT_EQ(ChildOf<QLabel>(*preview, kPvPageText)->text(), QStringLiteral("1/%1").arg(total));
    preview->grab().save(QString::fromStdString(testsupport::OutputPath("print_preview_en.png")));

    // Separate Table puts the table on a page of its own.
    Click(ChildOf<QCheckBox>(*preview, kPvSeparateTable));
    EXPECT_TRUE(model.Options() & kPrintOptSeparateTable);
    EXPECT_EQ(model.TotalPages(), total + 1);
    EXPECT_EQ(ChildOf<QLabel>(*preview, kPvPageText)->text(), QStringLiteral("1/%1").arg(total + 1));
    Click(ChildOf<QToolButton>(*preview, kPvPageScroll));
    EXPECT_EQ(model.Page(), 2);
    ASSERT_TRUE(WaitForPage(*preview));
    // Fill is remembered in "[Print]".
    Click(ChildOf<QCheckBox>(*preview, kPvFill));
    {
        const ZIniFile store(GetAppPath(kAppPathSettingsFile));
        std::string fill;
        EXPECT_TRUE(store.GetValue("[Print]", "Fill", fill));
        EXPECT_EQ(fill, "1");
    }

    // A page list that is no page list is refused with a message.
    Click(ChildOf<QRadioButton>(*preview, kPvPrintPages));
    Type(ChildOf<QLineEdit>(*preview, kPvPageList), QStringLiteral("abc"));
    EXPECT_EQ(model.PageChoice(), ZPrintPageChoice::kList);
    Click(ChildOf<QPushButton>(*preview, kPvPrint));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("names no page"), std::string::npos) << platform.messages[0];

    // Print to PDF: every page of the printout, with its text.
    Click(ChildOf<QRadioButton>(*preview, kPvPrintAll));
    auto* printers = ChildOf<QComboBox>(*preview, kPvPrinterList);
    const int pdfIndex = printers->findText(QString::fromLatin1(ZQtPrinterDevice::kPdfPrinterName));
    ASSERT_GE(pdfIndex, 0);
    printers->setCurrentIndex(pdfIndex);
    emit printers->activated(pdfIndex);
    ASSERT_TRUE(model.IsPdfPrinter());
    const std::string pdf = dir.file("garden.pdf");
    preview->SetPdfFileChooser([&](std::string& path) {
        path = pdf;
        return true;
    });
    Click(ChildOf<QPushButton>(*preview, kPvPrint));
    ASSERT_EQ(platform.messages.size(), 1u) << platform.messages.back();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(testsupport::PdfPageCount(pdf), model.TotalPages());
    const std::string text = testsupport::PdfText(pdf);
    for (const char* expected : {"Untitled", "321", "310", "Garden path, typed not saved", "Color Table"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    for (const testsupport::PdfFont& font : testsupport::PdfFonts(pdf)) EXPECT_TRUE(font.embedded) << font.name;
    testsupport::PdfPageToPng(pdf, 1, 72, testsupport::OutputPath("print_preview_pdf_en_p1"));

    // Mesh size and Back: the chart keeps its print settings, 109 comes back.
    ChildOf<QSpinBox>(*preview, kPvMeshSize)->setValue(40);
    EXPECT_DOUBLE_EQ(model.MeshSize(), 4.0);
    Click(ChildOf<QPushButton>(*preview, kPvBack));
    QApplication::processEvents();
    EXPECT_EQ(window.PrintPreview(), nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(logic.PreviewOpen());
    EXPECT_FALSE(logic.Menu().IsDisabled(cmd::kPreview));
    EXPECT_FALSE(logic.FinishedPicture().HasPixels());
    const ZChartSettings& settings = window.Chart().Info().settings;
    EXPECT_EQ(settings.printMeshSize, 40);
    EXPECT_EQ(settings.printOptionBit & kPrintOptSeparateTable, int(kPrintOptSeparateTable));
    EXPECT_EQ(settings.printPageOptions, 0x100);
    window.close();
}

TEST_F(PreviewFlow, JapanesePreviewAndAReadOnlyChartPrint) {
    auto app = StartApp({"crossloom", "-Ljpn"});
    ZQtMainWindow& window = *app->MainWindow();
    window.SetDialogRunner(&runner);
    window.resize(1100, 800);
    MakeChart(window);
    PressCtrlP(window);
    ZQtPrintPreview* preview = window.PrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->windowTitle().endsWith(QStringLiteral(": 印刷プレビュー")));
    EXPECT_EQ(ChildOf<QPushButton>(*preview, kPvPrint)->text(), QStringLiteral("印刷実行"));
    EXPECT_EQ(preview->Model().PaperPosition(), 6);  // A4
    ASSERT_TRUE(WaitForPage(*preview));
    preview->grab().save(QString::fromStdString(testsupport::OutputPath("print_preview_ja.png")));
    preview->close();
    QApplication::processEvents();
    EXPECT_EQ(window.Chart().Info().settings.printPageOptions, 0x240);
    // A read-only chart prints too.
    window.Logic().UpdateCommandStates(false, true, true, true);
    EXPECT_FALSE(window.Logic().Menu().IsDisabled(cmd::kPreview));
    window.Logic().RunCommand(cmd::kPreview);
    ASSERT_NE(window.PrintPreview(), nullptr);
    window.PrintPreview()->close();
    QApplication::processEvents();
    window.close();
}

}  // namespace
