#include "codecs/ztifflibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_TIFF_SONAME
#define CROSSLOOM_TIFF_SONAME "libtiff.so.6"
#endif

namespace {

const ZTiffLibrary* Load() {
    ZRuntimeLibrary opened(CROSSLOOM_TIFF_SONAME);
    static ZTiffLibrary library;
#define CROSSLOOM_TIFF_LOOKUP(name) opened.Find(library.name, "TIFF" #name);
    CROSSLOOM_TIFF_FUNCTIONS(CROSSLOOM_TIFF_LOOKUP)
#undef CROSSLOOM_TIFF_LOOKUP
    return opened.Complete() ? &library : nullptr;
}

}  // namespace

const ZTiffLibrary* ZTiffLibrary::Get() {
    static const ZTiffLibrary* const library = Load();
    return library;
}
