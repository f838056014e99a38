// The document controller's file flows against a recorded chart holder and the host double: what
// it asks, in which order it reads and writes, and what a cancel leaves alone.
#include "app/zdocumentcontroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "document/zchartfile_dialog.h"
#include "document/zchartfile_messages.h"
#include "lib/zapppath.h"
#include "lib/zlanguage.h"
#include "main_window_fake_host.h"
#include "test_paths.h"

namespace {

using namespace main_window_test;

// The chart holder: its state is set by the test; every operation is logged.
class RecordingSeam : public ZDocumentSeam {
public:
    bool ChartPresent() const override { return present; }
    bool ChartReadOnly() const override { return readOnly; }
    bool ChartHasUnsavedChanges() const override { return unsaved; }
    std::string ChartFileName() const override { return fileName; }
    std::string ChartTitle() const override { return title; }
    // Whether a new chart is accepted is set by the test through newAccepted. The request is
    // logged either way.
    bool MakeNewChart() override {
        log.push_back("new");
        return newAccepted;
    }
    bool LoadChart(const std::string& path) override {
        log.push_back("load " + path);
        return true;
    }
    // Only a successful save clears the unsaved flag, so a failed save leaves the chart still
    // needing to be saved.
    bool SaveChart(const std::string& path) override {
        log.push_back("save " + path);
        if (saveSucceeds) unsaved = false;
        return saveSucceeds;
    }
    bool SaveOxs(const std::string& path) override {
        log.push_back("oxs " + path);
        return true;
    }
    void SetChartFileName(const std::string& path) override {
        log.push_back("name " + path);
        fileName = path;
    }
    // The log records whether the save under the new name succeeded. The tests read "saved as" and
    // "not saved as" as whether the lock follows the new name.
    void ChartSavedAs(const std::string& path, bool saved) override {
        log.push_back(std::string(saved ? "saved as " : "not saved as ") + path);
    }
    void CloseChart() override {
        log.push_back("close");
        present = false;
    }

    // By default there is a present, editable, unchanged chart titled Roses with no file name, so
    // a Save has to ask for a name.
    bool present = true, readOnly = false, unsaved = false, newAccepted = true, saveSucceeds = true;
    std::string fileName, title = "Roses";
    std::vector<std::string> log;
};

// The save dialog can end on another file type.
class TypedHost : public FakeHost {
public:
    // The name dialog of the base host runs unchanged. Whatever the answer, the filter index is
    // then set to typeChosen, which stands for the file type the user picked.
    bool AskSaveFileNameOfType(const std::string& folder, const std::string& filter, const std::string& defaultName,
                               int& filterIndex, std::string& chosen) override {
        const bool ok = AskSaveFileName(folder, filter, defaultName, chosen);
        filterIndex = typeChosen;
        return ok;
    }
    int typeChosen = 1;
};

// Members are built in the order they are declared, so seam and host already exist when controller
// is bound to them.
class DocumentController : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLanguageForTests();
        SetLanguage(kLangEnglish);
        InitAppPaths("Threadhall/Crossloom LE", ZAppPathEnvironment{dir.file("bin/crossloom"), dir.file("cfg"),
                                                                    dir.file("docs")});
    }
    void TearDown() override {
        FreeAppPaths();
        ResetLanguageForTests();
    }

    testsupport::ScratchDir dir;
    TypedHost host;
    RecordingSeam seam;
    ZDocumentController controller{seam, host};
};

// Each case sets whether the chart has unsaved changes, the answers to give and whether saving
// works. It then checks whether QueryClose called the close off and what it did to the chart. For
// "yes, save fails", the save is tried and logged, and QueryClose returns true, so the close is
// called off.
TEST_F(DocumentController, SaveChangesQuestionAnswers) {
    struct Case {
        const char* name;
        bool unsaved;
        std::vector<int> answers;
        bool saveSucceeds;
        bool cancelled;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"nothing to lose", false, {}, true, false, {}},
        {"yes saves", true, {kMsgResultYes}, true, false, {"save /c/roses.sth"}},
        {"yes, save fails", true, {kMsgResultYes}, false, true, {"save /c/roses.sth"}},
        {"no drops the changes", true, {kMsgResultNo}, true, false, {}},
        {"cancel keeps the chart", true, {kMsgResultCancel}, true, true, {}},
    };
    for (const Case& c : cases) {
        // The seam is assigned a fresh value in place, so the controller's reference to it stays
        // valid across cases.
        seam = RecordingSeam{};
        seam.fileName = "/c/roses.sth";
        seam.unsaved = c.unsaved;
        seam.saveSucceeds = c.saveSucceeds;
        host.messages.clear();
        host.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(controller.QueryClose(), c.cancelled) << c.name;
        EXPECT_EQ(seam.log, c.log) << c.name;
        // Only a chart with unsaved changes brings up the single Yes/No/Cancel question about
        // saving them.
        if (c.unsaved) {
            ASSERT_EQ(host.messages.size(), 1u) << c.name;
            EXPECT_EQ(host.messages[0].text, SaveChangesQuestion(kLangEnglish)) << c.name;
            EXPECT_EQ(host.messages[0].kind, kMsgYesNoCancel) << c.name;
        } else {
            EXPECT_TRUE(host.messages.empty()) << c.name;
        }
    }
}

// Each of New, Open and Close asks once and stops at Cancel, leaving the log empty and the chart
// present. With No, each goes ahead without saving: a new chart, then a load of the open answer,
// then a close.
TEST_F(DocumentController, NewOpenAndCloseAskFirstAndStopOnCancel) {
    seam.unsaved = true;
    host.answers = {kMsgResultCancel, kMsgResultCancel, kMsgResultCancel};
    host.openAnswer = "/c/other.sth";
    controller.New();
    controller.Open();
    controller.Close();
    EXPECT_TRUE(seam.log.empty());
    EXPECT_EQ(host.messages.size(), 3u);
    EXPECT_TRUE(seam.present);

    host.answers = {kMsgResultNo, kMsgResultNo, kMsgResultNo};
    controller.New();
    controller.Open();
    controller.Close();
    EXPECT_EQ(seam.log, (std::vector<std::string>{"new", "load /c/other.sth", "close"}));
}

// An empty open answer means the dialog was cancelled. Even so, the filter it was offered has to
// include chart files.
TEST_F(DocumentController, OpenWithTheDialogCancelledLoadsNothing) {
    host.openAnswer.clear();
    controller.Open();
    EXPECT_TRUE(seam.log.empty());
    EXPECT_NE(host.lastFilter.find("*.sth"), std::string::npos);
}

// The default name offered comes from the chart title. The answer "roses" gets .sth added. The
// name is set before the save, and "saved as" follows it.
TEST_F(DocumentController, SaveOfAnUnnamedChartAsksForTheNameAndTheLockFollows) {
    host.saveAnswer = dir.file("roses");
    EXPECT_TRUE(controller.Save());
    EXPECT_EQ(host.lastDefaultName, DefaultChartFileName("Roses"));
    const std::string path = dir.file("roses.sth");
    EXPECT_EQ(seam.log, (std::vector<std::string>{"name " + path, "save " + path, "saved as " + path}));
    // Named now: the next Save writes without asking.
    seam.log.clear();
    host.saveAnswer.clear();
    // The save answer is now empty, so any dialog would be cancelled. A plain save without "name"
    // or "saved as" in the log shows that none was shown.
    EXPECT_TRUE(controller.Save());
    EXPECT_EQ(seam.log, (std::vector<std::string>{"save " + path}));
}

TEST_F(DocumentController, SaveAsFailureKeepsTheNewNameWithoutTheLock) {
    seam.saveSucceeds = false;
    host.saveAnswer = dir.file("roses.sth");
    EXPECT_FALSE(controller.SaveAs());
    // A failed save under the new name ends the log with "not saved as".
    EXPECT_EQ(seam.log.back(), "not saved as " + dir.file("roses.sth"));
}

TEST_F(DocumentController, SaveAsOxsByNameOrByTheChosenType) {
    struct Case {
        const char* answer;
        int type;
        const char* written;
    };
    // A name that has an extension decides the format. Without one, type 2 gives .oxs and type 1
    // gives .sth, so "b" with type 2 is written as b.oxs.
    const Case cases[] = {
        {"a.oxs", 1, "oxs a.oxs"},
        {"b", 2, "oxs b.oxs"},
        {"c.sth", 2, "save c.sth"},  // the name's extension wins over the type
        {"d", 1, "save d.sth"},
    };
    for (const Case& c : cases) {
        seam.log.clear();
        host.saveAnswer = dir.file(c.answer);
        host.typeChosen = c.type;
        controller.SaveAs();
        ASSERT_FALSE(seam.log.empty()) << c.answer;
        // The expected entry is split at its first space: "oxs b.oxs" becomes "oxs " followed by
        // the scratch folder path of b.oxs. It is searched for anywhere in the log, since "name"
        // and "saved as" entries can surround it.
        const std::string expected = std::string(c.written).substr(0, std::string(c.written).find(' ') + 1) +
                                     dir.file(std::string(c.written).substr(std::string(c.written).find(' ') + 1));
        EXPECT_NE(std::find(seam.log.begin(), seam.log.end(), expected), seam.log.end()) << c.answer;
        // The recording seam writes no files, so no target file exists and no overwrite question
        // is asked.
        EXPECT_TRUE(host.messages.empty()) << c.answer;
    }
}

TEST_F(DocumentController, SaveAsOverAnExistingFileAsksFirst) {
    const std::string path = dir.file("there.sth");
    // A one-byte file already exists, so SaveAs must ask about overwriting it. With No it stops
    // before any seam call. With Yes it goes on to save and ends with "saved as".
    testsupport::WriteFileBytes(path, {'x'});
    host.saveAnswer = path;
    host.answers = {kMsgResultNo};
    EXPECT_FALSE(controller.SaveAs());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, OverwriteQuestion(path, kLangEnglish));
    EXPECT_TRUE(seam.log.empty());
    host.answers = {kMsgResultYes};
    EXPECT_TRUE(controller.SaveAs());
    EXPECT_EQ(seam.log.back(), "saved as " + path);
}

TEST_F(DocumentController, ReadOnlyOrNoChartIsNeverSaved) {
    // The case without a chart and the read-only case are both refused. The marker name stays,
    // which shows that no save dialog was offered and no seam operation ran.
    for (const bool present : {false, true}) {
        seam.present = present;
        seam.readOnly = present;
        host.saveAnswer = dir.file("x.sth");
        host.lastDefaultName = "untouched";
        EXPECT_FALSE(controller.Save());
        EXPECT_FALSE(controller.SaveAs());
        EXPECT_EQ(host.lastDefaultName, "untouched");
        EXPECT_TRUE(seam.log.empty());
    }
}

}  // namespace
