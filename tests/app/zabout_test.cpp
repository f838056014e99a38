/*
 * Tests the About text and where the readme is found. The built-in colour-data credits must equal
 * the shipped CREDITS.txt, once CRLF pairs are made LF. Each language's About message must start
 * with a fixed header and carry its own caption. It must leave out the other language's
 * description and contain every non-empty credit line followed by a newline. The message built
 * without a language follows the language set for the run. The readme name depends on the
 * language, and its folder is the program's folder as given to InitAppPaths.
 */
#include "app/zabout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "test_paths.h"

namespace {

// Reads the credits from the source tree and drops each '\r' that directly precedes '\n', so a
// CRLF checkout still compares equal to the built-in text; a lone '\r' is kept. For example,
// "a\r\nb" becomes "a\nb".
std::string ShippedCredits() {
    const auto bytes = testsupport::ReadFileBytes(CROSSLOOM_SOURCE_DIR "/data/palettes/CREDITS.txt");
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(char(bytes[i]));
    }
    return text;
}

// Splits on '\n' and skips empty lines, so blank separator lines in the credits are never searched
// for. A last line without a newline is still returned.
std::vector<std::string> NonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

TEST(AboutText, CreditsAreTheShippedFileByteForByte) {
    const std::string shipped = ShippedCredits();
    ASSERT_FALSE(shipped.empty());
    // A whole-string comparison: any difference in text or line endings fails.
    EXPECT_EQ(std::string(zapp::ColourDataCredits()), shipped);
}

TEST(AboutText, CreditsNameTheLicencesOfTheColourTables) {
    const std::string credits(zapp::ColourDataCredits());
    for (const char* needle : {"MakeBead", "CC BY 4.0", "beadloo-assets", "(MIT)"}) {
        EXPECT_NE(credits.find(needle), std::string::npos) << needle;
    }
}

struct AboutCase {
    int language;
    const char* opening;
    const char* caption;
    const char* foreignWord;  // a word of the other language's description, never shown
};

// gtest calls this overload when it names a parameter in its output, so a failing case shows its
// language number instead of a byte dump of the struct.
void PrintTo(const AboutCase& c, std::ostream* os) {
    *os << "language " << c.language;
}

class AboutByLanguage : public testing::TestWithParam<AboutCase> {};

TEST_P(AboutByLanguage, NameVersionDescriptionAndEveryCreditLine) {
    const AboutCase& c = GetParam();
    const zapp::Message about = zapp::AboutMessage(c.language);
    // rfind with position 0 returns 0 only when the text begins with the opening, so this checks a
    // prefix, not mere presence.
    EXPECT_EQ(about.text.rfind(c.opening, 0), 0u) << about.text;
    EXPECT_EQ(about.caption, c.caption);
    EXPECT_EQ(about.text.find(c.foreignWord), std::string::npos);
    // The "\n" appended to each credit line means the line must end there in the message, the last
    // credit line included.
    for (const std::string& line : NonEmptyLines(ShippedCredits())) {
        EXPECT_NE(about.text.find(line + "\n"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AboutByLanguage,
    testing::Values(
        AboutCase{kLangEnglish,
                  "Crossloom LE\nver 1.09.08\n\nAn editor for counted cross-stitch charts of "
                  "embroidery threads and beads.\n\nThread and bead colour data\n",
                  "Version", "エディタ"},
        AboutCase{kLangJapanese,
                  "Crossloom LE\nver 1.09.08\n\n刺繍糸とビーズのクロスステッチ図案を作り、編集し、"
                  "印刷するエディタです。\n\n糸とビーズの色データの出典:\nThread and bead colour data\n",
                  "バージョン情報", "An editor"}));

TEST(AboutText, FollowsTheInterfaceLanguageOfTheRun) {
    for (int language : {kLangJapanese, kLangEnglish}) {
        // Resets before each SetLanguage so the language chosen earlier in the run does not stick.
        ResetLanguageForTests();
        SetLanguage(language);
        EXPECT_EQ(zapp::AboutMessage().text, zapp::AboutMessage(language).text) << language;
        EXPECT_EQ(zapp::AboutMessage().caption, zapp::AboutMessage(language).caption) << language;
    }
    ResetLanguageForTests();
    // Runs after the reset. It proves the two texts differ, so the loop above compared two
    // distinct messages.
    EXPECT_NE(zapp::AboutMessage(kLangJapanese).text, zapp::AboutMessage(kLangEnglish).text);
}

TEST(ReadmeFile, NameByLanguage) {
    EXPECT_STREQ(zapp::ReadmeFileName(kLangJapanese), "readme_j.txt");
    EXPECT_STREQ(zapp::ReadmeFileName(kLangEnglish), "readme_e.txt");
    // An undecided language gets the English readme.
    EXPECT_STREQ(zapp::ReadmeFileName(kLangUndecided), "readme_e.txt");
}

TEST(ReadmeFile, LiesBesideTheProgramNotInTheWorkingDirectory) {
    testsupport::ScratchDir dir;
    FreeAppPaths();
    // With no application paths set up, the bare file name comes back.
    EXPECT_EQ(zapp::ReadmePath(kLangJapanese), "readme_j.txt");

    ZAppPathEnvironment environment;
    environment.programPath = "/opt/crossloom/bin/crossloom";
    environment.configHome = dir.path().string();
    environment.documentsFolder = dir.path().string();
    // Only programPath decides the readme's folder here; the config and documents folders point at
    // the scratch folder.
    InitAppPaths("Threadhall\\Crossloom LE", environment);
    EXPECT_EQ(zapp::ReadmePath(kLangJapanese), "/opt/crossloom/bin/readme_j.txt");
    EXPECT_EQ(zapp::ReadmePath(kLangEnglish), "/opt/crossloom/bin/readme_e.txt");
    // Freed again so later tests do not see the made-up program path.
    FreeAppPaths();
}

}  // namespace
