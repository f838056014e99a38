#pragma once
// expat, loaded when the first OXS chart is read instead of when the program starts
// (see lib/zruntimelibrary.h).
#include <expat.h>

// The expat functions the XML reader calls, each named without its "XML_" prefix.
#define CROSSLOOM_EXPAT_FUNCTIONS(X) \
    X(ParserCreate) \
    X(ParserFree) \
    X(SetUserData) \
    X(SetElementHandler) \
    X(SetStartDoctypeDeclHandler) \
    X(SetEntityDeclHandler) \
    X(SetParamEntityParsing) \
    X(Parse) \
    X(StopParser) \
    X(GetCurrentLineNumber) \
    X(GetErrorCode) \
    X(ErrorString)

struct ZExpatLibrary {
#define CROSSLOOM_EXPAT_POINTER(name) decltype(&::XML_##name) name = nullptr;
    CROSSLOOM_EXPAT_FUNCTIONS(CROSSLOOM_EXPAT_POINTER)
#undef CROSSLOOM_EXPAT_POINTER

    // The loaded library, or nullptr when it cannot be loaded or lacks a function (then no XML
    // file can be read). Loaded once; safe to call from any thread.
    static const ZExpatLibrary* Get();
};
