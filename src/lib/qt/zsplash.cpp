/*
 * Builds a fixed-size, frameless splash window that stays on top, with three text labels above a
 * 0..100 progress bar, centred on the primary screen's work area. Each SetProgress call paints at
 * once and then pumps pending non-input events.
 */
#include "lib/qt/zsplash.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

ZSplash::ZSplash(const QString& appName, const QString& productTitle, const QString& versionText)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // Closing only hides the window; it has no parent, so it lives until whoever created it
    // deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* name = new QLabel(appName, this);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.0);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* title = new QLabel(productTitle, this);
    auto* version = new QLabel(versionText, this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    layout->addWidget(name);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(progress_);
    setFixedSize(360, 170);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void ZSplash::SetProgress(int percent) {
    // Out-of-range values are pinned, so 150 shows as 100 and -5 as 0.
    progress_->setValue(std::clamp(percent, 0, 100));
    repaint();
    // Lets queued paint and other non-input events run, while clicks and key presses stay queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int ZSplash::Progress() const { return progress_->value(); }
