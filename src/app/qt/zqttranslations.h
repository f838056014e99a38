#pragma once
// Qt's own texts (file, print and colour dialogs, standard buttons, context menus of text fields)
// in the interface language. Japanese loads Qt's Japanese catalogue from the Qt translations
// folder (Debian: qt6-translations-l10n); English loads none, so Qt speaks English whatever the
// locale says. When the interface language differs from the locale's, the desktop's native
// dialogs (which follow the locale) are replaced by Qt's own.
class QString;

// Call once, after the QApplication exists and the interface language is decided. Answers
// whether Qt's Japanese catalogue was found (always true for English).
bool InstallQtTranslations(int language);

// The folder Qt's catalogues are read from and the catalogue name for a language ("qt_ja"; empty
// for English).
QString QtTranslationsFolder();
QString QtCatalogueName(int language);
