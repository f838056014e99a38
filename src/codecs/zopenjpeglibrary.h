#pragma once
// OpenJPEG, loaded when the first JPEG 2000 file is read or written instead of when the program
// starts (see lib/zruntimelibrary.h).
#include <openjpeg.h>

// The OpenJPEG functions the JPEG 2000 codec calls, each named without its "opj_" prefix.
#define CROSSLOOM_OPENJPEG_FUNCTIONS(X) \
    X(create_decompress) \
    X(create_compress) \
    X(destroy_codec) \
    X(set_default_decoder_parameters) \
    X(setup_decoder) \
    X(decoder_set_strict_mode) \
    X(read_header) \
    X(decode) \
    X(end_decompress) \
    X(set_default_encoder_parameters) \
    X(setup_encoder) \
    X(start_compress) \
    X(encode) \
    X(end_compress) \
    X(image_create) \
    X(image_destroy) \
    X(stream_create) \
    X(stream_destroy) \
    X(stream_set_user_data) \
    X(stream_set_user_data_length) \
    X(stream_set_read_function) \
    X(stream_set_write_function) \
    X(stream_set_skip_function) \
    X(stream_set_seek_function) \
    X(set_error_handler) \
    X(set_warning_handler) \
    X(set_info_handler)

struct ZOpenJpegLibrary {
#define CROSSLOOM_OPENJPEG_POINTER(name) decltype(&::opj_##name) name = nullptr;
    CROSSLOOM_OPENJPEG_FUNCTIONS(CROSSLOOM_OPENJPEG_POINTER)
#undef CROSSLOOM_OPENJPEG_POINTER

    // The loaded library, or nullptr when it cannot be loaded or lacks a function (then every
    // JPEG 2000 file fails to read or write). Loaded once; safe to call from any thread.
    static const ZOpenJpegLibrary* Get();
};
