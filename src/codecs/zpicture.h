#pragma once
// The picture file layer: format codes and extensions, the filter lines of the file dialogs,
// and loading and saving picture files through the codecs (zcodec.h).
//
// Loading reads the whole file into memory and decodes it by its format code. When that
// decoder fails and the file's leading bytes clearly identify another supported format, the
// file is decoded as that format instead: users rename files, and a PNG saved as ".bmp" is
// still a readable picture. A format code of 0 (an unknown extension) is not guessed.
//
// Saving encodes into memory first, then writes a temporary file beside the target and
// renames it into place, so a failed save never leaves a half-written picture behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "codecs/zcodec.h"

enum ZPictureFormat : int {
    kPicFormatNone = 0,
    kPicFormatBmp = 1,
    kPicFormatJpeg = 2,
    kPicFormatPng = 3,
    kPicFormatGif = 4,
    kPicFormatTiff = 5,
    kPicFormatIco = 6,
    kPicFormatTga = 7,
    kPicFormatPcx = 8,
    kPicFormatJp2 = 9,
};
constexpr int kPicFormatFirst = kPicFormatBmp;
constexpr int kPicFormatLast = kPicFormatJp2;

// Files larger than this are not read (status kPicDecoderFailed).
constexpr uint64_t kMaxPictureFileBytes = uint64_t(1) << 30;

// The format of a path by its extension, compared in lower case (".bmp" and ".dib" are 1,
// ".jpg" and ".jpeg" 2, ... ".jp2" 9); 0 for any other extension or none.
int PictureFormatFromPath(const std::string& path);
// The format that the leading bytes (or a TGA footer) identify; 0 when they identify none.
int PictureFormatFromContent(const uint8_t* data, size_t size);

// The file dialog line of a format, "Bitmap (*.bmp)|*.bmp|" for 1; "" for other codes.
const char* PictureFilterLine(int format);
// The first extension of a format with its dot (".bmp", ".jpg", ...); "" for other codes.
const char* PictureDefaultExtension(int format);
// The import dialog's filter list: the all-images line, the lines of formats 1 to 9 in code
// order and "All file(*.*)|*.*|".
std::string PictureImportFilterList();

// Decodes or encodes bytes by format code; kPicNotRead for an unknown code.
int DecodePicture(int format, const uint8_t* data, size_t size, ZDIB& out);
int EncodePicture(int format, const ZDIB& dib, zcodec::Bytes& out);

// Reads a whole file of at most kMaxPictureFileBytes into `bytes`: kPicOk, kPicCannotOpen (not
// a readable regular file) or kPicDecoderFailed (too large).
int ReadPictureFile(const std::string& path, zcodec::Bytes& bytes);
// Reads the file's first `maxBytes` (all of a shorter file; `whole` tells which): enough for a
// header without holding a large file. Statuses as ReadPictureFile.
int ReadPictureFileStart(const std::string& path, size_t maxBytes, zcodec::Bytes& bytes, bool& whole);

// Decodes bytes by format code; when that decoder fails and the leading bytes clearly identify
// another supported format, as that format (what LoadPicture does after reading the file).
int DecodePictureBytes(int format, const zcodec::Bytes& bytes, ZDIB& out);

// Reads a picture file (format 0: by the path's extension). Returns kPicOk with the picture in
// `out`, or kPicNotRead (unknown format), kPicCannotOpen (file cannot be opened or read),
// kPicNoBitmap (no bitmap could be made) or kPicDecoderFailed (damaged, unsupported or too
// large a file). `out` is left unchanged on failure.
int LoadPicture(const std::string& path, int format, ZDIB& out);

// Writes a picture file (format 0: by the path's extension). Returns kPicOk, kPicNotRead
// (unknown format), kPicNoBitmap (the bitmap has no pixels), kPicDecoderFailed (the encoder
// failed) or kPicCannotOpen (the file cannot be written; any previous file stays as it was).
int SavePicture(const ZDIB& dib, const std::string& path, int format);
