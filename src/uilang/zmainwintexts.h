#pragma once
// The description texts of the main window: its menu bar, toolbars and pop-up menus in both
// interface languages (menu and toolbar language). The pickers choose by the current language.

// The English menu bar with its pull-down menus.
extern const char* const kMainMenuEnglish;
// The Japanese menu bar with its pull-down menus.
extern const char* const kMainMenuJapanese;
// The English main toolbar (191).
extern const char* const kMainToolBarEnglish;
// The Japanese main toolbar (191).
extern const char* const kMainToolBarJapanese;
// The English stitch tool column (190).
extern const char* const kStitchToolsEnglish;
// The Japanese stitch tool column (190).
extern const char* const kStitchToolsJapanese;
// The English back-stitch tool column (192).
extern const char* const kBackStitchToolsEnglish;
// The Japanese back-stitch tool column (192).
extern const char* const kBackStitchToolsJapanese;
// The stitch kind toolbar (224), the same in both languages.
extern const char* const kStitchKindToolBar;
extern const char* const kStitchKindToolBarJapanese;
// The English pop-up menus 1 to 4 of the chart view.
extern const char* const kChartViewPopupEnglish;
// The Japanese pop-up menus 1 to 4 of the chart view.
extern const char* const kChartViewPopupJapanese;
// The English pop-up menu of the colour table list.
extern const char* const kColourListPopupEnglish;
// The Japanese pop-up menu of the colour table list.
extern const char* const kColourListPopupJapanese;

// The text of the current interface language.
const char* MainMenuText();
const char* MainToolBarText();
const char* StitchToolsText();
const char* BackStitchToolsText();
const char* ChartViewPopupText();
const char* ColourListPopupText();
// The stitch kind bar in the interface language.
const char* StitchKindToolBarText();
