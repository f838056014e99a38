#pragma once
// giflib, loaded when the first GIF file is read or written instead of when the program starts
// (see lib/zruntimelibrary.h).
#include <gif_lib.h>

// The giflib functions the GIF codec calls, by their own names.
#define CROSSLOOM_GIF_FUNCTIONS(X) \
    X(DGifOpen) \
    X(DGifCloseFile) \
    X(DGifGetRecordType) \
    X(DGifGetExtension) \
    X(DGifGetExtensionNext) \
    X(DGifExtensionToGCB) \
    X(DGifGetImageDesc) \
    X(DGifGetLine) \
    X(EGifOpen) \
    X(EGifCloseFile) \
    X(EGifPutScreenDesc) \
    X(EGifPutImageDesc) \
    X(EGifPutLine) \
    X(GifMakeMapObject) \
    X(GifFreeMapObject)

struct ZGifLibrary {
#define CROSSLOOM_GIF_POINTER(name) decltype(&::name) name = nullptr;
    CROSSLOOM_GIF_FUNCTIONS(CROSSLOOM_GIF_POINTER)
#undef CROSSLOOM_GIF_POINTER

    // The loaded library, or nullptr when it cannot be loaded or lacks a function (then every
    // GIF file fails to read or write). Loaded once; safe to call from any thread.
    static const ZGifLibrary* Get();
};
