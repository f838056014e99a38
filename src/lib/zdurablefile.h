#pragma once
// Durable replacement of a file. Every file the program writes over another (charts, their
// backups, the settings, pictures, the palette data file, the recovery file) is written here:
// the new content goes into a temporary file beside the target, is flushed to the disk, renamed
// over the target, and the folder is flushed so that the rename itself survives a power cut.
// Until the rename the target is untouched, and a failure at any step leaves the previous file as
// it was and no temporary file behind. A symbolic link as target is followed, so the file it
// names is replaced and the link stays.
//
// All writes, flushes and renames go through zwritefaults.h, where tests make them fail.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ZDurableFile {
public:
    explicit ZDurableFile(const std::string& target);
    // Removes the temporary file unless Commit succeeded.
    ~ZDurableFile();
    ZDurableFile(const ZDurableFile&) = delete;
    ZDurableFile& operator=(const ZDurableFile&) = delete;

    // Creates the temporary file beside the target (a new name, never an existing file).
    bool Open();
    // The temporary file: writers that open files by name (the package writer) write it there.
    const std::string& TempPath() const { return temp_; }
    // The file that Commit replaces (the target with symbolic links followed).
    const std::string& Target() const { return target_; }
    // Appends to the temporary file.
    bool Write(const void* data, size_t size);
    // Flushes the temporary file, gives it the old file's permissions, renames it over the target
    // and flushes the folder. When the folder flush fails the previous file is put back (or the
    // new one removed when there was none), since the new one may not survive a power cut.
    bool Commit();
    // Removes the temporary file (also done by the destructor).
    void Abandon();
    // errno of the first failure, 0 when none.
    int Error() const { return error_; }

private:
    bool Fail();
    std::string target_;
    std::string folder_;
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

// The whole content as the new file at path. `error` gets errno of a failure when given.
bool WriteFileDurably(const std::string& path, const void* data, size_t size, int* error = nullptr);
bool WriteFileDurably(const std::string& path, const std::vector<uint8_t>& bytes, int* error = nullptr);
// A durable copy of a file (read in chunks of 40000 bytes).
bool CopyFileDurably(const std::string& from, const std::string& to, int* error = nullptr);
