#pragma once
// What the program does with its arguments, before any window exists: the batch commands,
// --help and --version run here in plain C++; everything else is the editor, in the window
// library (app/zwindowpart.h), which is loaded only then.
#include <iosfwd>
#include <string>

// Runs the program (argv[0] is the program). Returns the exit code.
int RunProgram(int argc, char** argv);

// Runs `crossloom --batch ...` (argv[1] is "--batch"): no window, no splash, no message box. The
// drawing commands load the window library from `programFolder` when they are first used.
int RunBatchProgram(int argc, char** argv, const std::string& programFolder);

// Loads the window library from `programFolder` and runs the editor; when the library cannot be
// loaded writes one line to `err` and returns 1.
int RunEditorProgram(int argc, char** argv, const std::string& programFolder, std::ostream& err);
