/*
 * Appends one line per LogError call to the log file, whose path is looked up once and then kept
 * for the process. An empty path or a file that will not open drops the entry without counting it.
 */
#include "lib/zerrorlog.h"

#include <cstdio>

#include "lib/zapppath.h"

namespace {
std::string g_logPath;
bool g_logPathKnown = false;
int g_logCount = 0;
}  // namespace

void LogError(int code, const char* sourceId, int line) {
    if (!g_logPathKnown) {
        g_logPath = GetAppPath(kAppPathLogFile);
        g_logPathKnown = true;
    }
    if (g_logPath.empty()) return;
    std::FILE* file = std::fopen(g_logPath.c_str(), "ab");
    if (file == nullptr) return;
    if (sourceId != nullptr) {
        std::fprintf(file, "ERR:%d:%s:%d\n", code, sourceId, line);
    } else {
        std::fprintf(file, "ERR:%d:??:%d\n", code, line);
    }
    std::fclose(file);
    // The count grows only after the file was opened and the line handed to it.
    ++g_logCount;
}

int ErrorLogCount() { return g_logCount; }

void ResetErrorLogForTests() {
    g_logPath.clear();
    g_logPathKnown = false;
    g_logCount = 0;
}
