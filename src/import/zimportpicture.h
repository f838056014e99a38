#pragma once
// Reading a picture for import. Before the chart dialog only what it needs is read: the picture's
// real size (for a JPEG its header alone) and, for the dialog's live preview, the picture cut down
// to at most 500 pixels on the longer side. Once the chart's size is known the conversion reads
// the picture straight into one pixel per cell (ScaleImportPicture). The editor's Import and the
// batch import both go through here.
//
// JPEG files are decoded at the smallest DCT scale (1/8, 1/4, 1/2 or full) at which every colour
// plane still has at least as many samples as the target has pixels, and their rows are averaged
// into the target as they arrive, so a 24-megapixel photograph never becomes a 24-megapixel
// bitmap. PNG files that decode to 24 bits (not interlaced) are read the same way at their full
// size, their rows averaged as they arrive. Other formats are decoded whole once and kept for the
// conversion.
#include <cstdint>
#include <string>

#include "codecs/zpicturerows.h"
#include "lib/zdib.h"

struct ZImportPicture {
    int32_t width = 0;   // the picture's real size, upright
    int32_t height = 0;
    ZDIB preview;        // 24 bits, upright, ProposedImportSize(width, height); empty unless asked
    // Where the conversion reads from: the JPEG or 24-bit PNG file again, or the whole decoded picture.
    std::string path;
    bool jpeg = false;
    bool png = false;  // a PNG read row by row (header.rowsStream); other PNGs are decoded whole
    ZPictureHeader header;
    ZDIB whole;
    // Read without a preview (the batch import, whose dialog takes no time): the JPEG or PNG file
    // as read for its header, taken by the next ScaleImportPicture instead of reading it again.
    zcodec::Bytes fileBytes;
    int jpegScaleEighths = 0;  // the DCT scale of the last JPEG decode; 0 for other formats
    // The status of the last ScaleImportPicture: a picture whose header read well can still turn
    // out damaged (cut short) when its rows are decoded for the conversion.
    int scaleStatus = kPicOk;
};

// Reads the file (format code 0: by extension), with the preview when `preview` is set. Returns
// kPicOk with `out` filled, or the status of LoadPicture (kPicNotRead, kPicCannotOpen,
// kPicNoBitmap, kPicDecoderFailed); `out` is left unchanged on failure.
int LoadImportPicture(const std::string& path, int format, ZImportPicture& out, bool preview = true);

// The picture scaled to cellsWidth x cellsHeight (one 24-bit pixel per cell): a JPEG decoded
// again at the scale the cells need, rows averaged straight into the cells (a row-read PNG the
// same way at full size; the same pixels as resizing its whole picture); another format from
// its whole picture through the resize filter (ZResizeFilter). A status as above.
// The resize filter reports its progress to `owner`.
class ZNotifyTarget;
int ScaleImportPicture(ZImportPicture& picture, int32_t cellsWidth, int32_t cellsHeight, ZDIB& work,
                       ZNotifyTarget* owner = nullptr);
