#include "app/qt/zqttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include "lib/zlanguage.h"

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QString QtCatalogueName(int language) {
    // "qt_ja" is Qt's meta catalogue: it pulls in qtbase_ja and the other modules' catalogues.
    return language == kLangJapanese ? QStringLiteral("qt_ja") : QString();
}

bool InstallQtTranslations(int language) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return false;
    const bool japanese = language == kLangJapanese;
    // Number and date formats inside Qt's dialogs follow the interface language too.
    QLocale::setDefault(japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                 : QLocale(QLocale::English, QLocale::UnitedStates));
    // Native dialogs speak the locale's language; when that is not the interface language, Qt's
    // own dialogs (translated here) are used instead.
    const bool localeJapanese = SystemCodePage() == 932;
    if (localeJapanese != japanese) application->setAttribute(Qt::AA_DontUseNativeDialogs, true);
    if (!japanese) return true;
    auto* translator = new QTranslator(application);  // lives as long as the application
    if (!translator->load(QtCatalogueName(language), QtTranslationsFolder())) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
