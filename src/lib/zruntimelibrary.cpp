/*
 * Opens the library in the constructor and records whether any symbol lookup failed. Complete
 * reads that record and releases the handle when something is missing.
 */
#include "lib/zruntimelibrary.h"

#include <dlfcn.h>

ZRuntimeLibrary::ZRuntimeLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

void* ZRuntimeLibrary::Symbol(const char* name) {
    void* symbol = handle_ != nullptr ? dlsym(handle_, name) : nullptr;
    // Any failed lookup clears complete_ for good, including every lookup on a library that did
    // not open.
    if (symbol == nullptr) complete_ = false;
    return symbol;
}

bool ZRuntimeLibrary::Complete() {
    if (handle_ == nullptr) return false;
    if (complete_) return true;
    dlclose(handle_);
    handle_ = nullptr;
    return false;
}
