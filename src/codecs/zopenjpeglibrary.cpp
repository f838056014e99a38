#include "codecs/zopenjpeglibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_OPENJPEG_SONAME
#define CROSSLOOM_OPENJPEG_SONAME "libopenjp2.so.7"
#endif

namespace {

const ZOpenJpegLibrary* Load() {
    ZRuntimeLibrary opened(CROSSLOOM_OPENJPEG_SONAME);
    static ZOpenJpegLibrary library;
#define CROSSLOOM_OPENJPEG_LOOKUP(name) opened.Find(library.name, "opj_" #name);
    CROSSLOOM_OPENJPEG_FUNCTIONS(CROSSLOOM_OPENJPEG_LOOKUP)
#undef CROSSLOOM_OPENJPEG_LOOKUP
    return opened.Complete() ? &library : nullptr;
}

}  // namespace

const ZOpenJpegLibrary* ZOpenJpegLibrary::Get() {
    static const ZOpenJpegLibrary* const library = Load();
    return library;
}
