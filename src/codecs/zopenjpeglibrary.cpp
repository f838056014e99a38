/*
 * Fills a ZOpenJpegLibrary table from the shared library CROSSLOOM_OPENJPEG_SONAME names
 * (libopenjp2.so.7 unless the build defines another).
 */
#include "codecs/zopenjpeglibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_OPENJPEG_SONAME
#define CROSSLOOM_OPENJPEG_SONAME "libopenjp2.so.7"
#endif

const ZOpenJpegLibrary* ZOpenJpegLibrary::Get() {
    static const ZOpenJpegLibrary* const library =
        LoadRuntimeTable<ZOpenJpegLibrary>(CROSSLOOM_OPENJPEG_SONAME, [](ZRuntimeLibrary& opened, ZOpenJpegLibrary& table) {
// Each field is looked up with the "opj_" prefix put back in front of its name.
#define CROSSLOOM_OPENJPEG_LOOKUP(name) opened.Find(table.name, "opj_" #name);
            CROSSLOOM_OPENJPEG_FUNCTIONS(CROSSLOOM_OPENJPEG_LOOKUP)
#undef CROSSLOOM_OPENJPEG_LOOKUP
        });
    return library;
}
