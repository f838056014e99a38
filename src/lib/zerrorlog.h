#pragma once
// The error log beside the program (program path + ".log"): one line "ERR:code:source:line" per
// internal failure. An entry that cannot be written is dropped silently.
#include <string>

void LogError(int code, const char* sourceId, int line);
// Entries written so far in this process.
int ErrorLogCount();
// Forgets the computed log path (tests switch programs between cases).
void ResetErrorLogForTests();
