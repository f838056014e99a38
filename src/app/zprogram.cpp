/*
 * Decides at start-up whether the program runs a batch command, answers --help or --version, or
 * starts the editor. The window library is loaded only for the editor, or for a batch drawing
 * command at its first use. For batch runs, AddLazyBatchDrawing fills the renderer, PDF printer
 * and picture renderer of the batch environment with forwarding functions. Those functions share
 * one static environment that the window library fills once and that is then reused for the rest
 * of the process.
 */
#include "app/zprogram.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/zbatch.h"
#include "app/zcommandlinehelp.h"
#include "app/zwindowpart.h"
#include "lib/zapppath.h"
#include "lib/zinstalledfiles.h"
#include "palette/zpaletteinfo.h"

namespace {

std::string ProgramFolder() {
    // The drive and folder parts of the running program's path, joined.
    const ZPathParts program = SplitPath(ZAppPathEnvironment::FromSystem().programPath);
    return program.drive + program.folder;
}

// The drawing commands of a batch run, loading the window library at their first use; a library
// that cannot be loaded fails the command with the loader's reason.
void AddLazyBatchDrawing(ZBatchEnvironment& environment, const std::string& programFolder) {
    const auto drawing = [programFolder, dataFile = environment.dataFile](std::string& error) -> const ZBatchEnvironment* {
        // This environment is shared by all three forwarding functions and lives for the whole
        // process. Its renderer being set marks that the library has already added its drawing, so
        // later commands skip the load.
        static ZBatchEnvironment loaded;
        if (loaded.renderer) return &loaded;
        const ZWindowPart* part = LoadWindowPart(programFolder, error);
        // On failure `loaded` stays empty, so the next drawing command tries the load again and
        // reports its own error.
        if (part == nullptr) return nullptr;
        // The data file is stored before the window library adds its drawing to `loaded`, so the
        // environment it fills carries the same data file as the batch run.
        loaded.dataFile = dataFile;
        part->addBatchDrawing(loaded);
        return &loaded;
    };
    environment.renderer = [drawing](ZBatchChart& chart, const ZBatchRequest& request, std::string& error) {
        const ZBatchEnvironment* loaded = drawing(error);
        return loaded != nullptr && loaded->renderer(chart, request, error);
    };
    environment.pdfPrinter = [drawing](ZBatchChart& chart, const ZBatchPrintRequest& request, std::string& error) {
        const ZBatchEnvironment* loaded = drawing(error);
        return loaded != nullptr && loaded->pdfPrinter(chart, request, error);
    };
    environment.pictureRenderer = [drawing](ZBatchChart& chart, int magnification, bool realView, ZDIB& picture,
                                            std::string& error) {
        const ZBatchEnvironment* loaded = drawing(error);
        return loaded != nullptr && loaded->pictureRenderer(chart, magnification, realView, picture, error);
    };
}

}  // namespace

int RunBatchProgram(int argc, char** argv, const std::string& programFolder) {
    // Skips argv[0] and "--batch". The min keeps the range empty when argc is 0 or 1; for example,
    // argc 1 gives argv+1 to argv+1.
    const std::vector<std::string> arguments(argv + std::min(argc, 2), argv + argc);
    ZBatchEnvironment environment;
    if (!programFolder.empty()) environment.dataFile = LocateDataFile(programFolder, kPaletteDataFileName);
    AddLazyBatchDrawing(environment, programFolder);
    // Progress is shown only when standard error is a terminal.
    environment.progress = ::isatty(2) != 0;
    return RunBatch(arguments, environment, std::cout, std::cerr);
}

int RunEditorProgram(int argc, char** argv, const std::string& programFolder, std::ostream& err) {
    std::string error;
    const ZWindowPart* part = LoadWindowPart(programFolder, error);
    if (part == nullptr) {
        err << BatchErrorLine(error);
        return 1;
    }
    return part->runEditor(argc, argv);
}

int RunProgram(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    // Batch mode runs before anything of the editor: no application object, window or splash.
    if (IsBatchInvocation(arguments)) return RunBatchProgram(argc, argv, ProgramFolder());
    // --help and --version answer on standard output without the window library.
    if (const ZInfoRequest info = InfoRequestFromArguments(arguments); info != ZInfoRequest::kNone)
        return AnswerInfoRequest(info, std::cout, std::cerr);
    // Every other invocation is the editor, which needs the window library.
    return RunEditorProgram(argc, argv, ProgramFolder(), std::cerr);
}
