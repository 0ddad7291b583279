#pragma once
#include <filesystem>
#include <string>

namespace furrow::testing {

// A content folder of its own for one test: files written into it, the resource root
// pointed at it for the test's life, and everything removed afterwards.
class TempContent {
public:
    TempContent();
    ~TempContent();
    void Write(const std::string& relativeFile, const std::string& text) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A fresh empty folder under the system temp folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace furrow::testing
