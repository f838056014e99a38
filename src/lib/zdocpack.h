#pragma once
// The package container: one file holding named blocks, each the whole content of another file,
// stored plain or as a gzip stream. A package is written once, in order (Create, then AddBlock
// per block, or a ZDocPackWriter from memory); readers walk the blocks from the start. Every
// ZDocPack operation opens the file, does its work and closes it again.
//
// Layout (little-endian): container header (24 bytes), application header (24 bytes), then
// blocks back to back. A header is a 20-byte blank-padded magic, two zero bytes and a 16-bit
// value. A block is a 26-byte block header (flags 16, value 16, stored size 32, content size 32,
// 12 zero bytes, name length 16), the name bytes and the stored data.
#include <cstddef>
#include <cstdint>
#include <string>

// Block flags: bit 1 stores the data as a gzip stream (compression level 6).
enum ZDocPackFlags : uint16_t {
    kDocPackPlain = 0,
    kDocPackGzip = 2,
};

// Codes left by ExtractBlock; 0 also when the block was not found or its data is damaged.
enum ZDocPackError : int {
    kDocPackNoError = 0,
    kDocPackCannotOpen = 1,           // the package file cannot be opened
    kDocPackNotPackage = 2,           // the file does not start with the container magic
    kDocPackCannotCreateOutput = 50,  // the output (or decompression temporary) file cannot be made
    kDocPackCannotDeleteTemp = 110,   // the decompression temporary file could not be deleted
};

inline constexpr char kDocPackContainerMagic[] = "ZTKLB/ZDOCF_PACK/L  ";
inline constexpr uint16_t kDocPackContainerValue = 257;
inline constexpr size_t kDocPackMagicSize = 20;
inline constexpr size_t kDocPackHeaderSize = 24;
inline constexpr size_t kDocPackBlockHeaderSize = 26;

class ZDocPack {
public:
    // Creates (or truncates) the package and writes both headers. The application magic is cut
    // to 20 characters and padded with blanks.
    static bool Create(const std::string& path, const std::string& appMagic, uint16_t appValue);

    // True when the file starts with the container magic and its application header holds the
    // (padded) application magic and value. The container value is not looked at.
    static bool Check(const std::string& path, const std::string& appMagic, uint16_t appValue);

    // Appends one block whose content is the whole source file, plain (kDocPackPlain) or as a gzip
    // stream (kDocPackGzip). False, with nothing appended, when the package does not exist, the
    // source cannot be read, the block does not fit the format (name over 65535 bytes, sizes over
    // 32 bits) or a write fails.
    static bool AddBlock(const std::string& path, const std::string& name, const std::string& sourceFile,
                         uint16_t flags, uint16_t value);

    // Writes the content of the first block called `name` (bytes compared exactly) into the
    // output file (created or truncated). `value` gets the block value of the last block header
    // read, `error` a ZDocPackError. On failure (not found, damaged or truncated data, a file
    // that cannot be made) the output file is deleted and the result is false.
    static bool ExtractBlock(const std::string& path, const std::string& name, const std::string& outputFile,
                             uint16_t& value, int& error);
};

// Writes a package from blocks held in memory through one open file: Create, then Add per block,
// then Close. The bytes are the same as Create and AddBlock of the same content write; the
// difference is that no block goes through a file of its own and the package is opened once.
class ZDocPackWriter {
public:
    ZDocPackWriter() = default;
    ~ZDocPackWriter();
    ZDocPackWriter(const ZDocPackWriter&) = delete;
    ZDocPackWriter& operator=(const ZDocPackWriter&) = delete;

    // Creates (or truncates) the package and writes both headers; false (errno set) when the
    // file cannot be made or written, and then nothing is left of it.
    bool Create(const std::string& path, const std::string& appMagic, uint16_t appValue);
    // Appends one block, plain or as a gzip stream. False (errno set) when the block does not
    // fit the format or a write fails; a half-written block is cut off again. After a failure
    // every further Add fails.
    bool Add(const std::string& name, const uint8_t* data, size_t size, uint16_t flags, uint16_t value);
    // Closes the file; false (errno set) when the close reports a failed write.
    bool Close();

private:
    int fd_ = -1;
    uint64_t size_ = 0;  // bytes written so far: where the next block starts
    bool failed_ = false;
};
