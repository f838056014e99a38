/*
 * Tests ZDocPack, a file package made of two 24-byte headers (container, then application)
 * followed by blocks. Each block is a 26-byte header, a name, and either plain or gzip-compressed
 * data. The tests also cover ZDocPackWriter, which writes the same format from memory. Packages
 * are built through Create and AddBlock or by hand through HeaderBytes and RawBlock, then read
 * back with Check and ExtractBlock. The fixture points TMPDIR at a folder of its own so that
 * leftover temporary files can be counted. FileSizeLimit lowers the file size limit to make writes
 * fail on purpose. Together the tests pin the exact bytes, lookup by exact name, error codes, and
 * the rule that a failed write leaves no partial block and no output file.
 */
#include "lib/zdocpack.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lib/zbytes.h"
#include "test_paths.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Exactly 20 characters, the width of the magic field, so it is stored with no padding and no cut.
const char kChartMagic[] = "ZTKLB/ZTK7301   /APP";

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Append(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Content that does not repeat within a chunk, so compression and chunk edges are both exercised.
Bytes Pattern(size_t size, unsigned seed) {
    Bytes out(size);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        out[i] = static_cast<unsigned char>((x >> 16) % 7 + 'a');  // compressible, never trivial
    }
    return out;
}

// Window bits of 15 + 16 ask zlib for a gzip wrapper rather than a zlib one. The result serves
// both as the expected stream and as data for hand-built blocks.
Bytes Gzip(const Bytes& content, int level = 6) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives an upper size, so a single Z_FINISH call can end the stream; total_out
    // then trims the buffer to the real length.
    Bytes out(deflateBound(&zs, content.size()) + 64);
    zs.next_in = const_cast<Bytef*>(content.data());
    zs.avail_in = static_cast<uInt>(content.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The raw bytes of one block, for packages built by hand.
Bytes RawBlock(uint16_t flags, uint16_t value, uint32_t stored, uint32_t content, const std::string& name,
               const Bytes& data) {
    // Header layout, little-endian: flags at 0, value at 2, stored size at 4, content size at 8,
    // twelve zero bytes at 12 and the name length at 24. The name and then the data follow
    // directly after it.
    Bytes header(26, 0);
    PutLe16(&header[0], flags);
    PutLe16(&header[2], value);
    PutLe32(&header[4], stored);
    PutLe32(&header[8], content);
    PutLe16(&header[24], static_cast<uint16_t>(name.size()));
    return Append(Append(header, Text(name)), data);
}

// One block to add: its name, its uncompressed content, the storage flags and the 16-bit value
// kept in its header.
struct BlockSpec {
    std::string name;
    Bytes content;
    uint16_t flags;
    uint16_t value;
};

class ZDocPackTest : public ::testing::Test {
protected:
    // The old TMPDIR is saved in an optional, so TearDown can tell a variable that was unset (and
    // unset it again) from one that was set.
    void SetUp() override {
        // Temporary files of the container go to a folder of this test, so leftovers show.
        const char* old = std::getenv("TMPDIR");
        if (old) oldTmpDir_ = old;
        std::filesystem::create_directories(tempDir());
        setenv("TMPDIR", tempDir().c_str(), 1);
    }
    void TearDown() override {
        if (oldTmpDir_)
            setenv("TMPDIR", oldTmpDir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    std::string tempDir() const { return scratch_.file("tmp"); }
    std::string file(const std::string& name) const { return scratch_.file(name); }

    // Tests expect 0 after their operations, which shows that every temporary file the library
    // made was removed again.
    size_t LeftoverTempFiles() const {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tempDir())) ++count;
        return count;
    }

    // AddBlock reads block content from a file, so each block is first written to its own source
    // file. The package header always uses kChartMagic and value 257.
    std::string MakePackage(const std::vector<BlockSpec>& blocks, const std::string& name = "pack.sth") {
        const std::string path = file(name);
        EXPECT_TRUE(ZDocPack::Create(path, kChartMagic, 257));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const std::string source = file("source" + std::to_string(i));
            WriteFileBytes(source, blocks[i].content);
            EXPECT_TRUE(ZDocPack::AddBlock(path, blocks[i].name, source, blocks[i].flags, blocks[i].value))
                << blocks[i].name;
        }
        return path;
    }

    // Extracts a block into a fresh output file; nullopt (and no output file) on failure.
    std::optional<Bytes> Extract(const std::string& path, const std::string& name, int* error = nullptr,
                                 uint16_t* value = nullptr) {
        // The output is pre-filled with "stale", so a failed extraction has to remove an existing
        // file, not merely avoid creating one. v and e start at sentinels so the caller can see
        // what ExtractBlock wrote into them.
        const std::string out = file("out.bin");
        WriteFileBytes(out, Text("stale"));
        uint16_t v = 0xFFFF;
        int e = -1;
        const bool ok = ZDocPack::ExtractBlock(path, name, out, v, e);
        if (error) *error = e;
        if (value) *value = v;
        const bool exists = std::filesystem::exists(out);
        EXPECT_EQ(exists, ok) << "output file must exist exactly on success: " << name;
        if (!ok) return std::nullopt;
        return ReadFileBytes(out);
    }

    testsupport::ScratchDir scratch_;
    std::optional<std::string> oldTmpDir_;
};

// Lowers the file size limit so that writes past it fail (EFBIG instead of a signal), as on a
// full disk; the old limit comes back when the object dies.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ turns a write past the limit into a failed write with EFBIG. Only the soft
    // limit is lowered, so the destructor can raise it back.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// A 24-byte header: a magic that must already be 20 characters long, two zero bytes, then the
// value low byte first. For example, 257 becomes 01 01.
Bytes HeaderBytes(const std::string& magic20, uint16_t value) {
    Bytes b = Text(magic20);
    b.push_back(0);
    b.push_back(0);
    b.push_back(static_cast<unsigned char>(value & 0xFF));
    b.push_back(static_cast<unsigned char>(value >> 8));
    return b;
}

TEST_F(ZDocPackTest, CreateWritesBothHeadersByteForByte) {
    struct Case {
        std::string magic;
        uint16_t value;
        std::string stored;  // the application magic as it must appear
    };
    const Case cases[] = {
        {kChartMagic, 257, kChartMagic},
        {"ZTKLB/ZTK7301   /I", 0x1234, "ZTKLB/ZTK7301   /I  "},  // short: padded with blanks
        {"", 0, std::string(20, ' ')},
        {"ZTKLB/ZTK7301   /APPLICATION", 65535, kChartMagic},  // long: cut to 20
    };
    for (const Case& c : cases) {
        const std::string path = file("header.pak");
        ASSERT_TRUE(ZDocPack::Create(path, c.magic, c.value));
        const Bytes expected =
            Append(HeaderBytes("ZTKLB/ZDOCF_PACK/L  ", 257), HeaderBytes(c.stored, c.value));
        EXPECT_EQ(ReadFileBytes(path), expected) << c.magic;
    }
    // The chart header, spelled out: value 257 is 01 01.
    ASSERT_TRUE(ZDocPack::Create(file("chart.sth"), kChartMagic, 257));
    const Bytes bytes = ReadFileBytes(file("chart.sth"));
    // 48 bytes is the two 24-byte headers with no blocks.
    ASSERT_EQ(bytes.size(), 48u);
    // Byte 19 is the last pad blank of the container magic; bytes 20 and 21 are its two zero
    // bytes.
    EXPECT_EQ(bytes[19], ' ');
    EXPECT_EQ(bytes[20], 0);
    EXPECT_EQ(bytes[21], 0);
    EXPECT_EQ(bytes[22], 0x01);
    EXPECT_EQ(bytes[23], 0x01);
    // Byte 47 is the high byte of the application value, 257.
    EXPECT_EQ(bytes[47], 0x01);
}

TEST_F(ZDocPackTest, CreateTruncatesAnExistingFileAndFailsWhereNoFileCanBeMade) {
    const std::string path = file("old.sth");
    WriteFileBytes(path, Bytes(1000, 'x'));
    // Create truncates: the 1000 bytes already in the file shrink to the 48 header bytes.
    ASSERT_TRUE(ZDocPack::Create(path, "ABC", 1));
    EXPECT_EQ(ReadFileBytes(path).size(), 48u);
    EXPECT_FALSE(ZDocPack::Create(file("no/such/folder/a.sth"), "ABC", 1));
}

TEST_F(ZDocPackTest, CheckComparesPaddedMagicAndValueOnly) {
    const std::string path = file("check.sth");
    ASSERT_TRUE(ZDocPack::Create(path, "ZTKLB/ZTK7301   /I", 257));
    struct Case {
        std::string magic;
        uint16_t value;
        bool expected;
    };
    const Case cases[] = {
        {"ZTKLB/ZTK7301   /I", 257, true},
        {"ZTKLB/ZTK7301   /I  ", 257, true},       // the padded form is the same magic
        {"ZTKLB/ZTK7301   /I  extra", 257, true},  // cut to 20 before comparing
        {"ZTKLB/ZTK7301   /I", 256, false},
        {kChartMagic, 257, false},
        {"ztklb/ZTK7301   /I", 257, false},  // letter case counts
    };
    for (const Case& c : cases) EXPECT_EQ(ZDocPack::Check(path, c.magic, c.value), c.expected) << c.magic;

    // The container value is not part of the check.
    Bytes bytes = ReadFileBytes(path);
    // Both container value bytes are rewritten, and byte 20, one of the zero bytes after the
    // container magic, becomes 0x7F. Check still passes, so none of these three bytes are
    // compared.
    bytes[22] = 0x34;
    bytes[23] = 0x12;
    bytes[20] = 0x7F;
    WriteFileBytes(path, bytes);
    EXPECT_TRUE(ZDocPack::Check(path, "ZTKLB/ZTK7301   /I", 257));
}

TEST_F(ZDocPackTest, CheckRefusesFilesThatAreNotPackages) {
    const Bytes valid = Append(HeaderBytes("ZTKLB/ZDOCF_PACK/L  ", 257), HeaderBytes(kChartMagic, 257));
    Bytes wrongContainer = valid;
    // This changes one character inside the container magic, leaving the application header valid.
    wrongContainer[18] = 'l';
    // Check must refuse an empty file, plain text, a file one byte short of 48, and a wrong
    // container magic.
    const std::vector<Bytes> cases = {
        {},
        Text("plain text, not a package at all, long enough to fill both headers"),
        Bytes(valid.begin(), valid.end() - 1),  // one byte short of the headers
        wrongContainer,
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        WriteFileBytes(file("bad.sth"), cases[i]);
        EXPECT_FALSE(ZDocPack::Check(file("bad.sth"), kChartMagic, 257)) << i;
    }
    WriteFileBytes(file("good.sth"), valid);
    EXPECT_TRUE(ZDocPack::Check(file("good.sth"), kChartMagic, 257));
    EXPECT_FALSE(ZDocPack::Check(file("missing.sth"), kChartMagic, 257));
    // A folder opens on some systems but cannot be read as a package; Check still answers false.
    EXPECT_FALSE(ZDocPack::Check(scratch_.path().string(), kChartMagic, 257));  // a folder
}

TEST_F(ZDocPackTest, PlainBlockIsStoredByteForByte) {
    // kDocPackPlain shows up as 00 00 in the expected bytes. The stored size and content size are
    // equal because nothing is compressed.
    const std::string path = MakePackage({{"INF", Text("hello"), kDocPackPlain, 0x0102}});
    const Bytes expected =
        Append(Append(HeaderBytes("ZTKLB/ZDOCF_PACK/L  ", 257), HeaderBytes(kChartMagic, 257)),
               Bytes{0x00, 0x00, 0x02, 0x01,                    // flags, value
                     0x05, 0x00, 0x00, 0x00,                    // stored size
                     0x05, 0x00, 0x00, 0x00,                    // content size
                     0,    0,    0,    0,    0,   0,   0,   0,  // twelve zero bytes
                     0,    0,    0,    0,                       //
                     0x03, 0x00,                                // name length
                     'I',  'N',  'F',  'h',  'e', 'l', 'l', 'o'});
    EXPECT_EQ(ReadFileBytes(path), expected);
}

TEST_F(ZDocPackTest, GzipBlockStoresAStreamAndBothSizes) {
    const Bytes content = Pattern(100000, 3);
    const std::string path = MakePackage({{"IMG", content, kDocPackGzip, 9}});
    const Bytes bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 48u + 26u + 3u);
    const uint8_t* block = bytes.data() + 48;
    EXPECT_EQ(GetLe16(block + 0), kDocPackGzip);
    EXPECT_EQ(GetLe16(block + 2), 9);
    const uint32_t stored = GetLe32(block + 4);
    // The stored size is the whole file minus 48 header bytes, 26 block header bytes and the
    // 3-byte name "IMG".
    EXPECT_EQ(stored, bytes.size() - 48 - 26 - 3);  // the stream's size
    EXPECT_EQ(GetLe32(block + 8), content.size());  // the size before compression
    EXPECT_LT(stored, content.size());
    EXPECT_EQ(Bytes(block + 12, block + 24), Bytes(12, 0));
    EXPECT_EQ(GetLe16(block + 24), 3);
    // A real gzip stream (RFC 1952) at level 6: identical to zlib's own stream of the content.
    const Bytes stream(block + 29, bytes.data() + bytes.size());
    EXPECT_EQ(stream[0], 0x1F);
    EXPECT_EQ(stream[1], 0x8B);
    EXPECT_EQ(stream, Gzip(content, 6));
    // Since level 9 gives different bytes for this content, the match above pins the level itself,
    // not merely a valid gzip stream.
    EXPECT_NE(stream, Gzip(content, 9));
}

TEST_F(ZDocPackTest, BlocksOfEverySizeAndKindRoundTrip) {
    std::vector<BlockSpec> blocks;
    // 39999, 40000 and 40001 sit on either side of a 40000-byte boundary; 123457 spans several
    // such lengths with a remainder.
    const size_t sizes[] = {0, 1, 39999, 40000, 40001, 123457};
    unsigned seed = 1;
    for (size_t size : sizes) {
        for (uint16_t flags : {kDocPackPlain, kDocPackGzip}) {
            // Names embed the size and flag value, and each block takes its seed as both content
            // seed and header value, so every block differs.
            blocks.push_back({"B" + std::to_string(size) + "_" + std::to_string(flags), Pattern(size, seed),
                              flags, static_cast<uint16_t>(seed)});
            ++seed;
        }
    }
    // Names may be empty, exactly 20 characters long, or hundreds of characters long.
    blocks.push_back({"A_NAME_OF_TWENTY_CHR", Text("twenty"), kDocPackPlain, 20});
    blocks.push_back({std::string(300, 'N') + "END", Text("long name"), kDocPackGzip, 300});
    blocks.push_back({"", Text("no name"), kDocPackPlain, 1});
    const std::string path = MakePackage(blocks);

    // Read back in reverse order: every block is found by walking from the start.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        int error = -1;
        uint16_t value = 0;
        const auto got = Extract(path, it->name, &error, &value);
        ASSERT_TRUE(got.has_value()) << it->name;
        EXPECT_EQ(*got, it->content) << it->name;
        EXPECT_EQ(value, it->value) << it->name;
        // On success the error code is set to kDocPackNoError, replacing the -1 the test passed
        // in.
        EXPECT_EQ(error, kDocPackNoError) << it->name;
    }
    EXPECT_EQ(LeftoverTempFiles(), 0u);
}

TEST_F(ZDocPackTest, FirstOfTwoBlocksWithTheSameNameWins) {
    const std::string path = MakePackage({{"CTBL", Text("first"), kDocPackGzip, 1},
                                          {"CTBL", Text("second"), kDocPackPlain, 2},
                                          {"ctbl", Text("lower"), kDocPackPlain, 3}});
    uint16_t value = 0;
    EXPECT_EQ(Extract(path, "CTBL", nullptr, &value), Text("first"));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Extract(path, "ctbl", nullptr, &value), Text("lower"));  // names compare exactly
    EXPECT_EQ(value, 3);
}

TEST_F(ZDocPackTest, MissingBlockFailsWithoutErrorAndRemovesTheOutput) {
    const std::string path =
        MakePackage({{"INF", Text("a"), kDocPackPlain, 5}, {"IMG", Text("b"), kDocPackPlain, 6}});
    int error = -1;
    uint16_t value = 0;
    EXPECT_FALSE(Extract(path, "ATTR", &error, &value).has_value());
    EXPECT_EQ(error, kDocPackNoError);
    // The walk reads the INF and IMG headers before giving up, so value holds IMG's 6.
    EXPECT_EQ(value, 6);                                    // the value of the last block header read
    EXPECT_FALSE(Extract(path, "IN", &error).has_value());  // a prefix is not a match
    // With no block headers to read, ExtractBlock still resets value to 0 from the 0xFFFF that
    // Extract passes in.
    EXPECT_FALSE(Extract(MakePackage({}, "empty.sth"), "INF", &error, &value).has_value());
    EXPECT_EQ(error, kDocPackNoError);
    EXPECT_EQ(value, 0);
}

TEST_F(ZDocPackTest, ExtractReportsPackagesThatCannotBeReadOrAreNotPackages) {
    struct Case {
        std::string path;
        int error;
    };
    // This begins like the container magic but differs in letter case, so it counts as not a
    // package rather than a package without the block.
    WriteFileBytes(file("text.txt"), Text("ZTKLB/ZDOCF_PACK/l  ....................................."));
    // 16 bytes are too short for even the container header.
    WriteFileBytes(file("short.sth"), Text("ZTKLB/ZDOCF_PACK"));
    WriteFileBytes(file("empty.bin"), {});
    const Case cases[] = {
        {file("missing.sth"), kDocPackCannotOpen},
        {scratch_.path().string(), kDocPackCannotOpen},  // a folder
        {file("text.txt"), kDocPackNotPackage},
        {file("short.sth"), kDocPackNotPackage},
        {file("empty.bin"), kDocPackNotPackage},
    };
    for (const Case& c : cases) {
        int error = -1;
        EXPECT_FALSE(Extract(c.path, "INF", &error).has_value()) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
}

TEST_F(ZDocPackTest, OutputThatCannotBeCreatedIsError50) {
    const std::string path =
        MakePackage({{"PLAIN", Text("plain"), kDocPackPlain, 1}, {"GZ", Text("packed"), kDocPackGzip, 2}});
    // Both the plain and the gzip path report the same code when the output cannot be made.
    for (const std::string name : {"PLAIN", "GZ"}) {
        uint16_t value = 0;
        int error = -1;
        EXPECT_FALSE(ZDocPack::ExtractBlock(path, name, file("no/such/folder/out"), value, error)) << name;
        EXPECT_EQ(error, kDocPackCannotCreateOutput) << name;
    }
    // No temporary folder for the decompression copy: the same code.
    setenv("TMPDIR", file("no/such/tmp").c_str(), 1);
    uint16_t value = 0;
    int error = -1;
    EXPECT_FALSE(ZDocPack::ExtractBlock(path, "GZ", file("out.bin"), value, error));
    EXPECT_EQ(error, kDocPackCannotCreateOutput);
    EXPECT_FALSE(std::filesystem::exists(file("out.bin")));
}

TEST_F(ZDocPackTest, AddBlockRefusesMissingPackageOrSourceAndLeavesThePackageAlone) {
    WriteFileBytes(file("src"), Text("data"));
    // AddBlock only appends to an existing package; it does not create a missing one.
    EXPECT_FALSE(ZDocPack::AddBlock(file("missing.sth"), "INF", file("src"), kDocPackPlain, 0));
    EXPECT_FALSE(std::filesystem::exists(file("missing.sth")));

    const std::string path = MakePackage({{"INF", Text("x"), kDocPackPlain, 0}});
    const Bytes before = ReadFileBytes(path);
    for (uint16_t flags : {kDocPackPlain, kDocPackGzip}) {
        EXPECT_FALSE(ZDocPack::AddBlock(path, "IMG", file("no-source"), flags, 0));
        EXPECT_FALSE(ZDocPack::AddBlock(path, "IMG", scratch_.path().string(), flags, 0));  // a folder
        // 65536 is one more than the 16-bit name length field can hold, while 65535 below is
        // accepted.
        EXPECT_FALSE(ZDocPack::AddBlock(path, std::string(65536, 'n'), file("src"), flags, 0));
    }
    // None of the refused calls, in either storage mode, changed a byte of the package.
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_TRUE(ZDocPack::AddBlock(path, std::string(65535, 'n'), file("src"), kDocPackGzip, 0));
    EXPECT_EQ(Extract(path, std::string(65535, 'n')), Text("data"));
    EXPECT_EQ(LeftoverTempFiles(), 0u);
}

TEST_F(ZDocPackTest, FailedWritesLeaveNoHalfBlockOrOutput) {
    const std::string path = MakePackage({{"INF", Text("kept"), kDocPackPlain, 1}});
    const Bytes before = ReadFileBytes(path);
    WriteFileBytes(file("big"), Pattern(5000, 9));
    {
        // 100 bytes of room are too few for a 26-byte header, a 3-byte name and 5000 bytes of
        // data, so the write fails midway. The package has to be cut back to its old length.
        FileSizeLimit limit(before.size() + 100);
        EXPECT_FALSE(ZDocPack::AddBlock(path, "IMG", file("big"), kDocPackPlain, 2));
    }
    {
        // The limit of 30 is below the 48 header bytes, so Create fails and must delete the
        // partial file.
        FileSizeLimit limit(30);  // not even both headers fit
        EXPECT_FALSE(ZDocPack::Create(file("tiny.sth"), kChartMagic, 257));
        EXPECT_FALSE(std::filesystem::exists(file("tiny.sth")));
    }
    EXPECT_EQ(ReadFileBytes(path), before);  // no half-written block hides later blocks
    // Once the limit is gone, the same block goes in, and both old and new blocks read back.
    ASSERT_TRUE(ZDocPack::AddBlock(path, "IMG", file("big"), kDocPackPlain, 2));
    EXPECT_EQ(Extract(path, "INF"), Text("kept"));
    EXPECT_EQ(Extract(path, "IMG"), Pattern(5000, 9));
    ASSERT_TRUE(ZDocPack::AddBlock(path, "GZ", file("big"), kDocPackGzip, 3));

    for (const std::string name : {"IMG", "GZ"}) {
        const std::string out = file("out-" + name);
        uint16_t value = 0;
        int error = -1;
        FileSizeLimit limit(1000);  // the package is larger than this, so only reads of it work
        EXPECT_FALSE(ZDocPack::ExtractBlock(path, name, out, value, error)) << name;
        // The 5000-byte output passes the 1000-byte limit, so extraction fails, both directly and
        // through the temporary copy, and the output is removed.
        EXPECT_FALSE(std::filesystem::exists(out)) << name;
    }
    EXPECT_EQ(LeftoverTempFiles(), 0u);
}

TEST_F(ZDocPackTest, TruncatedPackageKeepsTheBlocksBeforeTheDamage) {
    const Bytes first = Pattern(5000, 1), second = Pattern(3000, 2), third = Pattern(70000, 3);
    const std::string path = MakePackage({{"INF", first, kDocPackPlain, 1},
                                          {"ATTR", second, kDocPackGzip, 2},
                                          {"IMG", third, kDocPackPlain, 3}});
    const Bytes whole = ReadFileBytes(path);
    // The third block starts at its 26-byte header and 3-byte name before its data. The second
    // starts right after INF, at 48 + 26 + 3 + 5000 = 5077.
    const size_t thirdStart = whole.size() - third.size() - 3 - 26;
    const size_t secondStart = 48 + 26 + 3 + first.size();
    const size_t cuts[] = {
        whole.size() - 1,  // inside the last block's data
        thirdStart + 28,   // inside its name
        thirdStart + 10,   // inside its header
        secondStart + 40,  // inside the compressed block's stream
        48 + 26 + 3 + 10,  // inside the first block's data
        30,                // inside the application header
    };
    for (size_t cut : cuts) {
        WriteFileBytes(file("cut.sth"), Bytes(whole.begin(), whole.begin() + cut));
        // A block is found only if the cut falls at or after its end, that is, where the next
        // block begins. For example, a cut at 5077 + 40 keeps INF whole but breaks ATTR's stream.
        const bool firstWhole = cut >= secondStart, secondWhole = cut >= thirdStart;
        EXPECT_EQ(Extract(file("cut.sth"), "INF").has_value(), firstWhole) << cut;
        EXPECT_EQ(Extract(file("cut.sth"), "ATTR").has_value(), secondWhole) << cut;
        if (secondWhole) {
            EXPECT_EQ(Extract(file("cut.sth"), "ATTR"), second) << cut;
        }
        int error = -1;
        // Every cut falls at or before the end of IMG's data, so IMG is not found. Even the cut at
        // 30, inside the application header, reports no error, so only the container header
        // decides kDocPackNotPackage.
        EXPECT_FALSE(Extract(file("cut.sth"), "IMG", &error).has_value()) << cut;
        EXPECT_EQ(error, kDocPackNoError) << cut;
    }
    EXPECT_EQ(LeftoverTempFiles(), 0u);
}

TEST_F(ZDocPackTest, StoredSizePastTheEndIsAFailedCopy) {
    const Bytes headers = Append(HeaderBytes("ZTKLB/ZDOCF_PACK/L  ", 257), HeaderBytes(kChartMagic, 257));
    const Bytes gz = Gzip(Text("packed content"));
    // Each declared stored size runs past the end of the file: 100 against 14 bytes, the largest
    // 32-bit value, and a gzip stream 10 bytes short.
    const std::vector<Bytes> packages = {
        Append(headers, RawBlock(0, 1, 100, 100, "DATA", Text("only 14 bytes"))),
        Append(headers, RawBlock(0, 1, 0xFFFFFFFF, 0xFFFFFFFF, "DATA", Text("tiny"))),
        Append(headers, RawBlock(2, 1, static_cast<uint32_t>(gz.size() + 10), 14, "DATA", gz)),
    };
    for (size_t i = 0; i < packages.size(); ++i) {
        WriteFileBytes(file("bad.sth"), packages[i]);
        int error = -1;
        EXPECT_FALSE(Extract(file("bad.sth"), "DATA", &error).has_value()) << i;
        // A copy that ends early is a plain failure with kDocPackNoError, and no temporary file is
        // left behind.
        EXPECT_EQ(error, kDocPackNoError) << i;
    }
    EXPECT_EQ(LeftoverTempFiles(), 0u);
}

TEST_F(ZDocPackTest, DamagedOrMisdeclaredGzipBlocksFail) {
    const Bytes content = Pattern(50000, 7);
    const Bytes gz = Gzip(content);
    const uint32_t size = static_cast<uint32_t>(content.size());
    Bytes flipped = gz;
    flipped[gz.size() / 2] ^= 0x55;
    Bytes badCrc = gz;
    // The gzip trailer is a CRC-32 and then the input length, four bytes each, so size-6 falls in
    // the CRC and size-2 in the length.
    badCrc[gz.size() - 6] ^= 0x01;
    Bytes badLength = gz;
    badLength[gz.size() - 2] ^= 0x01;
    struct Case {
        const char* what;
        Bytes stream;
        uint32_t contentSize;
        bool ok;
    };
    // The declared content size must match what the stream inflates to. Concatenated gzip members
    // are read as one stream, so "two members" passes when it declares size + 4. Bytes after the
    // last member that are not gzip fail.
    const Case cases[] = {
        {"intact", gz, size, true},
        {"flipped byte", flipped, size, false},
        {"bad crc", badCrc, size, false},
        {"bad length", badLength, size, false},
        {"no trailer", Bytes(gz.begin(), gz.end() - 8), size, false},
        {"not gzip", Text("this is not a gzip stream"), 25, false},
        {"empty stream", {}, 0, false},
        {"inflates beyond declared size", gz, size - 1, false},
        {"declared size far above", gz, 0xFFFFFFFF, false},
        {"trailing garbage", Append(gz, Text("junk")), size, false},
        {"two members", Append(gz, Gzip(Text("more"))), size + 4, true},
    };
    const Bytes headers = Append(HeaderBytes("ZTKLB/ZDOCF_PACK/L  ", 257), HeaderBytes(kChartMagic, 257));
    for (const Case& c : cases) {
        const Bytes block =
            RawBlock(kDocPackGzip, 4, static_cast<uint32_t>(c.stream.size()), c.contentSize, "IMG", c.stream);
        WriteFileBytes(file("gz.sth"), Append(headers, block));
        int error = -1;
        const auto got = Extract(file("gz.sth"), "IMG", &error);
        EXPECT_EQ(got.has_value(), c.ok) << c.what;
        EXPECT_EQ(error, kDocPackNoError) << c.what;
        if (c.ok) {
            // On success the output holds exactly the declared content size.
            EXPECT_EQ(got->size(), c.contentSize) << c.what;
        }
    }
    EXPECT_EQ(LeftoverTempFiles(), 0u);
}

TEST_F(ZDocPackTest, AbsurdNameLengthEndsTheWalk) {
    const Bytes headers = Append(HeaderBytes("ZTKLB/ZDOCF_PACK/L  ", 257), HeaderBytes(kChartMagic, 257));
    Bytes block = RawBlock(0, 1, 3, 3, "INF", Text("abc"));
    // A name length of 65535 runs far past the 6 bytes that follow the header, so the walk ends
    // without a match and without an error.
    PutLe16(&block[24], 0xFFFF);
    WriteFileBytes(file("names.sth"), Append(headers, block));
    int error = -1;
    EXPECT_FALSE(Extract(file("names.sth"), "INF", &error).has_value());
    EXPECT_EQ(error, kDocPackNoError);
}

}  // namespace

namespace {

// A package written from memory in one go; false at the first refused step.
bool WriteFromMemory(const std::string& path, const std::vector<BlockSpec>& blocks) {
    ZDocPackWriter writer;
    if (!writer.Create(path, kChartMagic, 257)) return false;
    for (const BlockSpec& b : blocks) {
        if (!writer.Add(b.name, b.content.data(), b.content.size(), b.flags, b.value)) return false;
    }
    return writer.Close();
}

}  // namespace

// The writer from memory gives the same bytes as Create and AddBlock from files, for blocks of
// every size around the copy chunk, plain and compressed, and leaves no temporary file.
TEST_F(ZDocPackTest, WriterFromMemoryWritesTheSameBytesAsBlocksFromFiles) {
    std::vector<BlockSpec> blocks;
    unsigned seed = 11;
    for (size_t size : {size_t(0), size_t(1), size_t(39999), size_t(40000), size_t(40001), size_t(80000),
                        size_t(123457)}) {
        for (uint16_t flags : {kDocPackPlain, kDocPackGzip}) {
            blocks.push_back({"B" + std::to_string(size) + "_" + std::to_string(flags), Pattern(size, seed), flags,
                              static_cast<uint16_t>(seed)});
            ++seed;
        }
    }
    // Incompressible content: the stream is longer than the content.
    Bytes noise(50000);
    uint32_t x = 7;
    // The top byte of a linear congruential generator has no repeats that deflate can use, so the
    // gzip stream comes out longer than the 50000 bytes of content.
    for (unsigned char& b : noise) b = static_cast<unsigned char>((x = x * 1664525u + 1013904223u) >> 24);
    blocks.push_back({"NOISE", noise, kDocPackGzip, 4});
    blocks.push_back({std::string(300, 'N'), Text("long name"), kDocPackPlain, 300});

    const std::string fromFiles = MakePackage(blocks, "files.sth");
    const std::string fromMemory = file("memory.sth");
    ASSERT_TRUE(WriteFromMemory(fromMemory, blocks));
    // Writing from memory has to give the same bytes as writing through source files, including
    // the stored sizes and gzip streams.
    EXPECT_EQ(ReadFileBytes(fromMemory), ReadFileBytes(fromFiles));
    EXPECT_EQ(Extract(fromMemory, "NOISE"), noise);
    // 123457 is the seventh size, so its plain and gzip blocks take seeds 23 and 24; the gzip one
    // is named with flag value 2.
    EXPECT_EQ(Extract(fromMemory, "B123457_2"), Pattern(123457, 24));
    EXPECT_EQ(LeftoverTempFiles(), 0u);
}

TEST_F(ZDocPackTest, WriterCutsOffAFailedBlockAndRefusesTheRest) {
    const std::string path = file("cut.sth");
    ZDocPackWriter writer;
    ASSERT_TRUE(writer.Create(path, kChartMagic, 257));
    const Bytes kept = Text("kept");
    ASSERT_TRUE(writer.Add("INF", kept.data(), kept.size(), kDocPackPlain, 1));
    const size_t good = ReadFileBytes(path).size();
    const Bytes big = Pattern(100000, 5);
    {
        FileSizeLimit limit(good + 50000);
        errno = 0;
        // With 50000 bytes of room, the 100000-byte block fails midway. The EFBIG from the write
        // has to survive to the caller through errno.
        EXPECT_FALSE(writer.Add("IMG", big.data(), big.size(), kDocPackPlain, 2));
        EXPECT_EQ(errno, EFBIG);
    }
    // The writer cuts the file back to where the failed block began.
    EXPECT_EQ(ReadFileBytes(path).size(), good);  // no half block
    // After a failed Add the writer refuses every further Add, and Close reports the failure too.
    EXPECT_FALSE(writer.Add("CTBL", kept.data(), kept.size(), kDocPackPlain, 3));
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(Extract(path, "INF"), Text("kept"));
    EXPECT_FALSE(Extract(path, "CTBL").has_value());

    // A package that cannot be made, or whose headers do not fit, leaves nothing.
    ZDocPackWriter nowhere;
    EXPECT_FALSE(nowhere.Create(file("no/such/folder/x.sth"), kChartMagic, 257));
    // A writer whose Create failed accepts no blocks.
    EXPECT_FALSE(nowhere.Add("INF", kept.data(), kept.size(), kDocPackPlain, 1));
    {
        FileSizeLimit limit(30);
        ZDocPackWriter tiny;
        EXPECT_FALSE(tiny.Create(file("tiny.sth"), kChartMagic, 257));
    }
    EXPECT_FALSE(std::filesystem::exists(file("tiny.sth")));
    // A name longer than the format allows is refused before anything is written.
    ZDocPackWriter named;
    ASSERT_TRUE(named.Create(file("named.sth"), kChartMagic, 257));
    // 70000 is above the 65535 the name length field allows, so the package stays at its 48 header
    // bytes.
    EXPECT_FALSE(named.Add(std::string(70000, 'N'), kept.data(), kept.size(), kDocPackPlain, 1));
    EXPECT_EQ(ReadFileBytes(file("named.sth")).size(), 48u);
}
