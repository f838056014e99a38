#include "codecs/ztifflibrary.h"

#include <dlfcn.h>

#ifndef CROSSLOOM_TIFF_SONAME
#define CROSSLOOM_TIFF_SONAME "libtiff.so.6"
#endif

namespace {

const ZTiffLibrary* Load() {
    // The library stays loaded for the rest of the process: the codec keeps its function pointers.
    void* handle = dlopen(CROSSLOOM_TIFF_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    static ZTiffLibrary library;
    bool complete = true;
#define CROSSLOOM_TIFF_LOOKUP(name)                                                           \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "TIFF" #name)); \
    complete = complete && library.name != nullptr;
    CROSSLOOM_TIFF_FUNCTIONS(CROSSLOOM_TIFF_LOOKUP)
#undef CROSSLOOM_TIFF_LOOKUP
    if (complete) return &library;
    // A library of that name without every function is not the one the headers describe.
    dlclose(handle);
    return nullptr;
}

}  // namespace

const ZTiffLibrary* ZTiffLibrary::Get() {
    static const ZTiffLibrary* const library = Load();
    return library;
}
