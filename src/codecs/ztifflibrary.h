#pragma once
// libtiff, loaded when the first TIFF file is read or written instead of when the program starts:
// libtiff pulls in six more libraries (webp, zstd, lzma, Lerc, jbig, deflate), and loading them
// made up a sixth of the start of every batch command, most of which never touch a TIFF file.
#include <tiffio.h>

// The libtiff functions the TIFF codec calls, each named without its "TIFF" prefix.
#define CROSSLOOM_TIFF_FUNCTIONS(X)                                                                      \
    X(OpenOptionsAlloc)                                                                                  \
    X(OpenOptionsFree)                                                                                   \
    X(OpenOptionsSetMaxSingleMemAlloc)                                                                   \
    X(OpenOptionsSetErrorHandlerExtR)                                                                    \
    X(OpenOptionsSetWarningHandlerExtR)                                                                  \
    X(ClientOpenExt)                                                                                     \
    X(Close)                                                                                             \
    X(GetField)                                                                                          \
    X(GetFieldDefaulted)                                                                                 \
    X(SetField)                                                                                          \
    X(IsTiled)                                                                                           \
    X(ScanlineSize)                                                                                      \
    X(ReadScanline)                                                                                      \
    X(WriteScanline)                                                                                     \
    X(WriteDirectory)                                                                                    \
    X(DefaultStripSize)                                                                                  \
    X(RGBAImageOK)                                                                                       \
    X(RGBAImageBegin)                                                                                    \
    X(RGBAImageGet)                                                                                      \
    X(RGBAImageEnd)

struct ZTiffLibrary {
#define CROSSLOOM_TIFF_POINTER(name) decltype(&::TIFF##name) name = nullptr;
    CROSSLOOM_TIFF_FUNCTIONS(CROSSLOOM_TIFF_POINTER)
#undef CROSSLOOM_TIFF_POINTER

    // The loaded library, or nullptr when it cannot be loaded or lacks a function (then every
    // TIFF file reads and writes as a failure). Loaded once; safe to call from any thread.
    static const ZTiffLibrary* Get();
};
