#include "app/zabout.h"

#include "app/zcolourcredits.h"
#include "lib/zapppath.h"
#include "lib/zinstalledfiles.h"
#include "lib/zlanguage.h"

namespace zapp {

std::string_view ColourDataCredits() { return kColourDataCredits; }

Message AboutMessage(int language) {
    const bool japanese = language == kLangJapanese;
    std::string text = std::string(kAppName) + "\n" + kVersionText + "\n\n";
    text += japanese ? "刺繍糸とビーズのクロスステッチ図案を作り、編集し、印刷するエディタです。\n\n"
                     : "An editor for counted cross-stitch charts of embroidery threads and beads.\n\n";
    // The credit lines stay as their licences ask for them; a Japanese reader gets a heading.
    if (japanese) text += "糸とビーズの色データの出典:\n";
    text += ColourDataCredits();
    return {text, japanese ? "バージョン情報" : "Version"};
}

Message AboutMessage() { return AboutMessage(GetLanguage()); }

const char* ReadmeFileName(int language) {
    return language == kLangJapanese ? "readme_j.txt" : "readme_e.txt";
}

std::string ReadmePath(int language) {
    // The read-me files lie beside the program (or, installed, with the documentation); opening
    // them relative to the working directory would fail whenever the program is started from
    // another folder.
    return LocateDocFile(GetAppPath(kAppPathProgramFolder), ReadmeFileName(language));
}

}  // namespace zapp
