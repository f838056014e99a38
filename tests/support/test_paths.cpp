/*
 * Gives each test its own scratch folder, gives tests the build tree's output folder, and reads or
 * writes whole files as bytes. Scratch folder names join the process id with a counter shared by
 * every ScratchDir in the process, so two objects alive at once never share a folder.
 */
#include "test_paths.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace testsupport {

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("crossloom-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A folder left under the same name by an earlier process with the same id is removed first,
    // so every scratch folder starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The error_code form keeps the destructor from throwing when the folder cannot be removed.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string OutputPath(const std::string& name) {
    std::filesystem::path dir(CROSSLOOM_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
