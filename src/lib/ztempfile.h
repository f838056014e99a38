#pragma once
// Uniquely named temporary files in the user's temporary folder. Callers delete the file when
// they are done with it.
#include <string>

// The user's temporary folder ($TMPDIR, else /tmp) with exactly one trailing "/".
std::string GetTempFolder();

// Makes a new, empty file named temporary folder + "~" + prefix + three upper-case hexadecimal
// numbers without leading zeros (thread id, low 32 bits of the time-stamp counter, a process-wide
// counter 0 .. 999) + ".tmp", and gives its path. The file is created exclusively, so no two
// callers (in any process) get the same file. When a name is taken it waits 100 ms and tries a new
// one, up to 30 attempts. False with an empty path when no file could be made.
bool CreateTempFile(const std::string& prefix, std::string& path);
