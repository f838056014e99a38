#include "document/zexpatlibrary.h"

#include "lib/zruntimelibrary.h"

#ifndef CROSSLOOM_EXPAT_SONAME
#define CROSSLOOM_EXPAT_SONAME "libexpat.so.1"
#endif

namespace {

const ZExpatLibrary* Load() {
    ZRuntimeLibrary opened(CROSSLOOM_EXPAT_SONAME);
    static ZExpatLibrary library;
#define CROSSLOOM_EXPAT_LOOKUP(name) opened.Find(library.name, "XML_" #name);
    CROSSLOOM_EXPAT_FUNCTIONS(CROSSLOOM_EXPAT_LOOKUP)
#undef CROSSLOOM_EXPAT_LOOKUP
    return opened.Complete() ? &library : nullptr;
}

}  // namespace

const ZExpatLibrary* ZExpatLibrary::Get() {
    static const ZExpatLibrary* const library = Load();
    return library;
}
