#pragma once
// Folders the tests work in: a fresh scratch folder per test and the build tree's output
// folder for pictures written for a human look.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A new empty folder under the temporary folder, removed when the object dies.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// build/test-output/<name>: where tests leave pictures to be looked at.
std::string OutputPath(const std::string& name);

std::vector<unsigned char> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace testsupport
