#pragma once
// The program entry of the editor: platform check, paths, the controlling-process watch, the
// application object, the message loop and the report of a negative exit code.
int ZProgramMain(int argc, char** argv);
