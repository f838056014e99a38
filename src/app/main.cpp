// Program entry: plain C++, without Qt. The window part is loaded when it is needed
// (app/zprogram.h).
#include "app/zprogram.h"

int main(int argc, char** argv) { return RunProgram(argc, argv); }
