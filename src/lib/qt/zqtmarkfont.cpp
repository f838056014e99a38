/*
 * Registers the mark font with Qt's font database at most once per process. It tries the folder
 * set by SetMarkFontFolder first, then paths relative to the program's folder. A mutex guards the
 * folder and the stored outcome, so callers on any thread see a single attempt, and later calls
 * answer from that outcome without touching the disk.
 */
#include "lib/qt/zqtmarkfont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStringList>
#include <mutex>

#include "lib/zerrorlog.h"
#include "lib/zmarkfontname.h"

namespace {

std::mutex gMutex;
std::string gFolder;
int gState = 0;  // 0 not tried, 1 loaded, -1 failed

QStringList CandidatePaths() {
    QStringList paths;
    const QString name = QString::fromLatin1(kMarkFontFileName);
    if (!gFolder.empty()) paths << QDir(QString::fromStdString(gFolder)).filePath(name);
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        paths << program.filePath(name) << program.filePath(QStringLiteral("../share/crossloom/") + name);
    }
    return paths;
}

}  // namespace

bool LoadMarkFont() {
    std::lock_guard<std::mutex> lock(gMutex);
    // A failure is remembered too, so the error is logged only once, and a folder set after that
    // is never searched.
    if (gState != 0) return gState > 0;
    for (const QString& path : CandidatePaths()) {
        if (!QFile::exists(path)) continue;
        const int id = QFontDatabase::addApplicationFont(path);
        // A file that loads but does not provide the family is skipped, and the search goes on
        // with the next path.
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QString::fromLatin1(kMarkFontFamily))) {
            gState = 1;
            return true;
        }
    }
    gState = -1;
    LogError(0, "zqtmarkfont", __LINE__);
    return false;
}

void SetMarkFontFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(gMutex);
    gFolder = folder;
}
