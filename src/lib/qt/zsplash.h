#pragma once
// ZSplash: the start-up window with the application name, product title, version text and a
// progress bar that the main window's construction advances.
#include <QWidget>

class QProgressBar;

class ZSplash : public QWidget {
    Q_OBJECT
public:
    ZSplash(const QString& appName, const QString& productTitle, const QString& versionText);
    // 0..100; repaints at once (start-up runs before the event loop).
    void SetProgress(int percent);
    int Progress() const;

private:
    QProgressBar* progress_;
};
