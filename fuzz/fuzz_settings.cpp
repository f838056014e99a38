// Feeds arbitrary bytes to the settings store as its file: look-ups, a change and the write back
// through the durable writing layer must hold up, and a value written must be read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/zinifile.h"
#include "lib/ztempfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path;
    if (!CreateTempFile("fz", path)) return 0;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        ZIniFile store(path);
        std::string value;
        for (const char* section : {"[Default]", "[Image]", "[Print]", "[WindowPos]", "[FileHist]"}) {
            for (const char* key : {"Lang", "Magnify", "File1", "STH_LastLoadedDir", ""}) store.GetValue(section, key, value);
        }
        // The first line's text, as section and key, reaches the odd cases the fuzzer made.
        if (!store.Lines().empty()) {
            const std::string& first = store.Lines().front();
            store.GetValue(first, first, value);
            store.SetValue(first, "Fuzz", first);
        }
        store.SetValue("[Default]", "RecoveryMinutes", "2");
        store.Flush();
    }
    {
        // Fewer lines than the store keeps: the entry just written comes back.
        ZIniFile again(path);
        std::string value;
        if (again.Lines().size() < ZIniFile::kMaxLines) {
            bool found = false;
            for (const std::string& line : again.Lines()) found = found || line == "RecoveryMinutes=2";
            if (!found) std::abort();
        }
    }
    unlink(path.c_str());
    return 0;
}
