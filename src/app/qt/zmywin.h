#pragma once
// ZMyWin: the main window. It holds the one chart document for the whole run and checks at
// construction that the palette data file lies beside the program.
#include <QMainWindow>

#include "document/zchartdoc.h"

class ZPlatform;
class ZSplash;

class ZMyWin : public QMainWindow {
    Q_OBJECT
public:
    ZMyWin(ZPlatform& platform, ZSplash* splash);

    // Set when construction found a reason to end the program; the message loop then does not run.
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }
    ZChartDoc& Chart() { return chart_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void InitStep(ZSplash* splash);
    void UpdateTitle();

    ZPlatform& platform_;
    ZChartDoc chart_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};
