/*
 * Maps format codes to extensions, content signatures and dialog filter lines through kFormats,
 * indexed by code, and loads and saves picture files. Loading runs LoadPicture, then
 * ReadPictureFile (the whole file in memory, size capped), then DecodePictureBytes, which decodes
 * through DecodePicture and retries once as the format PictureFormatFromContent finds. Saving runs
 * SavePicture, then EncodePicture into memory, then WriteFileAtomically. Codes outside
 * kPicFormatFirst to kPicFormatLast are rejected before any table lookup or file access.
 */
#include "codecs/zpicture.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "lib/zbytes.h"
#include "lib/zdurablefile.h"

namespace {

// filterLine already ends in the "|" separator, so PictureImportFilterList can join lines without
// adding one.
struct FormatInfo {
    const char* filterLine;
    const char* extensions[2];  // lower case, with the dot; unused slots are null
};

// Indexed by format code; entry 0 is "none".
constexpr FormatInfo kFormats[] = {
    {"", {nullptr, nullptr}},
    {"Bitmap (*.bmp)|*.bmp|", {".bmp", ".dib"}},
    {"Jpeg (*.jpg)|*.jpg;*.jpeg|", {".jpg", ".jpeg"}},
    {"PNG (*.png)|*.png|", {".png", nullptr}},
    {"GIF (*.gif)|*.gif|", {".gif", nullptr}},
    {"TIFF (*.tif)|*.tif;*.tiff|", {".tif", ".tiff"}},
    {"Icon (*.ico)|*.ico|", {".ico", nullptr}},
    {"TGA (*.tga)|*.tga|", {".tga", nullptr}},
    {"PCX (*.pcx)|*.pcx|", {".pcx", nullptr}},
    {"Jpeg-2000 (*.jp2)|*.jp2|", {".jp2", nullptr}},
};

// True for codes 1 to 9 only, the indexes of kFormats that name a format; callers check it before
// indexing the table.
bool KnownFormat(int format) {
    return format >= kPicFormatFirst && format <= kPicFormatLast;
}

// The size test comes first, so memcmp never reads past the data; the sv literals keep embedded
// zero bytes that a plain C string would stop at.
bool StartsWith(const uint8_t* data, size_t size, std::string_view magic) {
    return size >= magic.size() && std::memcmp(data, magic.data(), magic.size()) == 0;
}

// read may return fewer bytes than asked, so this loops; EINTR is retried, while 0 (end of file
// before size bytes, for example a file shrunk after fstat) is failure.
bool ReadAll(int fd, uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Through the durable writing layer: a temporary file beside the target, flushed and renamed over
// it, the folder flushed; symbolic links are followed.
bool WriteFileAtomically(const std::string& path, const zcodec::Bytes& bytes) {
    return WriteFileDurably(path, bytes.data(), bytes.size());
}

}  // namespace

int PictureFormatFromPath(const std::string& path) {
    // The dot must lie in the last path component: "/photos.old/scan" has a slash after its last
    // dot and gives 0, while "photo.JPG" lowers to ".jpg" and gives 2.
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return kPicFormatNone;
    std::string ext = path.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (int format = kPicFormatFirst; format <= kPicFormatLast; ++format)
        for (const char* known : kFormats[format].extensions)
            if (known != nullptr && ext == known) return format;
    return kPicFormatNone;
}

int PictureFormatFromContent(const uint8_t* data, size_t size) {
    using namespace std::string_view_literals;
    if (data == nullptr) return kPicFormatNone;
    if (StartsWith(data, size, "\x89PNG\r\n\x1A\n"sv)) return kPicFormatPng;
    if (StartsWith(data, size, "\xFF\xD8\xFF"sv)) return kPicFormatJpeg;
    if (StartsWith(data, size, "GIF87a"sv) || StartsWith(data, size, "GIF89a"sv)) return kPicFormatGif;
    if (StartsWith(data, size, "II*\0"sv) || StartsWith(data, size, "MM\0*"sv) ||
        StartsWith(data, size, "II+\0"sv) || StartsWith(data, size, "MM\0+"sv))
        return kPicFormatTiff;
    if (StartsWith(data, size, "\0\0\0\x0CjP  \r\n\x87\n"sv) || StartsWith(data, size, "\xFF\x4F\xFF\x51"sv))
        return kPicFormatJp2;
    if (StartsWith(data, size, "BM"sv) && size >= 26) return kPicFormatBmp;
    // An icon or cursor header also needs the 16-bit little-endian value at offset 4 to be
    // non-zero.
    if (size >= 6 && (StartsWith(data, size, "\0\0\1\0"sv) || StartsWith(data, size, "\0\0\2\0"sv)) &&
        GetLe16(data + 4) > 0)
        return kPicFormatIco;
    // A PCX file must hold its whole 128-byte header, and the leading bytes must pass the marker,
    // version, encoding and bits-per-pixel checks.
    if (size >= 128 && data[0] == 0x0A && (data[1] <= 5 && data[1] != 1) && data[2] <= 1 &&
        (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8))
        return kPicFormatPcx;
    // TGA has no leading signature, so it is tested last and found only by its trailing 26-byte
    // footer; the explicit length keeps the final zero byte in the comparison.
    constexpr std::string_view kTgaFooter("TRUEVISION-XFILE.\0", 18);
    if (size >= 18 + 26 &&
        std::memcmp(data + size - kTgaFooter.size(), kTgaFooter.data(), kTgaFooter.size()) == 0)
        return kPicFormatTga;
    return kPicFormatNone;
}

const char* PictureFilterLine(int format) {
    return KnownFormat(format) ? kFormats[format].filterLine : "";
}

const char* PictureDefaultExtension(int format) {
    return KnownFormat(format) ? kFormats[format].extensions[0] : "";
}

// The all-images line is written out rather than built from kFormats, so a format added to the
// table must be added here too.
std::string PictureImportFilterList() {
    std::string list =
        "Image Files(*.bmp;*.jpg;*.png;*.gif;*.tif;*.ico;*.tga;*.pcx;*.jp2)|"
        "*.bmp;*.jpg;*.png;*.gif;*.tif;*.ico;*.tga;*.pcx;*.jp2|";
    for (int format = kPicFormatFirst; format <= kPicFormatLast; ++format)
        list += kFormats[format].filterLine;
    list += "All file(*.*)|*.*|";
    return list;
}

int DecodePicture(int format, const uint8_t* data, size_t size, ZDIB& out) {
    switch (format) {
        case kPicFormatBmp:
            return zcodec::DecodeBmp(data, size, out);
        case kPicFormatJpeg:
            return zcodec::DecodeJpeg(data, size, out);
        case kPicFormatPng:
            return zcodec::DecodePng(data, size, out);
        case kPicFormatGif:
            return zcodec::DecodeGif(data, size, out);
        case kPicFormatTiff:
            return zcodec::DecodeTiff(data, size, out);
        case kPicFormatIco:
            return zcodec::DecodeIco(data, size, out);
        case kPicFormatTga:
            return zcodec::DecodeTga(data, size, out);
        case kPicFormatPcx:
            return zcodec::DecodePcx(data, size, out);
        case kPicFormatJp2:
            return zcodec::DecodeJp2(data, size, out);
        default:
            return kPicNotRead;
    }
}

int EncodePicture(int format, const ZDIB& dib, zcodec::Bytes& out) {
    switch (format) {
        case kPicFormatBmp:
            return zcodec::EncodeBmp(dib, out);
        case kPicFormatJpeg:
            return zcodec::EncodeJpeg(dib, out, 90);
        case kPicFormatPng:
            return zcodec::EncodePng(dib, out);
        case kPicFormatGif:
            return zcodec::EncodeGif(dib, out);
        case kPicFormatTiff:
            return zcodec::EncodeTiff(dib, out);
        case kPicFormatIco:
            return zcodec::EncodeIco(dib, out);
        case kPicFormatTga:
            return zcodec::EncodeTga(dib, out);
        case kPicFormatPcx:
            return zcodec::EncodePcx(dib, out);
        case kPicFormatJp2:
            return zcodec::EncodeJp2(dib, out);
        default:
            return kPicNotRead;
    }
}

int ReadPictureFile(const std::string& path, zcodec::Bytes& bytes) {
    bool whole = false;
    // The file cap lies below SIZE_MAX, so whole always comes back true here.
    return ReadPictureFileStart(path, SIZE_MAX, bytes, whole);
}

int ReadPictureFileStart(const std::string& path, size_t maxBytes, zcodec::Bytes& bytes, bool& whole) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kPicCannotOpen;
    struct stat st;
    // fstat on the open descriptor checks the very file that will be read; directories, pipes and
    // devices count as unopenable.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kPicCannotOpen;
    }
    // The cap is tested before any allocation, so an oversized file costs no memory.
    if (uint64_t(st.st_size) > kMaxPictureFileBytes) {
        ::close(fd);
        return kPicDecoderFailed;
    }
    whole = uint64_t(st.st_size) <= maxBytes;
    // With maxBytes 4096, a 10000-byte file gives 4096 bytes and whole false, a 1000-byte file
    // gives 1000 and whole true; an empty file gives no bytes and kPicOk.
    bytes.assign(whole ? size_t(st.st_size) : maxBytes, 0);
    const bool read = ReadAll(fd, bytes.data(), bytes.size());
    ::close(fd);
    return read ? kPicOk : kPicCannotOpen;
}

int DecodePictureBytes(int format, const zcodec::Bytes& bytes, ZDIB& out) {
    ZDIB picture;
    int status = DecodePicture(format, bytes.data(), bytes.size(), picture);
    // Only kPicDecoderFailed starts a retry, and only when the content names another format: PNG
    // bytes in a ".bmp" file fail as BMP, are found to be 3 and decode as PNG. A failed retry
    // keeps the first status.
    if (status == kPicDecoderFailed) {
        const int actual = PictureFormatFromContent(bytes.data(), bytes.size());
        if (actual != kPicFormatNone && actual != format &&
            DecodePicture(actual, bytes.data(), bytes.size(), picture) == kPicOk)
            status = kPicOk;
    }
    if (status != kPicOk) return status;
    // A decoder that reports success without pixels yields kPicNoBitmap, and out stays untouched.
    if (!picture.HasPixels()) return kPicNoBitmap;
    out = std::move(picture);
    return kPicOk;
}

int LoadPicture(const std::string& path, int format, ZDIB& out) {
    // An explicit code is used as given, even when the extension disagrees.
    if (format == kPicFormatNone) format = PictureFormatFromPath(path);
    if (!KnownFormat(format)) return kPicNotRead;
    zcodec::Bytes bytes;
    if (const int status = ReadPictureFile(path, bytes); status != kPicOk) return status;
    return DecodePictureBytes(format, bytes, out);
}

int SavePicture(const ZDIB& dib, const std::string& path, int format) {
    if (format == kPicFormatNone) format = PictureFormatFromPath(path);
    if (!KnownFormat(format)) return kPicNotRead;
    if (!dib.HasPixels()) return kPicNoBitmap;
    zcodec::Bytes bytes;
    if (const int status = EncodePicture(format, dib, bytes); status != kPicOk) return status;
    // Every write failure is reported as kPicCannotOpen.
    return WriteFileAtomically(path, bytes) ? kPicOk : kPicCannotOpen;
}
