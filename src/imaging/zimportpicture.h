#pragma once
// Reading a picture for import: its real size, and the picture cut down to at most 500 pixels on
// the longer side (ProposedImportSize), which is all that the chart dialog, its preview and the
// conversion use. The editor's Import and the batch import both read pictures through here.
//
// JPEG files are read header first and decoded at the smallest DCT scale (1/8, 1/4, 1/2 or full)
// at which every colour plane still has at least as many samples as the cut-down picture has
// pixels, and their rows are averaged into it as they arrive, so a 24-megapixel photograph never
// becomes a 24-megapixel bitmap. Other formats are decoded whole and then cut down.
#include <cstdint>
#include <string>

#include "lib/zdib.h"

struct ZImportPicture {
    int32_t width = 0;   // the picture's real size, upright
    int32_t height = 0;
    ZDIB picture;        // 24 bits, upright, ProposedImportSize(width, height)
    int jpegScaleEighths = 0;  // the DCT scale a JPEG was decoded at; 0 for other formats
};

// Reads the file (format code 0: by extension). Returns kPicOk with `out` filled, or the status
// of LoadPicture (kPicNotRead, kPicCannotOpen, kPicNoBitmap, kPicDecoderFailed); `out` is left
// unchanged on failure.
int LoadImportPicture(const std::string& path, int format, ZImportPicture& out);
