/*
 * Gives tests folders of their own on disk and deletes them when the owning object is destroyed.
 */
#include "support/temp_folders.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/content/resources.h"

namespace furrow::testing {

namespace {
std::filesystem::path UniqueTemp(const std::string& what) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart and the counter keeps folders within one
    // program apart.
    auto dir = std::filesystem::temp_directory_path() /
               ("furrow-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process with the same id would otherwise bring its old files
    // along.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TempContent::TempContent() : root_(UniqueTemp("content")) { Resources::SetRoot(root_); }

TempContent::~TempContent() {
    Resources::SetRoot({});
    std::error_code ec;
    // The error_code overload reports failure without throwing, which in a destructor would end
    // the program.
    std::filesystem::remove_all(root_, ec);
}

void TempContent::Write(const std::string& relativeFile, const std::string& text) const {
    const auto file = root_ / relativeFile;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Clear runs.
    std::ofstream(file) << text;
    Resources::Clear();
}

TempDir::TempDir() : path_(UniqueTemp("dir")) {}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace furrow::testing
