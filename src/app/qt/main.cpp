// Program entry of the editor.
#include "app/qt/zmain.h"

int main(int argc, char** argv) { return ZProgramMain(argc, argv); }
