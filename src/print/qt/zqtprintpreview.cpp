/*
 * A print preview window over a ZPrintPreview model. One tab holds printer, paper, margin,
 * page-range and chart-option controls beside a scrolling page picture, and a second tab holds the
 * detail text. Each control passes its change to the model and then calls Refresh, which copies
 * the whole model state back into the widgets while refreshing_ is set so the resulting signals
 * are ignored. Refresh ends by requesting a page picture, which is drawn on a one-thread pool from
 * copies and matched by page version so stale pictures are dropped. Printing runs on the window's
 * thread behind a progress dialog.
 */
#include "print/qt/zqtprintpreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lib/qt/zqtdrawsurface.h"
#include "lib/zlanguage.h"
#include "lib/zplatform.h"
#include "print/qt/zqtpreviewpage.h"
#include "print/zpdffile.h"
#include "print/zprintoptions.h"
#include "print/zprintsth.h"
#include "uilang/qt/zqtmsgbox.h"

namespace {

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// The model ids of the four margin boxes in margins_ index order: left, top, right, bottom.
const uint16_t kMarginIds[4] = {kPvMarginLeft, kPvMarginTop, kPvMarginRight, kPvMarginBottom};

}  // namespace

// The page picture on a grey desk, centred when smaller than the view.
class ZPreviewImage : public QWidget {
public:
    explicit ZPreviewImage(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }
    void SetImage(QImage image) {
        image_ = std::move(image);
        // The widget needs the picture plus a 10-pixel border on each side. A null picture needs
        // only 1 x 1.
        const QSize size = image_.isNull() ? QSize(1, 1) : image_.size() + QSize(20, 20);
        setMinimumSize(size);
        // The widget only grows here, so a smaller picture keeps the current size and is centred
        // by paintEvent.
        resize(std::max(size.width(), width()), std::max(size.height(), height()));
        update();
    }
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (image_.isNull()) return;
        // Centred, but never closer than 10 pixels to the top-left, so a picture larger than the
        // view scrolls from its edge. The dark rectangle 4 pixels down and to the right is the
        // sheet's shadow.
        const int x = std::max(10, (width() - image_.width()) / 2);
        const int y = std::max(10, (height() - image_.height()) / 2);
        painter.fillRect(QRect(x + 4, y + 4, image_.width(), image_.height()), QColor(70, 70, 70));
        painter.drawImage(x, y, image_);
    }

private:
    QImage image_;
};

ZQtPrintPreview::ZQtPrintPreview(ZChartPrintout& composer, std::string settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window), composer_(composer) {
    // Closing hides the window instead of deleting it. closeEvent does the reporting.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Fonts are set up on this thread before any page is drawn on the worker.
    ZQtDrawSurface::RegisterFontSubstitutions();
    // A single worker thread, so page pictures are drawn one at a time, in the order requested.
    pool_.setMaxThreadCount(1);
    // The model drives device_ and reads the composer shared with the caller.
    model_ = std::make_unique<ZPrintPreview>(device_, composer_, std::move(settingsPath), GetLanguage());
    model_->SetPdfPrinterName(ZQtPrinterDevice::kPdfPrinterName);
    BuildWidgets();
}

ZQtPrintPreview::~ZQtPrintPreview() {
    // Storing 0 as the wanted version makes each job for another version stop at its next check.
    // Queued jobs are cleared and the running one is awaited before the model closes.
    wantedVersion_->store(0);
    pool_.clear();
    pool_.waitForDone();
    model_->Close();
}

// Maps a model control id to its widget. The page scroll id gives the next-page button, and an
// unknown id gives null.
QWidget* ZQtPrintPreview::Child(uint16_t control) const {
    switch (control) {
        case kPvTabs: return tabs_;
        case kPvPrinterList: return printers_;
        case kPvSetup: return setup_;
        case kPvPaperList: return paper_;
        case kPvOrientationList: return orientation_;
        case kPvUnitMm: return unitMm_;
        case kPvUnitInch: return unitInch_;
        case kPvMarginLeft: return margins_[0];
        case kPvMarginTop: return margins_[1];
        case kPvMarginRight: return margins_[2];
        case kPvMarginBottom: return margins_[3];
        case kPvPrint: return print_;
        case kPvBack: return back_;
        case kPvPrintAll: return printAll_;
        case kPvPrintCurrent: return printCurrent_;
        case kPvPrintPages: return printPages_;
        case kPvPageList: return pageList_;
        case kPvMagnificationList: return magnification_;
        case kPvMagnificationSpin: return magnificationSpin_;
        case kPvMagnificationText: return magnificationText_;
        case kPvPageText: return pageText_;
        case kPvPageSpin: return pageSpin_;
        case kPvPageScroll: return next_;
        case kPvStatusBar: return status_;
        case kPvFill: return fill_;
        case kPvMesh: return mesh_;
        case kPvMark: return mark_;
        case kPvSizeUnitCm: return sizeCm_;
        case kPvSizeUnitInch: return sizeInch_;
        case kPvFinishedImage: return finishedImage_;
        case kPvSeparateTable: return separateTable_;
        case kPvBeadsTable: return beadsTable_;
        case kPvForApps: return forApps_;
        case kPvPageOverlap: return pageOverlap_;
        case kPvSkeins: return skeins_;
        case kPvMeshSize: return meshSize_;
        case kPvRealSize: return realSize_;
        default: return nullptr;
    }
}

QImage ZQtPrintPreview::PageImage() const { return image_->Image(); }

// ---- building --------------------------------------------------------------------------------

void ZQtPrintPreview::BuildWidgets() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 1);
    status_ = new QStatusBar(this);
    layout->addWidget(status_);

    auto* page = new QWidget(tabs_);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    auto* side = new QVBoxLayout();
    side->addWidget(BuildPrinterPanel());
    side->addWidget(BuildChartPanel());
    side->addStretch(1);
    row->addLayout(side);

    auto* right = new QVBoxLayout();
    auto* navigation = new QHBoxLayout();
    magnification_ = new QComboBox(page);
    for (const std::string& entry : PreviewMagnificationEntries()) magnification_->addItem(Q(entry));
    magnificationSpin_ = new QSpinBox(page);
    magnificationSpin_->setRange(kPreviewMagnificationMin, kPreviewMagnificationMax);
    magnificationSpin_->setValue(100);
    magnificationText_ = new QLabel(page);
    previous_ = new QToolButton(page);
    previous_->setArrowType(Qt::LeftArrow);
    next_ = new QToolButton(page);
    next_->setArrowType(Qt::RightArrow);
    pageSpin_ = new QSpinBox(page);
    // A placeholder range. Refresh widens it once the page count is known.
    pageSpin_->setRange(1, 1);
    pageText_ = new QLabel(page);
    navigation->addWidget(new QLabel(Q(PreviewLabel(kPvMagnificationList)), page));
    navigation->addWidget(magnification_);
    navigation->addWidget(magnificationSpin_);
    navigation->addWidget(magnificationText_);
    navigation->addSpacing(20);
    navigation->addWidget(previous_);
    navigation->addWidget(pageSpin_);
    navigation->addWidget(next_);
    navigation->addWidget(pageText_);
    navigation->addStretch(1);
    right->addLayout(navigation);
    warning_ = new QLabel(page);
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color: #a00000;"));
    warning_->hide();
    right->addWidget(warning_);
    scroll_ = new QScrollArea(page);
    // The picture widget keeps its own size, so a large page scrolls instead of being squeezed.
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignCenter);
    image_ = new ZPreviewImage(scroll_);
    scroll_->setWidget(image_);
    right->addWidget(scroll_, 1);
    row->addLayout(right, 1);
    tabs_->addTab(page, Q(PreviewTabLabel(1)));

    detail_ = new QPlainTextEdit(tabs_);
    detail_->setReadOnly(true);
    tabs_->addTab(detail_, Q(PreviewTabLabel(2)));

    // activated fires only on a user's choice, so these handlers need no refreshing_ guard. Model
    // positions start at 1, hence index + 1.
    connect(magnification_, &QComboBox::activated, this, [this](int index) {
        model_->ChooseMagnification(index + 1);
        Refresh();
    });
    // valueChanged also fires when Refresh sets the value, so the guard stops that from feeding
    // back into the model.
    connect(magnificationSpin_, &QSpinBox::valueChanged, this, [this](int value) {
        if (refreshing_) return;
        model_->SetMagnificationSpin(value);
        Refresh();
    });
    connect(previous_, &QToolButton::clicked, this, [this] {
        model_->PreviousPage();
        Refresh();
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        model_->NextPage();
        Refresh();
    });
    connect(pageSpin_, &QSpinBox::valueChanged, this, [this](int value) {
        if (refreshing_) return;
        model_->ShowPage(value);
        Refresh();
    });
    connect(this, &ZQtPrintPreview::PageImageReady, this, [] {}, Qt::QueuedConnection);
}

QWidget* ZQtPrintPreview::BuildPrinterPanel() {
    auto* box = new QGroupBox(this);
    auto* form = new QFormLayout(box);
    printers_ = new QComboBox(box);
    setup_ = new QPushButton(Q(PreviewLabel(kPvSetup)), box);
    auto* printerRow = new QHBoxLayout();
    printerRow->addWidget(printers_, 1);
    printerRow->addWidget(setup_);
    form->addRow(printerRow);
    paper_ = new QComboBox(box);
    for (const std::string& entry : PreviewPaperEntries()) paper_->addItem(Q(entry));
    orientation_ = new QComboBox(box);
    for (const std::string& entry : PreviewOrientationEntries()) orientation_->addItem(Q(entry));
    auto* paperRow = new QHBoxLayout();
    paperRow->addWidget(paper_);
    paperRow->addWidget(orientation_);
    form->addRow(Q(PreviewLabel(kPvPaperList)), paperRow);

    unitMm_ = new QRadioButton(Q(PreviewLabel(kPvUnitMm)), box);
    unitInch_ = new QRadioButton(Q(PreviewLabel(kPvUnitInch)), box);
    auto* unitGroup = new QButtonGroup(box);
    unitGroup->addButton(unitMm_);
    unitGroup->addButton(unitInch_);
    auto* unitRow = new QHBoxLayout();
    unitRow->addWidget(unitMm_);
    unitRow->addWidget(unitInch_);
    unitRow->addStretch(1);
    form->addRow(Tr("単位:", "Unit:"), unitRow);
    auto* marginGrid = new QGridLayout();
    // Fills the grid in display order with two margins per row, each as a label-and-box pair. For
    // example, k = 1 puts margins_[0] (left) in row 0, columns 2 and 3.
    const int order[4] = {1, 0, 2, 3};  // top, left, right, bottom as the form shows them
    for (int k = 0; k < 4; ++k) {
        const int i = order[k];
        margins_[i] = new QDoubleSpinBox(box);
        margins_[i]->setDecimals(2);
        // With keyboard tracking off, a typed margin reaches the model only when editing ends, not
        // on every keystroke.
        margins_[i]->setKeyboardTracking(false);
        marginGrid->addWidget(new QLabel(Q(PreviewLabel(kMarginIds[i])), box), k / 2, (k % 2) * 2);
        marginGrid->addWidget(margins_[i], k / 2, (k % 2) * 2 + 1);
    }
    form->addRow(Tr("余白:", "Margins:"), marginGrid);

    printAll_ = new QRadioButton(Q(PreviewLabel(kPvPrintAll)), box);
    printCurrent_ = new QRadioButton(Q(PreviewLabel(kPvPrintCurrent)), box);
    printPages_ = new QRadioButton(Q(PreviewLabel(kPvPrintPages)), box);
    pageList_ = new QLineEdit(box);
    pageList_->setPlaceholderText(QStringLiteral("1-3,5"));
    auto* pageGroup = new QButtonGroup(box);
    for (QRadioButton* b : {printAll_, printCurrent_, printPages_}) pageGroup->addButton(b);
    auto* pagesBox = new QVBoxLayout();
    pagesBox->addWidget(printAll_);
    pagesBox->addWidget(printCurrent_);
    auto* listRow = new QHBoxLayout();
    listRow->addWidget(printPages_);
    listRow->addWidget(pageList_, 1);
    pagesBox->addLayout(listRow);
    form->addRow(Tr("印刷ページ:", "Print page:"), pagesBox);

    print_ = new QPushButton(Q(PreviewLabel(kPvPrint)), box);
    print_->setDefault(true);
    back_ = new QPushButton(Q(PreviewLabel(kPvBack)), box);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(print_);
    buttons->addWidget(back_);
    form->addRow(buttons);

    connect(printers_, &QComboBox::activated, this, [this](int index) {
        // The window refreshes even on failure, so the combo box shows whatever printer the model
        // kept.
        if (!model_->ChoosePrinter(index))
            ShowMessage(Tr("このプリンターは使用できません。", "This printer cannot be used."), true);
        Refresh();
    });
    connect(setup_, &QPushButton::clicked, this, [this] {
        // Only a confirmed dialog makes the model take the printer's new settings.
        if (device_.RunSettingsDialog(this)) model_->TakeDeviceSetup();
        Refresh();
    });
    connect(paper_, &QComboBox::activated, this, [this](int index) {
        model_->ChoosePaper(index + 1);
        Refresh();
    });
    connect(orientation_, &QComboBox::activated, this, [this](int index) {
        model_->ChooseOrientation(index + 1);
        Refresh();
    });
    // Both radio buttons fire when the unit changes. Only the one being switched on acts, and
    // nothing acts during a Refresh.
    connect(unitMm_, &QRadioButton::toggled, this, [this](bool on) {
        if (refreshing_ || !on) return;
        model_->SetMarginUnit(ZMarginUnit::kMm);
        Refresh();
    });
    connect(unitInch_, &QRadioButton::toggled, this, [this](bool on) {
        if (refreshing_ || !on) return;
        model_->SetMarginUnit(ZMarginUnit::kInch);
        Refresh();
    });
    for (int i = 0; i < 4; ++i) {
        connect(margins_[i], &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
            if (refreshing_) return;
            model_->SetMargin(kMarginIds[i], value);
            Refresh();
        });
    }
    connect(printAll_, &QRadioButton::toggled, this, [this](bool on) {
        if (!refreshing_ && on) model_->SetPageChoice(ZPrintPageChoice::kAll);
    });
    connect(printCurrent_, &QRadioButton::toggled, this, [this](bool on) {
        if (!refreshing_ && on) model_->SetPageChoice(ZPrintPageChoice::kCurrent);
    });
    connect(printPages_, &QRadioButton::toggled, this, [this](bool on) {
        if (!refreshing_ && on) model_->SetPageChoice(ZPrintPageChoice::kList);
    });
    // textEdited fires only on user edits, so the setText in Refresh cannot loop back here.
    connect(pageList_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->SetPageListText(text.toUtf8().toStdString());
        Refresh();
    });
    connect(print_, &QPushButton::clicked, this, &ZQtPrintPreview::PrintNow);
    // Back only closes the window, which leads to closeEvent.
    connect(back_, &QPushButton::clicked, this, &QWidget::close);
    return box;
}

QWidget* ZQtPrintPreview::BuildChartPanel() {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    fill_ = new QCheckBox(Q(PreviewLabel(kPvFill)), box);
    mesh_ = new QCheckBox(Q(PreviewLabel(kPvMesh)), box);
    mark_ = new QCheckBox(Q(PreviewLabel(kPvMark)), box);
    finishedImage_ = new QCheckBox(Q(PreviewLabel(kPvFinishedImage)), box);
    separateTable_ = new QCheckBox(Q(PreviewLabel(kPvSeparateTable)), box);
    beadsTable_ = new QCheckBox(Q(PreviewLabel(kPvBeadsTable)), box);
    forApps_ = new QCheckBox(Q(PreviewLabel(kPvForApps)), box);
    forApps_->setToolTip(Tr("記号をすべて埋め込みフォントの文字として書き出します。刺しゅうアプリが図案を読み取れます。",
                            "Every mark becomes a character of an embedded font, so that stitching apps can "
                            "follow the chart."));
    pageOverlap_ = new QCheckBox(Q(PreviewLabel(kPvPageOverlap)), box);
    skeins_ = new QCheckBox(Q(PreviewLabel(kPvSkeins)), box);
    grid->addWidget(fill_, 0, 0);
    grid->addWidget(mesh_, 0, 1);
    grid->addWidget(mark_, 0, 2);
    sizeCm_ = new QRadioButton(Q(PreviewLabel(kPvSizeUnitCm)), box);
    sizeInch_ = new QRadioButton(Q(PreviewLabel(kPvSizeUnitInch)), box);
    auto* sizeGroup = new QButtonGroup(box);
    sizeGroup->addButton(sizeCm_);
    sizeGroup->addButton(sizeInch_);
    grid->addWidget(new QLabel(Tr("サイズの単位", "Unit"), box), 1, 0);
    grid->addWidget(sizeCm_, 1, 1);
    grid->addWidget(sizeInch_, 1, 2);
    grid->addWidget(finishedImage_, 2, 0, 1, 2);
    grid->addWidget(separateTable_, 2, 2);
    grid->addWidget(beadsTable_, 3, 0, 1, 2);
    meshSize_ = new QSpinBox(box);
    meshSize_->setRange(kMeshSpinMin, kMeshSpinMax);
    meshSize_->setKeyboardTracking(false);
    meshSizeText_ = new QLabel(box);
    realSize_ = new QPushButton(Q(PreviewLabel(kPvRealSize)), box);
    auto* meshRow = new QHBoxLayout();
    meshRow->addWidget(new QLabel(Q(PreviewLabel(kPvMeshSize)), box));
    meshRow->addWidget(meshSize_);
    meshRow->addWidget(meshSizeText_);
    meshRow->addWidget(new QLabel(QStringLiteral("mm"), box));
    meshRow->addWidget(realSize_);
    meshRow->addStretch(1);
    grid->addLayout(meshRow, 4, 0, 1, 3);
    grid->addWidget(forApps_, 5, 0, 1, 2);
    grid->addWidget(pageOverlap_, 5, 2);
    grid->addWidget(skeins_, 6, 0, 1, 3);

    // Each check box drives one option bit. The guard keeps Refresh's setChecked calls from being
    // sent back as option changes.
    const auto bind = [this](QCheckBox* box, unsigned option) {
        connect(box, &QCheckBox::toggled, this, [this, option](bool on) {
            if (refreshing_) return;
            model_->SetOption(option, on);
            Refresh();
        });
    };
    bind(fill_, kPrintOptFill);
    bind(mesh_, kPrintOptMesh);
    bind(mark_, kPrintOptMark);
    bind(finishedImage_, kPrintOptFinishedImage);
    bind(separateTable_, kPrintOptSeparateTable);
    bind(beadsTable_, kPrintOptBeadsTable);
    bind(forApps_, kPrintOptForApps);
    bind(pageOverlap_, kPrintOptPageOverlap);
    bind(skeins_, kPrintOptSkeins);
    // Only the inch button is bound. The cm button is its exclusive partner, so the inch button's
    // toggle covers both choices through the one bit.
    connect(sizeInch_, &QRadioButton::toggled, this, [this](bool on) {
        if (refreshing_) return;
        model_->SetOption(kPrintOptUnitInch, on);
        Refresh();
    });
    // Keyboard tracking is off, so typing changes the mesh size only when editing ends.
    connect(meshSize_, &QSpinBox::valueChanged, this, [this](int value) {
        if (refreshing_) return;
        model_->SetMeshSizeFromSpin(value);
        Refresh();
    });
    connect(realSize_, &QPushButton::clicked, this, [this] {
        model_->RealSize();
        Refresh();
    });
    return box;
}

// ---- state -----------------------------------------------------------------------------------

void ZQtPrintPreview::Start(const ZPreviewChartSettings& settings, bool beadsProcedure,
                            const std::string& ownerTitle) {
    setWindowTitle(Q(PreviewTitle(ownerTitle)));
    // The printer is opened before the chart settings go to the model. A failure is reported in
    // the status bar only after the first Refresh.
    const bool opened = model_->Open();
    model_->SetChartSettings(settings);
    model_->SetBeadsProcedureDefault(beadsProcedure);
    refreshing_ = true;
    printers_->clear();
    for (const ZPrinterListEntry& entry : model_->Printers()) printers_->addItem(Q(entry.name));
    refreshing_ = false;
    // The view's size and screen dpi reach the model before the first Refresh reads its state.
    UpdateImageArea();
    Refresh();
    if (!opened)
        status_->showMessage(Q(Tr("プリンターを使用できません。", "No printer can be used.")));
}

void ZQtPrintPreview::Refresh() {
    // The flag stays up until every widget is set, so the value-changed handlers fired by this
    // copy never call the model.
    refreshing_ = true;
    ZPrintPreview& m = *model_;
    const bool idle = !m.Printing();
    printers_->setCurrentIndex(m.PrinterIndex());
    // Model positions start at 1 and combo indexes at 0.
    paper_->setCurrentIndex(m.PaperPosition() - 1);
    orientation_->setCurrentIndex(m.OrientationPosition() - 1);
    const ZPrintMarginSettings& margins = m.Margins();
    unitMm_->setChecked(margins.unit == ZMarginUnit::kMm);
    unitInch_->setChecked(margins.unit == ZMarginUnit::kInch);
    const double values[4] = {margins.left, margins.top, margins.right, margins.bottom};
    for (int i = 0; i < 4; ++i) {
        // Range and step follow the unit: 1 per step in mm, 0.1 in inches. The range is set before
        // the value so that setValue does not clamp the value to the old unit's limit.
        margins_[i]->setRange(0, ZPrintMarginSettings::Limit(margins.unit));
        margins_[i]->setSingleStep(margins.unit == ZMarginUnit::kMm ? 1.0 : 0.1);
        margins_[i]->setValue(values[i]);
    }
    printAll_->setChecked(m.PageChoice() == ZPrintPageChoice::kAll);
    printCurrent_->setChecked(m.PageChoice() == ZPrintPageChoice::kCurrent);
    printPages_->setChecked(m.PageChoice() == ZPrintPageChoice::kList);
    // The text is replaced only when it differs, so the line edit is not reset while the user is
    // typing in it.
    if (pageList_->text().toUtf8().toStdString() != m.PageListText()) pageList_->setText(Q(m.PageListText()));

    magnification_->setCurrentIndex(m.MagnificationPosition() - 1);
    magnificationSpin_->setEnabled(m.MagnificationSpinEnabled());
    magnificationSpin_->setValue(m.Magnification());
    magnificationText_->setText(QString::number(m.Magnification()) + QLatin1Char('%'));
    // At least 1, so the spin box keeps a valid range when there are no pages.
    pageSpin_->setRange(1, std::max(1, m.TotalPages()));
    pageSpin_->setValue(m.Page());
    pageText_->setText(Q(m.PageText()));
    previous_->setEnabled(m.Page() > 1);
    next_->setEnabled(m.Page() < m.TotalPages());

    const unsigned options = m.Options();
    fill_->setChecked(options & kPrintOptFill);
    mesh_->setChecked(options & kPrintOptMesh);
    mark_->setChecked(options & kPrintOptMark);
    sizeInch_->setChecked(options & kPrintOptUnitInch);
    sizeCm_->setChecked(!(options & kPrintOptUnitInch));
    finishedImage_->setChecked(options & kPrintOptFinishedImage);
    separateTable_->setChecked(options & kPrintOptSeparateTable);
    beadsTable_->setChecked(options & kPrintOptBeadsTable);
    forApps_->setChecked(options & kPrintOptForApps);
    pageOverlap_->setChecked(options & kPrintOptPageOverlap);
    skeins_->setChecked(options & kPrintOptSkeins);
    beadsTable_->setVisible(m.IsBeadChart());
    meshSize_->setValue(m.MeshSpin());
    meshSizeText_->setText(Q(m.MeshSizeText()));
    realSize_->setEnabled(composer_.CellsAcross() > 0);

    const std::string warning = m.FitWarning();
    warning_->setText(Q(warning));
    warning_->setVisible(!warning.empty());
    detail_->setPlainText(Q(m.DetailText()));
    // While printing, the printer, paper and orientation controls and both buttons are off. The
    // next two lines also need an open printer, and additionally no PDF printer for setup or at
    // least one page for print.
    for (QWidget* w : std::initializer_list<QWidget*>{printers_, setup_, paper_, orientation_, print_, back_})
        w->setEnabled(idle);
    setup_->setEnabled(idle && m.PrinterOpen() && !m.IsPdfPrinter());
    print_->setEnabled(idle && m.PrinterOpen() && m.TotalPages() > 0);
    refreshing_ = false;
    // Requested last, after the flag drops. It does nothing when the model's page version is
    // already shown or pending.
    RequestPageImage();
}

// ---- page picture ----------------------------------------------------------------------------

void ZQtPrintPreview::RequestPageImage() {
    const unsigned version = model_->PageVersion();
    // Each model state carries a page version. A version already on screen or being drawn is not
    // requested again.
    if (version == shownVersion_ || version == pendingVersion_) return;
    // With no printer or no pages, the picture is cleared at once with no job, and that version
    // counts as shown.
    if (!model_->PrinterOpen() || model_->TotalPages() <= 0) {
        shownVersion_ = version;
        pendingVersion_ = 0;
        wantedVersion_->store(version);
        image_->SetImage(QImage());
        emit PageImageReady();
        return;
    }
    pendingVersion_ = version;
    wantedVersion_->store(version);
    auto job = std::make_shared<ZPreviewPageJob>();
    // The job holds copies of the composer, geometry and margins, so the worker never reads the
    // model or the window's composer while they change.
    job->composer = composer_;
    job->geometry = model_->Printer().Geometry();
    job->margins = model_->Request().margins;
    job->page = model_->Page();
    job->magnification = model_->Magnification();
    job->screenDpi = model_->ScreenDpi();
    // The worker keeps its own share of the wanted-version counter.
    std::shared_ptr<std::atomic<unsigned>> wanted = wantedVersion_;
    pool_.start([this, job, wanted, version] {
        // A newer state makes this picture pointless before it is drawn.
        if (wanted->load() != version) return;
        QImage image = RenderPreviewPage(*job);
        // Checked again after drawing, so a request made during rendering drops this picture
        // instead of posting it.
        if (wanted->load() != version) return;
        // The picture is handed to the window's thread by a queued call, and PageImageArrived runs
        // there.
        QMetaObject::invokeMethod(
            this, [this, version, image = std::move(image)]() mutable { PageImageArrived(version, std::move(image)); },
            Qt::QueuedConnection);
    });
}

void ZQtPrintPreview::PageImageArrived(unsigned version, QImage image) {
    // Only the pending version's picture is shown. For example, if version 5 is pending and
    // version 4's picture arrives late, version 4's is dropped.
    if (version != pendingVersion_) return;
    pendingVersion_ = 0;
    shownVersion_ = version;
    image_->SetImage(std::move(image));
    emit PageImageReady();
}

void ZQtPrintPreview::UpdateImageArea() {
    const QScreen* screen = this->screen();
    // Falls back to 96 dpi when the window has no screen.
    const int dpi = screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
    model_->SetImageArea(scroll_->viewport()->width(), scroll_->viewport()->height(), dpi);
}

void ZQtPrintPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize that comes before the model exists is ignored.
    if (!model_) return;
    UpdateImageArea();
    Refresh();
}

// ---- printing --------------------------------------------------------------------------------

bool ZQtPrintPreview::ChoosePdfFile(std::string& path) {
    // A chooser that has been set replaces the file dialog completely.
    if (choosePdf_) return choosePdf_(path);
    const QString folder = lastPdfFolder_.empty() ? QDir::homePath() : Q(lastPdfFolder_);
    const QString chosen = QFileDialog::getSaveFileName(this, Tr("PDFファイルに印刷", "Print to PDF"), folder,
                                                        QStringLiteral("PDF (*.pdf)"));
    if (chosen.isEmpty()) return false;
    QString file = chosen;
    // The .pdf ending is added when missing, checked in any case. For example, "chart" becomes
    // "chart.pdf" while "chart.PDF" stays as it is.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
    path = file.toUtf8().toStdString();
    // The folder is remembered as the starting point of the next dialog.
    lastPdfFolder_ = QFileInfo(file).absolutePath().toUtf8().toStdString();
    return true;
}

void ZQtPrintPreview::ShowMessage(const std::string& text, bool error) {
    // Both kinds get a single OK button. error picks the error flag instead of the warning flag.
    const int kind = kMsgOk | (error ? kMsgFlagError : kMsgFlagWarning);
    // A set platform_ takes the message instead of a Qt message box.
    if (platform_)
        platform_->ShowMessage(text, Tr("印刷", "Print"), kind);
    else
        ZQtMsgBox::Show(this, kind, text, Tr("印刷", "Print"));
}

void ZQtPrintPreview::PrintNow() {
    ZPrintPreview& m = *model_;
    if (m.Printing()) return;
    // A bad page selection stops everything before any file is chosen or any printing starts.
    const std::string problem = m.CheckPageSelection();
    if (!problem.empty()) {
        ShowMessage(problem, false);
        return;
    }
    std::string pdfPath;
    const bool pdf = m.IsPdfPrinter();
    if (pdf) {
        if (!ChoosePdfFile(pdfPath)) return;
        // The device writes to a path made from the chosen one. FinishPdfFile settles the chosen
        // file after the run.
        device_.SetPdfOutputFile(PdfTemporaryPath(pdfPath));
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    status_->showMessage(Q(m.PrintingStatusText()));
    QProgressDialog progress(Q(Tr("印刷中...", "Printing...")), Q(Tr("中止", "Cancel")), 0, 1, this);
    progress.setWindowModality(Qt::WindowModal);
    // The progress dialog appears only if printing lasts more than 300 ms.
    progress.setMinimumDuration(300);
    m.SetPageChoice(m.PageChoice());
    Refresh();
    // Printing runs on this thread, so the callback updates the dialog and processes events
    // itself. Returning false after Cancel asks the run to stop.
    const ZPreviewPrintOutcome outcome = m.Print([&progress](int printed, int toPrint) {
        progress.setMaximum(std::max(1, toPrint));
        progress.setValue(printed);
        // Shows the page now being printed, capped at the total. For example, after 3 of 5 pages
        // it shows "4 / 5".
        progress.setLabelText(Q(Tr("印刷中... ", "Printing page ")) + QString::number(std::min(printed + 1, toPrint)) +
                              QStringLiteral(" / ") + QString::number(toPrint));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.reset();
    status_->clearMessage();
    QApplication::restoreOverrideCursor();

    std::string message = outcome.message;
    if (pdf) {
        std::string error;
        // FinishPdfFile is told whether the run started and completed. A run that never started
        // reports that the file cannot be written, and otherwise a failed finish reports
        // FinishPdfFile's error instead of the run's message.
        const bool written = FinishPdfFile(pdfPath, outcome.run.complete && outcome.started, error);
        if (!outcome.started) message = PdfCannotWriteMessage(pdfPath);
        else if (!written) message = error;
        // The path is cleared so that the next Open of the PDF printer does not reuse it.
        device_.SetPdfOutputFile(std::string());
        if (written && outcome.run.complete)
            status_->showMessage(Q(Tr("PDFファイルを書き出しました: ", "PDF written: ") + pdfPath), 8000);
    }
    Refresh();
    // A message from a cancelled run is shown as a warning, and any other message as an error.
    if (!message.empty()) ShowMessage(message, !outcome.run.cancelled);
}

void ZQtPrintPreview::closeEvent(QCloseEvent* event) {
    // Closing is refused while printing is running.
    if (model_->Printing()) {
        event->ignore();
        return;
    }
    // Stops the picture jobs the same way the destructor does, before the model is closed.
    wantedVersion_->store(0);
    pool_.clear();
    pool_.waitForDone();
    // The settings are reported only once. A second close event skips both the model's Close and
    // the callback.
    if (!closedReported_) {
        closedReported_ = true;
        const ZPreviewChartSettings settings = model_->ChartSettings();
        model_->Close();
        if (closed_) closed_(settings);
    }
    event->accept();
}
