#pragma once
// ZQtPrintPreview: the print preview window. It shows the state of ZPrintPreview (printer,
// paper, margins, pages, magnification, chart options) in widgets, forwards the user's input to
// it, draws the page picture on a worker thread (a newer request makes an older one pointless,
// so the window never waits for a big page) and prints with a progress dialog that can cancel.
// Printing to PDF asks for the file first and writes it through a temporary file.
#include <QPointer>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "print/qt/zqtprinterdevice.h"
#include "print/zprintpreview.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolButton;
class ZPlatform;
class ZPreviewImage;

class ZQtPrintPreview : public QWidget {
    Q_OBJECT
public:
    // `settingsPath` as for ZPrintPreview. The composer must have its chart bound.
    ZQtPrintPreview(ZChartPrintout& composer, std::string settingsPath, QWidget* parent = nullptr);
    ~ZQtPrintPreview() override;

    // Opens the default printer, takes the chart's settings, fills the widgets and counts.
    void Start(const ZPreviewChartSettings& settings, bool beadsProcedure, const std::string& ownerTitle);

    ZPrintPreview& Model() { return *model_; }
    QWidget* Child(uint16_t control) const;
    // The page picture shown now (null until the first one arrived).
    QImage PageImage() const;
    // True while a page picture is being drawn for the current state.
    bool PageImagePending() const { return pendingVersion_ != 0; }
    // Replaces the PDF file chooser (scripted runs); it answers false on Cancel.
    void SetPdfFileChooser(std::function<bool(std::string& path)> chooser) { choosePdf_ = std::move(chooser); }
    // Called once when the window closes, with the settings the chart keeps.
    void SetClosedHandler(std::function<void(const ZPreviewChartSettings&)> handler) { closed_ = std::move(handler); }
    // Message boxes go through `platform` (null: the editor's message box over this window).
    void SetPlatform(ZPlatform* platform) { platform_ = platform; }
    // Runs Print as the button does.
    void PrintNow();

signals:
    void PageImageReady();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWidgets();
    QWidget* BuildPrinterPanel();
    QWidget* BuildChartPanel();
    // Widgets follow the model; the page picture is asked for when it is out of date.
    void Refresh();
    void RequestPageImage();
    void PageImageArrived(unsigned version, QImage image);
    void UpdateImageArea();
    bool ChoosePdfFile(std::string& path);
    void ShowMessage(const std::string& text, bool error);

    ZChartPrintout& composer_;
    ZPlatform* platform_ = nullptr;
    ZQtPrinterDevice device_;
    std::unique_ptr<ZPrintPreview> model_;
    std::function<bool(std::string&)> choosePdf_;
    std::function<void(const ZPreviewChartSettings&)> closed_;
    bool refreshing_ = false;
    bool closedReported_ = false;

    QThreadPool pool_;
    std::shared_ptr<std::atomic<unsigned>> wantedVersion_ = std::make_shared<std::atomic<unsigned>>(0);
    unsigned shownVersion_ = 0;
    unsigned pendingVersion_ = 0;
    std::string lastPdfFolder_;

    QTabWidget* tabs_ = nullptr;
    QComboBox* printers_ = nullptr;
    QPushButton* setup_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QRadioButton* unitMm_ = nullptr;
    QRadioButton* unitInch_ = nullptr;
    QDoubleSpinBox* margins_[4] = {};  // left, top, right, bottom
    QRadioButton* printAll_ = nullptr;
    QRadioButton* printCurrent_ = nullptr;
    QRadioButton* printPages_ = nullptr;
    QLineEdit* pageList_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* back_ = nullptr;
    QComboBox* magnification_ = nullptr;
    QSpinBox* magnificationSpin_ = nullptr;
    QLabel* magnificationText_ = nullptr;
    QLabel* pageText_ = nullptr;
    QSpinBox* pageSpin_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QCheckBox* fill_ = nullptr;
    QCheckBox* mesh_ = nullptr;
    QCheckBox* mark_ = nullptr;
    QRadioButton* sizeCm_ = nullptr;
    QRadioButton* sizeInch_ = nullptr;
    QCheckBox* finishedImage_ = nullptr;
    QCheckBox* separateTable_ = nullptr;
    QCheckBox* beadsTable_ = nullptr;
    QCheckBox* forApps_ = nullptr;
    QCheckBox* skeins_ = nullptr;
    QCheckBox* pageOverlap_ = nullptr;
    QSpinBox* meshSize_ = nullptr;
    QLabel* meshSizeText_ = nullptr;
    QPushButton* realSize_ = nullptr;
    QLabel* warning_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    ZPreviewImage* image_ = nullptr;
    QPlainTextEdit* detail_ = nullptr;
    QStatusBar* status_ = nullptr;
};
