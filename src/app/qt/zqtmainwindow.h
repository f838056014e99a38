/*
 * One object is both the Qt top-level window and the ZMainWindowHost that the ZMainWindowLogic it
 * owns calls back into. The logic reaches widgets only through the host overrides below and never
 * holds widget pointers. Form dialogs and import dialogs go through two Qt runners held by value,
 * unless SetDialogRunner has installed another runner, which then serves both. A map from uint16_t
 * control numbers to widgets sits beside named pointers for the panes, lists, splitters and status
 * fields that the window lays out itself.
 */
#pragma once
// The platform window of the main window: the Qt widgets around the models of ZMainWindowLogic (menu bar,
// toolbars, tool columns, chart view, palette pane, colour list, comment editor, status bar) and
// the platform services ZMainWindowLogic asks for. Input goes to ZMainWindowLogic; its state changes come back
// through the models' observers and ZMainWindowHost.
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

#include "app/zmainwindowlogic.h"
#include "dialogs/qt/zdlg_selwindows.h"
#include "import/qt/zimportdialogrunner.h"
#include "uilang/qt/zqtdialog.h"
#include "uilang/qt/zqtpicturestore.h"

// These types are used only through pointers here, so forward declarations suffice; the dialog
// runners and picture stores are held by value and therefore need their headers included above.
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolButton;
class ZCurrentColourWidget;
class ZColourListWidget;
class ZPaletteWindowWidget;
class ZQtMenuBuilder;
class ZQtMenuPopupRunner;
class ZQtToolBar;
class ZSplash;
class ZChartViewWidget;
class ZQtPrintPreview;

// QMainWindow comes first among the bases because moc requires the QObject-derived base to be the
// first one in a class that uses Q_OBJECT.
class ZQtMainWindow : public QMainWindow, public ZMainWindowHost {
    Q_OBJECT
public:
    // The window keeps a reference to platform, so the platform object must outlive the window;
    // splash is kept only as a raw pointer.
    ZQtMainWindow(ZPlatform& platform, ZSplash* splash);
    ~ZQtMainWindow() override;

    // Set when construction found a reason to end the program; the message loop then does not run.
    bool QuitRequested() const { return quitRequested_; }
    // Read together with QuitRequested; it stays zero unless construction sets another value.
    int ExitCode() const { return exitCode_; }
    // Logic and Chart dereference logic_ without a check, so they are usable only while logic_
    // holds an object.
    ZMainWindowLogic& Logic() { return *logic_; }
    ZChart& Chart() { return logic_->Chart(); }
    ZChartViewWidget* ChartView() const { return chartView_; }
    QPlainTextEdit* CommentEditor() const { return comment_; }
    QWidget* Child(uint16_t control) const;

    // --- ZMainWindowHost ---------------------------------------------------------------------------
    int ShowMessage(const std::string& text, const std::string& caption, int kind) override;
    void OpenDocument(const std::string& verb, const std::string& fileName) override;
    bool StartNewInstance(const std::vector<std::string>& arguments) override;
    bool NewWindowKeyHeld() const override;

    void ShowTextWindow(const std::string& title, const std::string& text) override;
    // The read-me window once shown (null before).
    QWidget* TextWindow() const { return textWindow_; }
    void SetWindowTitle(const std::string& title) override;
    void SetWaitCursor(bool on) override;
    void SplashProgress(int percent) override;
    void CloseWindow() override;
    void PumpEvents() override;
    // While an override is set, Dialogs and ImportDialogs both answer it, so a scripted run
    // replaces form dialogs and import dialogs alike.
    ZDialogRunner& Dialogs() override { return dialogOverride_ ? *dialogOverride_ : dialogs_; }
    ZDialogRunner& ImportDialogs() override { return dialogOverride_ ? *dialogOverride_ : importDialogs_; }
    // Another runner for the form dialogs (scripted runs); null goes back to the windows.
    void SetDialogRunner(ZDialogRunner* runner) { dialogOverride_ = runner; }
    bool AskOpenFileName(const std::string& folder, const std::string& filter, std::string& chosen) override;
    bool AskSaveFileName(const std::string& folder, const std::string& filter, const std::string& defaultName,
                         std::string& chosen) override;
    bool AskSaveFileNameOfType(const std::string& folder, const std::string& filter, const std::string& defaultName,
                               int& filterIndex, std::string& chosen) override;
    bool AskOpenPictureFile(const std::string& title, const std::string& folder, const std::string& filter,
                            int& filterIndex, std::string& chosen) override;
    // exportHost_ is dereferenced unchecked, so it must hold an object before the logic asks for
    // export services.
    ZExportHost& ExportHost() override { return *exportHost_; }
    void ShowAbout(const std::string& text) override;
    void ShowChartInfo(const ZChartInfoText& text) override;
    bool ClipboardHasChartFormat() override;
    void SetChartClipboard(const std::vector<uint8_t>& block) override;
    std::vector<uint8_t> ChartClipboard() override;
    void ShowChild(uint16_t control, bool show) override;
    void SelectPage(uint16_t control, int page) override;
    void SelectListRow(uint16_t control, int row) override;
    void EnableChild(uint16_t control, bool enabled) override;
    void FocusChild(uint16_t control) override;
    void SetPalettePaneWidth(int width) override;
    void SetCommentPaneHeight(int height) override;
    int ClientWidth() const override;
    int ChartAreaHeight() const override;
    void SetPaletteEnlarged(bool enlarged) override;
    std::string CommentText() const override;
    void SetCommentText(const std::string& text) override;
    void SetCommentReadOnly(bool readOnly) override;
    void CommentEdit(uint16_t command) override;
    bool CommentCanEdit(uint16_t command) const override;
    void SetStatusText(const std::string& text) override;
    void SetProgress(const std::string& text, int percent) override;
    void SetColourTotal(const std::string& text) override;
    bool OpenPrintPreview(ZChartPrintout& composer, const ZPreviewChartSettings& settings, bool beadsProcedure) override;
    // The open print preview window (null when none is open).
    ZQtPrintPreview* PrintPreview() const;

    // Converts a filter text of the "Description|*.a;*.b|" form into Qt's "Description (*.a *.b)".
    static QString QtFilter(const std::string& filter);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool CheckDataFile(const std::string& dataFile);
    void BuildWidgets();
    QWidget* BuildPalettePane();
    QWidget* BuildChartArea();
    QWidget* BuildToolColumn();
    QWidget* BuildBackStitchColumn();
    void ShowChartPopup(uint16_t menuNumber, const QPoint& globalPosition);

    ZPlatform& platform_;
    ZSplash* splash_;
    // Members are destroyed in reverse order of declaration, so logic_ is still alive while the
    // dialog runners, exportHost_ and picture stores declared after it are torn down.
    std::unique_ptr<ZMainWindowLogic> logic_;
    ZQtSelDialogRunner dialogs_;
    ZQtImportDialogRunner importDialogs_;
    // Not owned: whoever calls SetDialogRunner must keep that runner alive until it sets null
    // again.
    ZDialogRunner* dialogOverride_ = nullptr;
    std::unique_ptr<ZExportHost> exportHost_;
    ZQtPictureStore pictures_;
    ZQtPictureStore kindPictures_;
    // Widgets by control number, the same uint16_t kind of number that Child and the
    // ZMainWindowHost child calls take.
    std::map<uint16_t, QWidget*> children_;
    ZQtMenuBuilder* menuBuilder_ = nullptr;
    ZChartViewWidget* chartView_ = nullptr;
    QWidget* textWindow_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QSplitter* paneSplitter_ = nullptr;
    QSplitter* commentSplitter_ = nullptr;
    QTabBar* mainTabs_ = nullptr;
    QStackedWidget* toolOptions_ = nullptr;
    QStackedWidget* backOptions_ = nullptr;
    QListWidget* linePatterns_ = nullptr;
    QListWidget* brushes_ = nullptr;
    QListWidget* otherStitches_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* progressText_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* colourTotal_ = nullptr;
    ZColourListWidget* colourList_ = nullptr;
    ZPaletteWindowWidget* palette_ = nullptr;
    QWidget* paletteHome_ = nullptr;  // where the palette window sits while not enlarged
    ZCurrentColourWidget* currentColour_ = nullptr;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    int waitCursors_ = 0;
    bool commentUndo_ = false, commentRedo_ = false, commentCopy_ = false;
    bool settingComment_ = false;
    // QPointer turns null by itself when the preview widget is deleted, so a destroyed preview
    // never leaves a dangling pointer here.
    QPointer<ZQtPrintPreview> preview_;
    QTimer* recoveryTimer_ = nullptr;
};
