#include "codecs/zgiflibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_GIF_SONAME
#define CROSSLOOM_GIF_SONAME "libgif.so.7"
#endif

namespace {

const ZGifLibrary* Load() {
    ZRuntimeLibrary opened(CROSSLOOM_GIF_SONAME);
    static ZGifLibrary library;
#define CROSSLOOM_GIF_LOOKUP(name) opened.Find(library.name, #name);
    CROSSLOOM_GIF_FUNCTIONS(CROSSLOOM_GIF_LOOKUP)
#undef CROSSLOOM_GIF_LOOKUP
    return opened.Complete() ? &library : nullptr;
}

}  // namespace

const ZGifLibrary* ZGifLibrary::Get() {
    static const ZGifLibrary* const library = Load();
    return library;
}
