/*
 * Fills a ZGifLibrary table from the shared library CROSSLOOM_GIF_SONAME names (libgif.so.7 unless
 * the build defines another), looking each function up by its plain name.
 */
#include "codecs/zgiflibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_GIF_SONAME
#define CROSSLOOM_GIF_SONAME "libgif.so.7"
#endif

const ZGifLibrary* ZGifLibrary::Get() {
    static const ZGifLibrary* const library =
        LoadRuntimeTable<ZGifLibrary>(CROSSLOOM_GIF_SONAME, [](ZRuntimeLibrary& opened, ZGifLibrary& table) {
#define CROSSLOOM_GIF_LOOKUP(name) opened.Find(table.name, #name);
            CROSSLOOM_GIF_FUNCTIONS(CROSSLOOM_GIF_LOOKUP)
#undef CROSSLOOM_GIF_LOOKUP
        });
    return library;
}
