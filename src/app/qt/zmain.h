#pragma once
// The window library's side of the program: the editor's entry (platform check, paths, the
// controlling-process watch, the application object, the message loop and the report of a
// negative exit code) and the C entry point through which the program enters the library
// (app/zwindowpart.h).
#include "app/zwindowpart.h"

// Runs the editor; the batch commands, --help and --version never come here (app/zprogram.h).
int ZEditorMain(int argc, char** argv);

// The library's entry point, looked up by name (kWindowPartEntryName) when the program loads it.
extern "C" const ZWindowPart* crossloom_window_part(int interface);
