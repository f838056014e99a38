// `crossloom --help` and `--version`: which argument asks, what is printed (every interface switch
// and every batch command with the usage line its own errors give), the exit codes, and the manual
// page that says the same.
#include "app/zcommandlinehelp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/zbatch.h"
#include "app/zbatchhelp.h"
#include "app/znewinstance.h"
#include "lib/zlanguage.h"

namespace {

struct RequestCase {
    std::vector<std::string> arguments;
    ZInfoRequest expected;
};

TEST(CommandLineHelp, TheFirstHelpOrVersionArgumentAsks) {
    const RequestCase cases[] = {
        {{"crossloom"}, ZInfoRequest::kNone},
        {{"crossloom", "chart.sth"}, ZInfoRequest::kNone},
        {{"crossloom", "--help"}, ZInfoRequest::kHelp},
        {{"crossloom", "--version"}, ZInfoRequest::kVersion},
        {{"crossloom", "-Ljpn", "chart.sth", "--help"}, ZInfoRequest::kHelp},
        {{"crossloom", "--version", "--help"}, ZInfoRequest::kVersion},
        {{"crossloom", "--", "--help"}, ZInfoRequest::kNone},  // after "--" a file may be called so
        {{"crossloom", "-help"}, ZInfoRequest::kNone},
        {{"--help"}, ZInfoRequest::kNone},  // arguments[0] is the program itself
    };
    for (const RequestCase& c : cases) {
        std::string joined;
        for (const std::string& a : c.arguments) joined += a + " ";
        EXPECT_EQ(InfoRequestFromArguments(c.arguments), c.expected) << joined;
    }
}

TEST(CommandLineHelp, HelpListsTheSwitchesAndEveryBatchCommand) {
    const std::string help = HelpText();
    EXPECT_EQ(help.rfind("Usage: crossloom [OPTION]... [FILE]\n", 0), 0u);
    for (const char* text : {"-Leng, -L:eng", "-Ljpn, -L:jpn", "--help", "--version", "Exit status:"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
    ASSERT_GE(BatchCommandHelp().size(), 3u);
    for (const ZBatchCommandHelp& command : BatchCommandHelp()) {
        EXPECT_NE(help.find(std::string("  ") + command.usage + "\n"), std::string::npos) << command.name;
    }
    EXPECT_EQ(help.back(), '\n');
}

TEST(CommandLineHelp, BatchUsageLinesAreTheOnesTheCommandsGive) {
    // A batch command without its file names answers with its usage line: the help shows the same.
    for (const ZBatchCommandHelp& command : BatchCommandHelp()) {
        std::ostringstream out, err;
        EXPECT_EQ(RunBatch({command.name}, ZBatchEnvironment{}, out, err), kBatchExitUsage) << command.name;
        EXPECT_NE(err.str().find(std::string("usage: ") + command.usage), std::string::npos) << err.str();
    }
}

TEST(CommandLineHelp, VersionNamesProgramAndVersion) {
    EXPECT_EQ(VersionText().rfind("crossloom (Crossloom LE) " + ProgramVersion() + "\n", 0), 0u);
    EXPECT_EQ(ProgramVersion(), "1.9.8");
}

// A stream that refuses every byte, as a closed pipe or a full disk does.
class FullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLineHelp, AnswersWithExitCodes) {
    std::ostringstream out, err;
    EXPECT_EQ(AnswerInfoRequest(ZInfoRequest::kHelp, out, err), 0);
    EXPECT_EQ(out.str(), HelpText());
    EXPECT_TRUE(err.str().empty());
    std::ostringstream version;
    EXPECT_EQ(AnswerInfoRequest(ZInfoRequest::kVersion, version, err), 0);
    EXPECT_EQ(version.str(), VersionText());

    FullBuffer full;
    std::ostream refused(&full);
    EXPECT_EQ(AnswerInfoRequest(ZInfoRequest::kHelp, refused, err), 1);
    EXPECT_EQ(err.str(), "crossloom: write error\n");
}

TEST(CommandLineHelp, ManualPageDescribesTheSameCommandLine) {
    std::ifstream in(std::string(CROSSLOOM_SOURCE_DIR) + "/docs/man/crossloom.1");
    ASSERT_TRUE(in);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH OPTIONS", ".SH EXIT STATUS", ".SH FILES"}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
    for (const ZBatchCommandHelp& command : BatchCommandHelp()) {
        EXPECT_NE(page.find(std::string("\\fBcrossloom \\-\\-batch ") + command.name + "\\fR"), std::string::npos)
            << command.name;
    }
    EXPECT_NE(page.find("Crossloom LE " + ProgramVersion()), std::string::npos);
}

TEST(NewInstance, ArgumentsCarryTheLanguageAndAnAbsolutePath) {
    EXPECT_EQ(NewInstanceArguments("/charts/a rose.sth", kLangJapanese),
              (std::vector<std::string>{"-Ljpn", "/charts/a rose.sth"}));
    EXPECT_EQ(NewInstanceArguments("/charts/../charts/x.sth", kLangEnglish),
              (std::vector<std::string>{"-Leng", "/charts/x.sth"}));
    // A relative name, even one that looks like an option, becomes an absolute path.
    const std::vector<std::string> relative = NewInstanceArguments("-Ljpn.sth", kLangEnglish);
    ASSERT_EQ(relative.size(), 2u);
    EXPECT_EQ(relative[1].front(), '/');
    EXPECT_TRUE(NewInstanceArguments("", kLangEnglish).empty());
}

}  // namespace
