/*
 * Binds the listed expat functions from the shared library at run time, once, on first request.
 */
#include "document/zexpatlibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_EXPAT_SONAME
#define CROSSLOOM_EXPAT_SONAME "libexpat.so.1"
#endif

const ZExpatLibrary* ZExpatLibrary::Get() {
    // A function-local static is initialised once; every later call returns the same pointer, null
    // included.
    static const ZExpatLibrary* const library =
        LoadRuntimeTable<ZExpatLibrary>(CROSSLOOM_EXPAT_SONAME, [](ZRuntimeLibrary& opened, ZExpatLibrary& table) {
// Each member is looked up under its prefixed name: Parse becomes "XML_Parse".
#define CROSSLOOM_EXPAT_LOOKUP(name) opened.Find(table.name, "XML_" #name);
            CROSSLOOM_EXPAT_FUNCTIONS(CROSSLOOM_EXPAT_LOOKUP)
#undef CROSSLOOM_EXPAT_LOOKUP
        });
    return library;
}
