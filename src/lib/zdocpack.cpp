#include "lib/zdocpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "lib/zbytes.h"
#include "lib/ztempfile.h"
#include "lib/zwritefaults.h"

namespace {

// Every copy, plain or through zlib, moves data in chunks of this size.
constexpr size_t kChunkSize = 40000;
constexpr int kGzipLevel = 6;
constexpr int kGzipWindowBits = 15 + 16;  // +16: a gzip wrapper (RFC 1952), not raw zlib
constexpr uint64_t kMaxField32 = std::numeric_limits<uint32_t>::max();
constexpr size_t kMaxNameLength = std::numeric_limits<uint16_t>::max();

// A POSIX file descriptor closed when the object dies.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Returns false when the close itself reports a failed write.
    bool Close() {
        if (fd_ < 0) return true;
        const int result = close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_ = -1;
};

int OpenFile(const std::string& path, int flags, mode_t mode = 0666) {
    int fd;
    do {
        fd = open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Packages and sources must be plain files: a directory reads as an error and a FIFO would block.
bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads up to `size` bytes, fewer only at end of file. -1 on a read error.
ssize_t ReadUpTo(int fd, void* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, static_cast<uint8_t*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool ReadExactly(int fd, void* buffer, size_t size) {
    return ReadUpTo(fd, buffer, size) == static_cast<ssize_t>(size);
}

// Writes go through the faultable calls, so tests can make any of them fail.
bool WriteAll(int fd, const void* buffer, size_t size) { return FaultableWriteAll(fd, buffer, size); }

std::string PaddedMagic(const std::string& magic) {
    std::string padded = magic.substr(0, kDocPackMagicSize);
    padded.resize(kDocPackMagicSize, ' ');
    return padded;
}

void PutHeader(uint8_t* out, const std::string& paddedMagic, uint16_t value) {
    std::memcpy(out, paddedMagic.data(), kDocPackMagicSize);
    out[20] = 0;
    out[21] = 0;
    PutLe16(out + 22, value);
}

struct BlockHeader {
    uint16_t flags = 0;
    uint16_t value = 0;
    uint32_t storedSize = 0;
    uint32_t contentSize = 0;
    uint16_t nameLength = 0;
};

void PutBlockHeader(uint8_t* out, const BlockHeader& h) {
    std::memset(out, 0, kDocPackBlockHeaderSize);
    PutLe16(out + 0, h.flags);
    PutLe16(out + 2, h.value);
    PutLe32(out + 4, h.storedSize);
    PutLe32(out + 8, h.contentSize);
    PutLe16(out + 24, h.nameLength);
}

BlockHeader GetBlockHeader(const uint8_t* in) {
    BlockHeader h;
    h.flags = GetLe16(in + 0);
    h.value = GetLe16(in + 2);
    h.storedSize = GetLe32(in + 4);
    h.contentSize = GetLe32(in + 8);
    h.nameLength = GetLe16(in + 24);
    return h;
}

// Copies exactly `size` bytes; false when the source ends early or a read or write fails.
bool CopyBytes(int from, int to, uint64_t size, std::vector<uint8_t>& buffer) {
    while (size > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(size, kChunkSize));
        if (!ReadExactly(from, buffer.data(), want)) return false;
        if (!WriteAll(to, buffer.data(), want)) return false;
        size -= want;
    }
    return true;
}

// Deflates into one gzip stream the input that `read` hands out chunk by chunk (it points `chunk`
// at the next bytes and returns their count, 0 at the end, -1 on failure) and gives the output to
// `write` (false on failure). Blocks added from a file and blocks written from memory both go
// through it, in chunks of the same size, so the two give the same bytes.
template <class Read, class Write>
bool GzipStream(Read read, Write write) {
    z_stream zs{};
    if (deflateInit2(&zs, kGzipLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = true;
    std::vector<uint8_t> out;
    try {
        out.resize(kChunkSize);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    int status = Z_OK;
    while (ok && status != Z_STREAM_END) {
        const uint8_t* chunk = nullptr;
        const ssize_t n = read(chunk);
        if (n < 0) {
            ok = false;
            break;
        }
        zs.next_in = const_cast<Bytef*>(chunk);
        zs.avail_in = static_cast<uInt>(n);
        const int flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            status = deflate(&zs, flush);
            if (status == Z_STREAM_ERROR || !write(out.data(), out.size() - zs.avail_out)) {
                ok = false;
                break;
            }
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    return ok;
}

// Compresses the whole of `from` into `to` as one gzip stream; gives the bytes read and written.
bool GzipFile(int from, int to, uint64_t& contentSize, uint64_t& storedSize) {
    contentSize = storedSize = 0;
    std::vector<uint8_t> in(kChunkSize);
    return GzipStream(
        [&](const uint8_t*& chunk) {
            const ssize_t n = ReadUpTo(from, in.data(), in.size());
            if (n > 0) contentSize += static_cast<uint64_t>(n);
            chunk = in.data();
            return n;
        },
        [&](const uint8_t* bytes, size_t size) {
            storedSize += size;
            return WriteAll(to, bytes, size);
        });
}

// Compresses `size` bytes into one gzip stream in `out`.
bool GzipBytes(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    out.clear();
    size_t offset = 0;
    const bool ok = GzipStream(
        [&](const uint8_t*& chunk) {
            const size_t n = std::min(kChunkSize, size - offset);
            chunk = data + offset;
            offset += n;
            return static_cast<ssize_t>(n);
        },
        [&](const uint8_t* bytes, size_t produced) {
            try {
                out.insert(out.end(), bytes, bytes + produced);
            } catch (const std::bad_alloc&) {
                return false;
            }
            return true;
        });
    if (!ok) out.clear();
    return ok;
}

// Decompresses the gzip stream in `from` into `to`. The result must come to exactly
// `contentSize` bytes: output beyond it stops the work at once, so a damaged or hostile block
// cannot fill the disk. Further gzip members after the first are read on; anything else is damage.
bool GunzipFile(int from, int to, uint64_t contentSize) {
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) return false;
    std::vector<uint8_t> in(kChunkSize), out(kChunkSize);
    uint64_t total = 0;
    bool ended = false;  // the last member read so far is complete
    bool ok = true;
    for (;;) {
        if (zs.avail_in == 0) {
            const ssize_t n = ReadUpTo(from, in.data(), in.size());
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            zs.next_in = in.data();
            zs.avail_in = static_cast<uInt>(n);
        }
        if (ended) {
            if (inflateReset(&zs) != Z_OK) {
                ok = false;
                break;
            }
            ended = false;
        }
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        const int status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            ok = false;
            break;
        }
        const size_t produced = out.size() - zs.avail_out;
        total += produced;
        if (total > contentSize || !WriteAll(to, out.data(), produced)) {
            ok = false;
            break;
        }
        if (status == Z_STREAM_END) ended = true;
    }
    inflateEnd(&zs);
    return ok && ended && total == contentSize;
}

bool RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Copies the stored data of the block at the package's read position into the output file,
// through a temporary file and zlib when the block is compressed.
bool CopyBlockOut(int package, const BlockHeader& header, const std::string& outputFile, int& error) {
    std::vector<uint8_t> buffer(kChunkSize);
    if (!(header.flags & kDocPackGzip)) {
        FileHandle out(OpenFile(outputFile, O_WRONLY | O_CREAT | O_TRUNC));
        if (!out.valid()) {
            error = kDocPackCannotCreateOutput;
            return false;
        }
        // A block whose stored size runs past the end of the package fails here, never as a
        // silently shortened output.
        return CopyBytes(package, out.get(), header.storedSize, buffer) && out.Close();
    }

    std::string tempPath;
    if (!CreateTempFile("", tempPath)) {
        error = kDocPackCannotCreateOutput;
        return false;
    }
    bool ok = false;
    {
        FileHandle temp(OpenFile(tempPath, O_RDWR | O_TRUNC));
        if (!temp.valid()) {
            error = kDocPackCannotCreateOutput;
        } else if (CopyBytes(package, temp.get(), header.storedSize, buffer) &&
                   lseek(temp.get(), 0, SEEK_SET) == 0) {
            FileHandle out(OpenFile(outputFile, O_WRONLY | O_CREAT | O_TRUNC));
            if (!out.valid()) {
                error = kDocPackCannotCreateOutput;
            } else {
                ok = GunzipFile(temp.get(), out.get(), header.contentSize) && out.Close();
            }
        }
    }
    if (!RemoveFile(tempPath)) error = kDocPackCannotDeleteTemp;
    return ok;
}

// The file to append as a block's data: the source itself or a gzip copy of it in a temporary
// file that is deleted when the object dies.
class BlockData {
public:
    ~BlockData() {
        handle_.Close();
        if (!tempPath_.empty()) RemoveFile(tempPath_);
    }

    bool Prepare(const std::string& sourceFile, bool gzip) {
        if (!IsRegularFile(sourceFile)) return false;
        FileHandle source(OpenFile(sourceFile, O_RDONLY));
        if (!source.valid()) return false;
        if (!gzip) {
            struct stat st;
            if (fstat(source.get(), &st) != 0 || st.st_size < 0) return false;
            contentSize_ = storedSize_ = static_cast<uint64_t>(st.st_size);
            handle_ = std::move(source);
            return true;
        }
        if (!CreateTempFile("", tempPath_)) return false;
        FileHandle temp(OpenFile(tempPath_, O_RDWR | O_TRUNC));
        if (!temp.valid() || !GzipFile(source.get(), temp.get(), contentSize_, storedSize_) ||
            lseek(temp.get(), 0, SEEK_SET) != 0) {
            return false;
        }
        handle_ = std::move(temp);
        return true;
    }

    int fd() const { return handle_.get(); }
    uint64_t contentSize() const { return contentSize_; }
    uint64_t storedSize() const { return storedSize_; }

private:
    FileHandle handle_;
    std::string tempPath_;
    uint64_t contentSize_ = 0;
    uint64_t storedSize_ = 0;
};

}  // namespace

bool ZDocPack::Create(const std::string& path, const std::string& appMagic, uint16_t appValue) {
    uint8_t headers[2 * kDocPackHeaderSize];
    PutHeader(headers, kDocPackContainerMagic, kDocPackContainerValue);
    PutHeader(headers + kDocPackHeaderSize, PaddedMagic(appMagic), appValue);
    FileHandle file(OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC));
    if (!file.valid()) return false;
    if (!WriteAll(file.get(), headers, sizeof headers) || !file.Close()) {
        RemoveFile(path);
        return false;
    }
    return true;
}

bool ZDocPack::Check(const std::string& path, const std::string& appMagic, uint16_t appValue) {
    if (!IsRegularFile(path)) return false;
    FileHandle file(OpenFile(path, O_RDONLY));
    uint8_t headers[2 * kDocPackHeaderSize];
    if (!file.valid() || !ReadExactly(file.get(), headers, sizeof headers)) return false;
    const uint8_t* app = headers + kDocPackHeaderSize;
    return std::memcmp(headers, kDocPackContainerMagic, kDocPackMagicSize) == 0 &&
           std::memcmp(app, PaddedMagic(appMagic).data(), kDocPackMagicSize) == 0 &&
           GetLe16(app + 22) == appValue;
}

bool ZDocPack::AddBlock(const std::string& path, const std::string& name, const std::string& sourceFile,
                        uint16_t flags, uint16_t value) {
    if (!IsRegularFile(path) || name.size() > kMaxNameLength) return false;
    BlockData data;
    if (!data.Prepare(sourceFile, (flags & kDocPackGzip) != 0)) return false;
    if (data.contentSize() > kMaxField32 || data.storedSize() > kMaxField32) return false;

    FileHandle package(OpenFile(path, O_WRONLY | O_APPEND));
    struct stat st;
    if (!package.valid() || fstat(package.get(), &st) != 0) return false;
    const off_t sizeBefore = st.st_size;

    BlockHeader header;
    header.flags = flags;
    header.value = value;
    header.storedSize = static_cast<uint32_t>(data.storedSize());
    header.contentSize = static_cast<uint32_t>(data.contentSize());
    header.nameLength = static_cast<uint16_t>(name.size());
    uint8_t raw[kDocPackBlockHeaderSize];
    PutBlockHeader(raw, header);

    std::vector<uint8_t> buffer(kChunkSize);
    const bool ok = WriteAll(package.get(), raw, sizeof raw) &&
                    WriteAll(package.get(), name.data(), name.size()) &&
                    CopyBytes(data.fd(), package.get(), data.storedSize(), buffer);
    if (!ok) {
        // A half-written block would hide every block added after it: cut it off again.
        [[maybe_unused]] const int cut = ftruncate(package.get(), sizeBefore);
        return false;
    }
    return package.Close();
}

bool ZDocPack::ExtractBlock(const std::string& path, const std::string& name, const std::string& outputFile,
                            uint16_t& value, int& error) {
    value = 0;
    error = kDocPackNoError;
    FileHandle package(IsRegularFile(path) ? OpenFile(path, O_RDONLY) : -1);
    if (!package.valid()) {
        error = kDocPackCannotOpen;
        RemoveFile(outputFile);
        return false;
    }
    uint8_t raw[kDocPackHeaderSize > kDocPackBlockHeaderSize ? kDocPackHeaderSize : kDocPackBlockHeaderSize];
    if (!ReadExactly(package.get(), raw, kDocPackHeaderSize) ||
        std::memcmp(raw, kDocPackContainerMagic, kDocPackMagicSize) != 0) {
        error = kDocPackNotPackage;
        RemoveFile(outputFile);
        return false;
    }

    bool copied = false;
    std::string blockName;
    if (ReadExactly(package.get(), raw, kDocPackHeaderSize)) {
        // The walk ends quietly at the end of the file, also inside a damaged last block.
        while (ReadExactly(package.get(), raw, kDocPackBlockHeaderSize)) {
            const BlockHeader header = GetBlockHeader(raw);
            blockName.resize(header.nameLength);
            if (!ReadExactly(package.get(), blockName.data(), blockName.size())) break;
            value = header.value;
            if (blockName == name) {
                copied = CopyBlockOut(package.get(), header, outputFile, error);
                break;
            }
            if (lseek(package.get(), static_cast<off_t>(header.storedSize), SEEK_CUR) < 0) break;
        }
    }
    if (!copied) RemoveFile(outputFile);
    return copied;
}

ZDocPackWriter::~ZDocPackWriter() { Close(); }

bool ZDocPackWriter::Create(const std::string& path, const std::string& appMagic, uint16_t appValue) {
    Close();
    failed_ = false;
    uint8_t headers[2 * kDocPackHeaderSize];
    PutHeader(headers, kDocPackContainerMagic, kDocPackContainerValue);
    PutHeader(headers + kDocPackHeaderSize, PaddedMagic(appMagic), appValue);
    fd_ = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    if (!WriteAll(fd_, headers, sizeof headers)) {
        const int saved = errno;
        close(fd_);
        fd_ = -1;
        RemoveFile(path);
        errno = saved;
        failed_ = true;
        return false;
    }
    size_ = sizeof headers;
    return true;
}

bool ZDocPackWriter::Add(const std::string& name, const uint8_t* data, size_t size, uint16_t flags,
                         uint16_t value) {
    if (fd_ < 0 || failed_) {
        if (errno == 0) errno = EBADF;
        return false;
    }
    std::vector<uint8_t> gzip;
    const uint8_t* stored = data;
    size_t storedSize = size;
    if ((flags & kDocPackGzip) != 0) {
        if (!GzipBytes(data, size, gzip)) {
            errno = ENOMEM;
            failed_ = true;
            return false;
        }
        stored = gzip.data();
        storedSize = gzip.size();
    }
    if (name.size() > kMaxNameLength || size > kMaxField32 || storedSize > kMaxField32) {
        errno = EFBIG;
        failed_ = true;
        return false;
    }
    BlockHeader header;
    header.flags = flags;
    header.value = value;
    header.storedSize = static_cast<uint32_t>(storedSize);
    header.contentSize = static_cast<uint32_t>(size);
    header.nameLength = static_cast<uint16_t>(name.size());
    uint8_t raw[kDocPackBlockHeaderSize];
    PutBlockHeader(raw, header);
    // Plain data goes out in the chunks AddBlock copies it in.
    bool ok = WriteAll(fd_, raw, sizeof raw) && WriteAll(fd_, name.data(), name.size());
    for (size_t done = 0; ok && done < storedSize; done += kChunkSize)
        ok = WriteAll(fd_, stored + done, std::min(kChunkSize, storedSize - done));
    if (!ok) {
        // A half-written block would hide every block after it: cut it off again.
        const int saved = errno;
        [[maybe_unused]] const int cut = ftruncate(fd_, static_cast<off_t>(size_));
        errno = saved;
        failed_ = true;
        return false;
    }
    size_ += sizeof raw + name.size() + storedSize;
    return true;
}

bool ZDocPackWriter::Close() {
    if (fd_ < 0) return !failed_;
    const int result = close(fd_);
    fd_ = -1;
    if (result != 0) failed_ = true;
    return !failed_;
}
