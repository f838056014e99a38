/*
 * Fills a ZTiffLibrary table from the shared library CROSSLOOM_TIFF_SONAME names (libtiff.so.6
 * unless the build defines another).
 */
#include "codecs/ztifflibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_TIFF_SONAME
#define CROSSLOOM_TIFF_SONAME "libtiff.so.6"
#endif

const ZTiffLibrary* ZTiffLibrary::Get() {
    static const ZTiffLibrary* const library =
        LoadRuntimeTable<ZTiffLibrary>(CROSSLOOM_TIFF_SONAME, [](ZRuntimeLibrary& opened, ZTiffLibrary& table) {
// Each field is looked up with the "TIFF" prefix put back in front of its name.
#define CROSSLOOM_TIFF_LOOKUP(name) opened.Find(table.name, "TIFF" #name);
            CROSSLOOM_TIFF_FUNCTIONS(CROSSLOOM_TIFF_LOOKUP)
#undef CROSSLOOM_TIFF_LOOKUP
        });
    return library;
}
