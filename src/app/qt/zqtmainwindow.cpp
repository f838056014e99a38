/*
 * The editor's main window, and the host that ZMainWindowLogic drives. The constructor builds the
 * logic's models, then the widgets, then runs the logic's Create. Each widget is registered in
 * children_ under a control number, so the logic can show, enable, focus or page them by that
 * number. Widget signals go back to the logic as calls or child notifications. An application-wide
 * event filter passes chart clicks, chart popups and Ctrl/Alt key chords to the logic before any
 * child sees them. The destructor removes the widgets before the logic they observe.
 */
#include "app/qt/zqtmainwindow.h"
#include "lib/zinifile.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QVBoxLayout>
#include <QFontDatabase>
#include <QDialogButtonBox>
#include <QDialog>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "app/zstartup.h"
#include "dialogs/qt/zexporthostqt.h"
#include "dialogs/qt/zqtchartinfobox.h"
#include "palette/qt/zcurrentcolourwidget.h"
#include "view/qt/zpalettewindowwidget.h"
#include "lib/qt/zqtdrawsurface.h"
#include "lib/qt/zsplash.h"
#include "lib/qt/zwinplacement_qt.h"
#include "lib/zlanguage.h"
#include "palette/qt/zcolourlistwidget.h"
#include "lib/zglyph.h"
#include "uilang/qt/zqtmenu.h"
#include "uilang/qt/zqttoolbar.h"
#include "uilang/qt/ztoolicons.h"
#include "uilang/zmainwintexts.h"
#include "view/qt/zchartviewwidget.h"
#include "lib/zapppath.h"
#include "print/qt/zqtprintpreview.h"

namespace {

// The std::string side is always UTF-8. The explicit size keeps embedded NUL bytes.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }
bool Japanese() { return GetLanguage() == kLangJapanese; }

constexpr int kToolColumnWidth = 74;

// A list picture of a built-in glyph, for the direction of an Other Stitch row.
QIcon GlyphIcon(uint16_t code) {
    // The painter lives in its own scope so it has finished with the image before the image is
    // copied into the pixmap.
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        ZQtDrawSurface surface(painter);
        DrawGlyph(surface, ZRect{0, 0, 16, 16}, code);
    }
    return QIcon(QPixmap::fromImage(image));
}

// Draws the Other Stitch rows with the direction glyph after the label.
class GlyphAfterTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Puts the glyph icon to the right of the row's text instead of before it.
        option->decorationPosition = QStyleOptionViewItem::Right;
        option->decorationAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
};

QListWidget* MakeList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // No focus, so keystrokes stay with the focused editor or the window's key-chord handling and
    // never move these lists.
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

}  // namespace

ZQtMainWindow::ZQtMainWindow(ZPlatform& platform, ZSplash* splash)
    : platform_(platform), splash_(splash), logic_(std::make_unique<ZMainWindowLogic>(*this)), dialogs_(this),
      importDialogs_(this) {
    exportHost_ = std::make_unique<ZQtExportHost>(this, platform_, dialogs_);
    setGeometry(zapp::kMainWindowDefaultX, zapp::kMainWindowDefaultY, zapp::kMainWindowDefaultWidth,
                zapp::kMainWindowDefaultHeight);
    setWindowTitle(QString::fromUtf8(zapp::kAppName));
    const std::string dataFile = zapp::DataFilePath();
    // Without the data file nothing else is built: no models, no widgets, no event filter.
    // CheckDataFile has already set the quit flag.
    if (!CheckDataFile(dataFile)) {
        splash_ = nullptr;
        return;
    }

    SetWaitCursor(true);
    // The picture stores come first because the toolbars and the menu builder keep pointers to
    // them.
    pictures_ = MakeMainPictureStore();
    kindPictures_ = MakeStitchKindPictureStore();
    // The models come before the widgets, which are constructed on the logic's menu, toolbars,
    // palette, colour list and view.
    logic_->BuildModels();
    BuildWidgets();
    // Create runs only once every child is registered in children_. A false result ends the
    // program with exit code 0 and skips placement and the recovery timer.
    const bool created = logic_->Create(dataFile);
    SetWaitCursor(false);
    splash_ = nullptr;  // the splash lives only while the window is built
    if (!created) {
        quitRequested_ = true;
        exitCode_ = 0;
        return;
    }
    PlaceMainWindow(this, zapp::kMainWindowName);
    setAcceptDrops(true);
    // Filtering on the application, not the window, lets eventFilter see events sent to the chart
    // viewport and to every child editor; the destructor removes it.
    qApp->installEventFilter(this);
    // Crash recovery copies of a modified chart every few minutes (0 minutes: none).
    if (const int minutes = logic_->RecoveryMinutes(); minutes > 0) {
        recoveryTimer_ = new QTimer(this);
        connect(recoveryTimer_, &QTimer::timeout, this, [this] { logic_->RecoveryTick(); });
        // The interval is in milliseconds; for example, 5 minutes gives 300000.
        recoveryTimer_->start(minutes * 60 * 1000);
    }
}

ZQtMainWindow::~ZQtMainWindow() {
    // Member destruction, including logic_, runs after this body, so every widget holding a model
    // of the logic is deleted here first.
    qApp->removeEventFilter(this);
    // An open print preview reads the chart the logic owns: it goes before the logic.
    delete preview_.data();
    // The widgets observe the models inside the logic: they go first.
    delete menuBuilder_;
    menuBuilder_ = nullptr;
    // The menu bar is detached from the window after its builder is gone.
    setMenuBar(nullptr);
    delete centralWidget();
    delete statusBar();
}

bool ZQtMainWindow::CheckDataFile(const std::string& dataFile) {
    if (zapp::DataFilePresent(dataFile)) return true;
    // Same handling as the main window's general message path: hide the splash, then show the
    // error, then ask to quit with exit code 0.
    if (splash_) splash_->hide();  // the splash stays on top and would cover the message
    const zapp::Message message = zapp::DataFileMissingMessage(GetLanguage(), dataFile);
    platform_.ShowMessage(message.text, message.caption, kMsgOk | kMsgFlagError);
    quitRequested_ = true;
    exitCode_ = 0;
    return false;
}

QWidget* ZQtMainWindow::Child(uint16_t control) const {
    // Unregistered control numbers give null; every caller checks for it.
    const auto found = children_.find(control);
    return found == children_.end() ? nullptr : found->second;
}

// ---- composition -------------------------------------------------------------------------------

void ZQtMainWindow::BuildWidgets() {
    auto* bar = new QMenuBar(this);
    setMenuBar(bar);
    menuBuilder_ = new ZQtMenuBuilder(logic_->Menu(), bar, &pictures_);
    menuBuilder_->AddCloseButton(Japanese() ? QStringLiteral("図案を閉じる") : QStringLiteral("Close the chart"));
    // A menu item's help text is shown in the status bar.
    menuBuilder_->SetHelpCallback([this](const std::string& help) { SetStatusText(help); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* mainBar = new ZQtToolBar(logic_->MainToolBar(), &pictures_, central);
    children_[ctl::kMainToolBar] = mainBar;
    layout->addWidget(mainBar);

    paneSplitter_ = new QSplitter(Qt::Horizontal, central);
    paneSplitter_->setChildrenCollapsible(false);
    children_[ctl::kPaneSplitter] = paneSplitter_;
    paneSplitter_->addWidget(BuildPalettePane());
    paneSplitter_->addWidget(BuildChartArea());
    // Only the chart area stretches, so resizing the window keeps the palette pane's width.
    paneSplitter_->setStretchFactor(1, 1);
    connect(paneSplitter_, &QSplitter::splitterMoved, this, [this](int position, int) {
        // The handle's position equals the palette pane's width, since that pane starts at 0.
        logic_->DragPalettePane(position);
    });
    layout->addWidget(paneSplitter_, 1);
    setCentralWidget(central);

    status_ = new QLabel(this);
    progressText_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(160);
    progressText_->hide();
    progress_->hide();
    // The status text takes the spare width. The progress label and bar sit at the right and stay
    // hidden until SetProgress gets a percent of 0 or more.
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(progressText_);
    statusBar()->addPermanentWidget(progress_);
}

QWidget* ZQtMainWindow::BuildPalettePane() {
    auto* pane = new QWidget(this);
    pane->setMinimumWidth(99);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout();
    auto* fold = new QToolButton(pane);
    fold->setText(QStringLiteral("<>"));
    fold->setToolTip(Japanese() ? QStringLiteral("パレットの格納・展開") : QStringLiteral("Expand/fold the palette"));
    connect(fold, &QToolButton::clicked, this, [this] { logic_->ToggleFold(); });
    children_[ctl::kFoldButton] = fold;
    top->addWidget(fold);
    currentColour_ = new ZCurrentColourWidget(logic_->CurrentColourWindow(), pane);
    children_[ctl::kCurrentColour] = currentColour_;
    top->addWidget(currentColour_, 1);
    auto* recount = new QToolButton(pane);
    recount->setText(QStringLiteral("!"));
    recount->setToolTip(Japanese() ? QStringLiteral("ステッチ数の再カウント") : QStringLiteral("Recount Stitch"));
    // The recount button has no call of its own; it reaches the logic as a click notification of
    // its control number.
    connect(recount, &QToolButton::clicked, this, [this] { logic_->OnChildNotify(ctl::kRecountButton, kChildClicked); });
    children_[ctl::kRecountButton] = recount;
    top->addWidget(recount);
    layout->addLayout(top);

    auto* tabs = new QTabWidget(pane);
    children_[ctl::kPaletteTab] = tabs;
    auto* palettePage = new QWidget(tabs);
    auto* paletteLayout = new QVBoxLayout(palettePage);
    paletteLayout->setContentsMargins(2, 2, 2, 2);
    auto* searchRow = new QHBoxLayout();
    auto* searchLabel = new QLabel(Japanese() ? QStringLiteral("検索:") : QStringLiteral("Search"), palettePage);
    children_[ctl::kSearchLabel] = searchLabel;
    search_ = new QLineEdit(palettePage);
    children_[ctl::kSearchField] = search_;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_, 1);
    paletteLayout->addLayout(searchRow);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_->SearchTextChanged(S(text)); });
    palette_ = new ZPaletteWindowWidget(logic_->PaletteWindow(), palettePage);
    children_[ctl::kPalette] = palette_;
    // The page the palette returns to when SetPaletteEnlarged(false) takes it back from its
    // separate window.
    paletteHome_ = palettePage;
    paletteLayout->addWidget(palette_, 1);
    tabs->addTab(palettePage, Japanese() ? QStringLiteral("パレット全体") : QStringLiteral("Palette"));

    auto* selectedPage = new QWidget(tabs);
    auto* selectedLayout = new QVBoxLayout(selectedPage);
    selectedLayout->setContentsMargins(2, 2, 2, 2);
    colourList_ = new ZColourListWidget(logic_->Colours(), selectedPage);
    children_[ctl::kColourList] = colourList_;
    connect(colourList_, &ZColourListWidget::contextMenuWanted, this, [this](const QPoint& where) {
        // No popup while editing is off or while no row is selected (Selected() below 0).
        if (logic_->EditingOff() || logic_->Colours().Selected() < 0) return;
        std::unique_ptr<QMenu> menu(ZQtMenuBuilder::BuildPopup(logic_->ColourPopup(), 1, this));
        // Each action's data carries its command number. A dismissed menu returns null and sends
        // no command.
        if (QAction* chosen = menu->exec(where)) logic_->ColourListCommand(uint16_t(chosen->data().toUInt()));
    });
    // The "Skeins" column follows the last recount; whether it shows is the user's choice.
    colourList_->SetSkeinSource([this](ZColour colour) { return logic_->SkeinTextOf(colour); });
    // An absent setting reads as 1, so skeins show unless a "0" was stored; toggling the column
    // writes the choice back at once.
    colourList_->SetSkeinsShown(ReadSettingInt("[Default]", "ShowSkeins", 1) != 0);
    connect(colourList_, &ZColourListWidget::skeinsShownChanged, this,
            [](bool shown) { WriteSetting("[Default]", "ShowSkeins", shown ? "1" : "0"); });
    selectedLayout->addWidget(colourList_, 1);
    colourTotal_ = new QLabel(selectedPage);
    selectedLayout->addWidget(colourTotal_);
    tabs->addTab(selectedPage, Japanese() ? QStringLiteral("選択色一覧") : QStringLiteral("Selected"));
    layout->addWidget(tabs, 1);
    return pane;
}

QWidget* ZQtMainWindow::BuildToolColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new ZQtToolBar(logic_->StitchTools(), &pictures_, column);
    children_[ctl::kStitchTools] = tools;
    layout->addWidget(tools);

    toolOptions_ = new QStackedWidget(column);
    children_[ctl::kToolOptionTab] = toolOptions_;
    // The pages are numbered from 1 in these notes, as SelectPage receives them. Page 1 is empty,
    // 2 is line patterns, 3 is brushes, 4 is stitch kinds and 5 is empty. SelectPage subtracts 1
    // to get the widget index.
    toolOptions_->addWidget(new QWidget(toolOptions_));  // 1: empty
    linePatterns_ = MakeList(toolOptions_);
    for (const char* row : {"11111111", "10101010", "11001100"}) linePatterns_->addItem(QString::fromLatin1(row));
    linePatterns_->setCurrentRow(0);
    children_[ctl::kLinePatternList] = linePatterns_;
    connect(linePatterns_, &QListWidget::currentRowChanged, this,
            [this](int row) { logic_->ChooseListRow(ctl::kLinePatternList, row); });
    toolOptions_->addWidget(linePatterns_);  // 2
    brushes_ = MakeList(toolOptions_);
    for (const char* row : ZMainWindowLogic::kBrushRows) brushes_->addItem(QString::fromLatin1(row));
    children_[ctl::kBrushList] = brushes_;
    connect(brushes_, &QListWidget::currentRowChanged, this,
            [this](int row) { logic_->ChooseListRow(ctl::kBrushList, row); });
    toolOptions_->addWidget(brushes_);  // 3
    auto* kinds = new ZQtToolBar(logic_->StitchKindBar(), &kindPictures_, toolOptions_);
    children_[ctl::kStitchKindBar] = kinds;
    auto* kindPage = new QWidget(toolOptions_);
    auto* kindLayout = new QVBoxLayout(kindPage);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    kindLayout->addWidget(kinds);
    kindLayout->addStretch(1);
    toolOptions_->addWidget(kindPage);                  // 4
    toolOptions_->addWidget(new QWidget(toolOptions_));  // 5
    layout->addWidget(toolOptions_, 1);
    return column;
}

QWidget* ZQtMainWindow::BuildBackStitchColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new ZQtToolBar(logic_->BackStitchTools(), &pictures_, column);
    children_[ctl::kBackStitchTools] = tools;
    layout->addWidget(tools);
    backOptions_ = new QStackedWidget(column);
    children_[ctl::kBackStitchOptionTab] = backOptions_;
    // Page 1 here is empty and page 2 is the Other Stitch list.
    backOptions_->addWidget(new QWidget(backOptions_));
    otherStitches_ = MakeList(backOptions_);
    // Rows 1 to 20. A glyph of 0 leaves the row without a picture.
    for (int row = 1; row <= 20; ++row) {
        auto* item = new QListWidgetItem(QString::fromUtf8(ZMainWindowLogic::OtherStitchLabel(row)), otherStitches_);
        if (const uint16_t glyph = ZMainWindowLogic::OtherStitchGlyph(row); glyph != 0) item->setIcon(GlyphIcon(glyph));
    }
    otherStitches_->setItemDelegate(new GlyphAfterTextDelegate(otherStitches_));
    children_[ctl::kOtherStitchList] = otherStitches_;
    connect(otherStitches_, &QListWidget::currentRowChanged, this,
            [this](int row) { logic_->ChooseListRow(ctl::kOtherStitchList, row); });
    backOptions_->addWidget(otherStitches_);
    layout->addWidget(backOptions_, 1);
    return column;
}

QWidget* ZQtMainWindow::BuildChartArea() {
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mainTabs_ = new QTabBar(area);
    mainTabs_->setExpanding(false);
    if (Japanese()) {
        for (const char* t : {"クロスステッチ", "その他ステッチ", "コメント"}) mainTabs_->addTab(QString::fromUtf8(t));
    } else {
        for (const char* t : {"Cross Stitch", "Other Stitch", "Comment"}) mainTabs_->addTab(QString::fromUtf8(t));
    }
    children_[ctl::kMainTab] = mainTabs_;
    // Tab indexes start at 0 and the logic's tab numbers at 1: the first tab is 1. SelectPage
    // blocks this signal, so a tab chosen by the logic is not reported back.
    connect(mainTabs_, &QTabBar::currentChanged, this, [this](int index) { logic_->ChangeTab(index + 1); });
    layout->addWidget(mainTabs_);

    auto* body = new QWidget(area);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* columns = new QWidget(body);
    columns->setFixedWidth(kToolColumnWidth);
    auto* columnLayout = new QVBoxLayout(columns);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(BuildToolColumn(), 1);
    // Both columns get stretch 1, so they share the fixed-width strip's height equally.
    columnLayout->addWidget(BuildBackStitchColumn(), 1);
    row->addWidget(columns);

    commentSplitter_ = new QSplitter(Qt::Vertical, body);
    commentSplitter_->setChildrenCollapsible(false);
    children_[ctl::kCommentSplitter] = commentSplitter_;
    chartView_ = new ZChartViewWidget(logic_->View(), commentSplitter_);
    children_[ctl::kChartView] = chartView_;
    comment_ = new QPlainTextEdit(commentSplitter_);
    comment_->setMinimumHeight(47);
    children_[ctl::kCommentEditor] = comment_;
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        // SetCommentText raises settingComment_ around its own setPlainText, so text loaded by the
        // logic is not reported back as a user edit.
        if (!settingComment_) logic_->CommentChanged();
    });
    connect(comment_, &QPlainTextEdit::undoAvailable, this, [this](bool on) {
        // The undo, redo and copy states are only known from these signals; CommentCanEdit answers
        // from these cached flags. Each change is also passed to the logic.
        commentUndo_ = on;
        logic_->OnChildNotify(ctl::kCommentEditor, kChildTextChanged);
    });
    connect(comment_, &QPlainTextEdit::redoAvailable, this, [this](bool on) {
        commentRedo_ = on;
        logic_->OnChildNotify(ctl::kCommentEditor, kChildTextChanged);
    });
    connect(comment_, &QPlainTextEdit::copyAvailable, this, [this](bool on) {
        commentCopy_ = on;
        logic_->OnChildNotify(ctl::kCommentEditor, kChildTextChanged);
    });
    commentSplitter_->addWidget(chartView_);
    commentSplitter_->addWidget(comment_);
    commentSplitter_->setStretchFactor(0, 1);
    // The splitter's handle is what comes and goes with the comment editor.
    children_[ctl::kCommentSplitter] = commentSplitter_->handle(1);
    connect(commentSplitter_, &QSplitter::splitterMoved, this, [this](int position, int) {
        // Gives the logic the comment editor's height. Example: a 600-pixel splitter, the handle
        // at 450 and 5 pixels wide gives 600 - 450 - 5 = 145.
        logic_->DragCommentPane(commentSplitter_->height() - position - commentSplitter_->handleWidth());
    });
    row->addWidget(commentSplitter_, 1);
    layout->addWidget(body, 1);

    // This connection is made here rather than in BuildPalettePane, but that pane is built first
    // (BuildWidgets adds it before the chart area), so colourList_ already exists.
    connect(colourList_, &ZColourListWidget::rowSelected, this,
            [this](int) { logic_->OnChildNotify(ctl::kColourList, kChildSelectionChanged); });
    return area;
}

// ---- window events -----------------------------------------------------------------------------

void ZQtMainWindow::closeEvent(QCloseEvent* event) {
    // A true answer from QueryClose keeps the window open. When construction asked to quit, the
    // logic is not asked at all.
    if (!quitRequested_ && logic_->QueryClose()) {
        event->ignore();
        return;
    }
    SaveWindowPos(this, zapp::kMainWindowName);
    SaveWindowSize(this, zapp::kMainWindowName);
    event->accept();
}

bool ZQtMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (chartView_ != nullptr && watched == chartView_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The logic is told before the view handles the press.
        logic_->BeforeChartMouseDown();
    }
    if (chartView_ != nullptr && watched == chartView_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Queued: the view handles the release (and records the drawing) first.
        QMetaObject::invokeMethod(this, [this] { logic_->AfterChartMouseUp(); }, Qt::QueuedConnection);
    }
    if (chartView_ != nullptr && watched == chartView_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // A popup number of 0 means no popup at this point, and the event goes on to the default
        // handling.
        if (const uint16_t number = logic_->ChartPopupMenu(request->pos().x(), request->pos().y()); number != 0) {
            std::unique_ptr<QMenu> menu(ZQtMenuBuilder::BuildPopup(logic_->ViewPopups(), number, this));
            chartView_->EndDragForPopup();  // the menu takes the button's release
            QAction* chosen = menu->exec(request->globalPos());
            // A dismissed menu reports command 0. Returning true keeps the context-menu event from
            // reaching the view.
            logic_->ChartPopupChosen(number, chosen ? uint16_t(chosen->data().toUInt()) : 0);
            return true;
        }
    }
    // Key chords are the window's before any child sees them.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only widgets inside this window count, and only while it is active; key events from
        // dialogs and the print preview pass untouched.
        if (widget != nullptr && widget->window() == this && isActiveWindow()) {
            auto* key = static_cast<QKeyEvent*>(event);
            uint8_t modifiers = 0;
            if (key->modifiers() & Qt::ShiftModifier) modifiers |= kModShift;
            if (key->modifiers() & Qt::ControlModifier) modifiers |= kModCtrl;
            if (key->modifiers() & Qt::AltModifier) modifiers |= kModAlt;
            int code = 0;
            // Letters become their capitals, and Backspace and F4 become the logic's own codes. A
            // chord needs Ctrl or Alt. Example: Ctrl+S gives code 'S' with kModCtrl; a plain S is
            // no chord.
            if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) code = 'A' + (key->key() - Qt::Key_A);
            if (key->key() == Qt::Key_Backspace) code = ZMainWindowLogic::kKeyBackspace;
            if (key->key() == Qt::Key_F4) code = ZMainWindowLogic::kKeyF4;
            const bool chord = code != 0 && (modifiers & (kModCtrl | kModAlt)) != 0;
            if (chord && event->type() == QEvent::ShortcutOverride) {
                event->accept();  // keep the editors' own shortcuts from taking the chord
                return false;
            }
            // Auto-repeat presses are not chords, so a held key runs its command only once. A key
            // the logic declines goes on to the focused widget.
            if (chord && !key->isAutoRepeat() && logic_->OnKey(code, modifiers)) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ZQtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; dropEvent then keeps the local files among them.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void ZQtMainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths.push_back(S(url.toLocalFile()));
    }
    // Non-local URLs are left out, and the list may reach the logic empty.
    logic_->FilesDropped(paths);
    event->acceptProposedAction();
}

void ZQtMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Activation can arrive while the window is still being built; the logic hears of it only once
    // the menu builder exists.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && logic_ && menuBuilder_) {
        logic_->WindowActivated();
    }
}

// ---- ZMainWindowHost --------------------------------------------------------------------------------

int ZQtMainWindow::ShowMessage(const std::string& text, const std::string& caption, int kind) {
    // Hides the splash and drops every wait cursor first, so the message is neither covered nor
    // shown under a busy cursor.
    if (splash_ && splash_->isVisible()) splash_->hide();
    SetWaitCursor(false);
    return platform_.ShowMessage(text, caption, kind);
}

void ZQtMainWindow::OpenDocument(const std::string& /*verb*/, const std::string& fileName) {
    // The verb is ignored. A relative name is resolved against the current directory, and the
    // system's default handler opens the file.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(Q(fileName))));
}

bool ZQtMainWindow::StartNewInstance(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << Q(argument);
    // A process of its own: it does not end with this one, and the system-wide lock held here
    // does not stop it (the lock only records that another instance runs).
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), list);
}

bool ZQtMainWindow::NewWindowKeyHeld() const {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
}

void ZQtMainWindow::ShowTextWindow(const std::string& title, const std::string& text) {
    // Built on first use and then reused. Closing only hides it, because it is not deleted on
    // close, so textWindow_ stays valid. The text view is found again by its object name.
    if (textWindow_ == nullptr) {
        auto* window = new QDialog(this);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(window);
        auto* view = new QPlainTextEdit(window);
        view->setObjectName(QStringLiteral("textWindowText"));
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        layout->addWidget(view);
        auto* close = new QDialogButtonBox(QDialogButtonBox::Close, window);
        connect(close, &QDialogButtonBox::rejected, window, &QDialog::close);
        layout->addWidget(close);
        window->resize(760, 600);
        textWindow_ = window;
    }
    textWindow_->setWindowTitle(Q(title));
    textWindow_->findChild<QPlainTextEdit*>(QStringLiteral("textWindowText"))->setPlainText(Q(text));
    textWindow_->show();
    textWindow_->raise();
    textWindow_->activateWindow();
}

void ZQtMainWindow::SetWindowTitle(const std::string& title) { setWindowTitle(Q(title)); }

void ZQtMainWindow::SetWaitCursor(bool on) {
    // Each "on" pushes one override cursor and is counted. "Off" pops all of them at once.
    // Example: two calls with true and one with false leave no wait cursor.
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitCursors_;
    } else {
        while (waitCursors_ > 0) {
            QApplication::restoreOverrideCursor();
            --waitCursors_;
        }
    }
}

void ZQtMainWindow::SplashProgress(int percent) {
    // splash_ is cleared at the end of construction, so progress reported later is ignored.
    if (splash_) splash_->SetProgress(percent);
}

void ZQtMainWindow::CloseWindow() { close(); }

// User input stays queued, so clicks and keys made during long work are not acted on in the middle
// of it.
void ZQtMainWindow::PumpEvents() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QString ZQtMainWindow::QtFilter(const std::string& filter) {
    // "Description|patterns|" pairs become "Description (patterns)" lines.
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList lines;
    // The last description may lack its patterns. Example: "Charts|*.a;*.b|All|*.*|" splits into
    // five parts, pairs 0 and 2 are used, and the result is "Charts (*.a *.b);;All (*.*)". Empty
    // descriptions are skipped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        lines << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return lines.join(QStringLiteral(";;"));
}

bool ZQtMainWindow::AskOpenFileName(const std::string& folder, const std::string& filter, std::string& chosen) {
    const QString path = QFileDialog::getOpenFileName(this, QString(), Q(folder), QtFilter(filter));
    // A cancelled dialog returns an empty path; the result is then false and chosen is left
    // untouched.
    if (path.isEmpty()) return false;
    chosen = S(path);
    return true;
}

bool ZQtMainWindow::AskSaveFileName(const std::string& folder, const std::string& filter,
                                    const std::string& defaultName, std::string& chosen) {
    // The dialog opens on the default name inside the folder.
    const QString start = QDir(Q(folder)).filePath(Q(defaultName));
    // The overwrite question is the editor's own, asked after the extension is settled.
    const QString path = QFileDialog::getSaveFileName(this, QString(), start, QtFilter(filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return false;
    chosen = S(path);
    return true;
}

bool ZQtMainWindow::AskSaveFileNameOfType(const std::string& folder, const std::string& filter,
                                          const std::string& defaultName, int& filterIndex, std::string& chosen) {
    const QStringList filters = QtFilter(filter).split(QStringLiteral(";;"));
    const QString start = QDir(Q(folder)).filePath(Q(defaultName));
    // filterIndex counts from 1. An index outside 1 to the number of filters leaves the dialog's
    // default. The chosen filter's position comes back the same way, and one not found gives 0.
    QString selected = filterIndex >= 1 && filterIndex <= filters.size() ? filters[filterIndex - 1] : QString();
    // The overwrite question is the editor's own, asked after the extension is settled.
    const QString path = QFileDialog::getSaveFileName(this, QString(), start, filters.join(QStringLiteral(";;")),
                                                      &selected, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return false;
    chosen = S(path);
    filterIndex = int(filters.indexOf(selected)) + 1;
    return true;
}

bool ZQtMainWindow::AskOpenPictureFile(const std::string& title, const std::string& folder, const std::string& filter,
                                       int& filterIndex, std::string& chosen) {
    const QStringList filters = QtFilter(filter).split(QStringLiteral(";;"));
    QFileDialog dialog(this, Q(title), Q(folder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // Same 1-based filter index as the save dialog, both in and out.
    if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters[filterIndex - 1]);
    // Cancelling, or accepting with no file, returns false and leaves chosen and filterIndex as
    // they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    chosen = S(dialog.selectedFiles().front());
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

void ZQtMainWindow::ShowAbout(const std::string& text) {
    platform_.ShowMessage(text, Japanese() ? "バージョン情報" : "Version", kMsgOk);
}

namespace {
// The chart clipboard format "ZTKLB_CF_7301" as a MIME type of this platform's clipboard.
const QString kChartMimeType = QStringLiteral("application/x-ztklb-cf-7301");
}  // namespace

bool ZQtMainWindow::ClipboardHasChartFormat() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // The chart format is the only clipboard content this window reads or writes.
    return data != nullptr && data->hasFormat(kChartMimeType);
}

void ZQtMainWindow::SetChartClipboard(const std::vector<uint8_t>& block) {
    // The clipboard takes ownership of the new QMimeData, so it is not deleted here. Setting it
    // replaces everything that was on the clipboard.
    auto* data = new QMimeData;
    data->setData(kChartMimeType, QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    QApplication::clipboard()->setMimeData(data);
}

std::vector<uint8_t> ZQtMainWindow::ChartClipboard() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Without the chart format the block comes back empty.
    if (data == nullptr || !data->hasFormat(kChartMimeType)) return {};
    const QByteArray bytes = data->data(kChartMimeType);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void ZQtMainWindow::ShowChild(uint16_t control, bool show) {
    if (QWidget* widget = Child(control)) {
        // The tool columns share one place: the column widget (parent) is what shows or hides.
        if (control == ctl::kStitchTools || control == ctl::kBackStitchTools) widget = widget->parentWidget();
        widget->setVisible(show);
        // A comment editor coming back takes its height again.
        if (control == ctl::kCommentEditor && show) SetCommentPaneHeight(logic_->CommentPaneHeight());
    }
}

void ZQtMainWindow::SelectPage(uint16_t control, int page) {
    if (control == ctl::kMainTab && mainTabs_ != nullptr) {
        // Signals are blocked so a page set by the logic is not reported back through ChangeTab.
        // Pages count from 1.
        const QSignalBlocker block(mainTabs_);
        mainTabs_->setCurrentIndex(page - 1);
    } else if (control == ctl::kToolOptionTab && toolOptions_ != nullptr) {
        toolOptions_->setCurrentIndex(page - 1);
    } else if (control == ctl::kBackStitchOptionTab && backOptions_ != nullptr) {
        backOptions_->setCurrentIndex(page - 1);
    }
}

void ZQtMainWindow::SelectListRow(uint16_t control, int row) {
    // Controls that are not lists are ignored. Blocking signals keeps ChooseListRow from being
    // called for a row the logic itself chose.
    if (auto* list = qobject_cast<QListWidget*>(Child(control))) {
        const QSignalBlocker block(list);
        list->setCurrentRow(row);
    }
}

void ZQtMainWindow::EnableChild(uint16_t control, bool enabled) {
    if (QWidget* widget = Child(control)) widget->setEnabled(enabled);
}

void ZQtMainWindow::FocusChild(uint16_t control) {
    if (QWidget* widget = Child(control)) widget->setFocus();
}

void ZQtMainWindow::SetPalettePaneWidth(int width) {
    if (paneSplitter_ == nullptr) return;
    const int total = paneSplitter_->width();
    // The chart side gets the rest, at least 1 pixel. Example: with 1000 pixels, a width of 200
    // gives {200, 800}, and a width of 1200 gives {1200, 1}.
    paneSplitter_->setSizes({width, std::max(total - width, 1)});
}

void ZQtMainWindow::SetCommentPaneHeight(int height) {
    if (commentSplitter_ == nullptr) return;
    // The splitter is treated as at least 35 pixels taller than the comment editor, so the chart
    // view keeps at least 35. Example: a 300-pixel splitter with height 280 gives {35, 280};
    // before layout, with height 0, the view gets 35.
    const int total = std::max(commentSplitter_->height(), height + 35);
    commentSplitter_->setSizes({std::max(total - height, 1), height});
}

// Before the central widget exists, the window's own width stands in for it.
int ZQtMainWindow::ClientWidth() const { return centralWidget() ? centralWidget()->width() : width(); }

int ZQtMainWindow::ChartAreaHeight() const { return commentSplitter_ ? commentSplitter_->height() : height(); }

void ZQtMainWindow::SetPaletteEnlarged(bool enlarged) {
    if (palette_ == nullptr) return;
    if (enlarged) {
        // A large window of 80 % of the main window, over it.
        palette_->setParent(this, Qt::Tool);
        // Example: a 1000 × 800 main window gives an 800 × 640 tool window placed 100, 80 pixels
        // in from its corner.
        palette_->resize(width() * 8 / 10, height() * 8 / 10);
        palette_->move(mapToGlobal(QPoint(width() / 10, height() / 10)));
        palette_->show();
    } else {
        // Reparenting takes the palette out of the layout and hides it, so it is added back and
        // shown again.
        palette_->setParent(paletteHome_);
        paletteHome_->layout()->addWidget(palette_);
        palette_->show();
    }
}

std::string ZQtMainWindow::CommentText() const { return comment_ ? S(comment_->toPlainText()) : std::string(); }

void ZQtMainWindow::SetCommentText(const std::string& text) {
    if (comment_ == nullptr) return;
    // The flag makes the textChanged handler skip CommentChanged for text set by the logic.
    settingComment_ = true;
    comment_->setPlainText(Q(text));
    settingComment_ = false;
}

void ZQtMainWindow::SetCommentReadOnly(bool readOnly) {
    if (comment_) comment_->setReadOnly(readOnly);
}

void ZQtMainWindow::CommentEdit(uint16_t command) {
    if (comment_ == nullptr) return;
    // Any other command is ignored.
    switch (command) {
        case cmd::kUndo: comment_->undo(); break;
        case cmd::kRedo: comment_->redo(); break;
        case cmd::kCut: comment_->cut(); break;
        case cmd::kCopy: comment_->copy(); break;
        case cmd::kPaste: comment_->paste(); break;
        default: break;
    }
}

bool ZQtMainWindow::CommentCanEdit(uint16_t command) const {
    if (comment_ == nullptr) return false;
    // Copy works on a read-only comment as well; the others also need it writable. Cut goes by the
    // copy flag, which is set while a selection exists.
    const bool writable = !comment_->isReadOnly();
    switch (command) {
        case cmd::kUndo: return writable && commentUndo_;
        case cmd::kRedo: return writable && commentRedo_;
        case cmd::kCut: return writable && commentCopy_;
        case cmd::kCopy: return commentCopy_;
        case cmd::kPaste: return writable && comment_->canPaste();
        default: return false;
    }
}

void ZQtMainWindow::ShowChartInfo(const ZChartInfoText& text) { ZQtChartInfoBox::Show(this, text); }

void ZQtMainWindow::SetColourTotal(const std::string& text) {
    if (colourTotal_) colourTotal_->setText(Q(text));
}

void ZQtMainWindow::SetStatusText(const std::string& text) {
    if (status_) status_->setText(Q(text));
}

void ZQtMainWindow::SetProgress(const std::string& text, int percent) {
    if (progress_ == nullptr) return;
    // A negative percent hides both the bar and its label; any other value shows them with the
    // text.
    if (percent < 0) {
        progress_->hide();
        progressText_->hide();
        return;
    }
    progressText_->setText(Q(text));
    progressText_->show();
    progress_->setValue(percent);
    progress_->show();
}

ZQtPrintPreview* ZQtMainWindow::PrintPreview() const { return preview_.data(); }

bool ZQtMainWindow::OpenPrintPreview(ZChartPrintout& composer, const ZPreviewChartSettings& settings,
                                     bool beadsProcedure) {
    // Only one preview at a time: while one is open the request is refused with false.
    if (preview_) return false;
    auto* preview = new ZQtPrintPreview(composer, GetAppPath(kAppPathSettingsFile));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->SetPlatform(this);
    // The preview takes the main window's place (at least 780 pixels wide) and gives it back.
    QRect place = geometry();
    place.setWidth(std::max(780, place.width()));
    preview->setGeometry(place);
    // On close the main window takes the preview's last geometry, is shown again and passes the
    // chosen settings to the logic.
    preview->SetClosedHandler([this, preview](const ZPreviewChartSettings& chosen) {
        setGeometry(preview->geometry());
        show();
        logic_->PreviewClosed(chosen);
    });
    preview_ = preview;
    preview->show();
    preview->Start(settings, beadsProcedure, logic_->WindowTitle());
    // The main window hides only after the preview has started; the closed handler shows it again.
    hide();
    return true;
}
