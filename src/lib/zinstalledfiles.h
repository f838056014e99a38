#pragma once
// Files that ship with the program: the palette data file and the read-me files. In the build
// tree they lie beside the program; an installed program (bin/crossloom) finds them in the
// distribution's places, share/crossloom/ and share/doc/crossloom/, relative to its own folder, so
// that a package staged under any prefix works.
#include <string>

// Folders of the installed layout relative to the program's folder (the build sets them from the
// install directories; the defaults are those of a /usr or /usr/local install).
std::string InstalledDataFolderFromProgram();  // "../share/crossloom"
std::string InstalledDocFolderFromProgram();   // "../share/doc/crossloom"

// The full path of `name`: beside the program when it is there, else in the installed folder when
// it is there; when neither exists, the path beside the program (what messages then name).
// `programFolder` ends with "/" or is empty.
std::string LocateDataFile(const std::string& programFolder, const std::string& name);
std::string LocateDocFile(const std::string& programFolder, const std::string& name);
