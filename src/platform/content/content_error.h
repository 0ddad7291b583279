#pragma once
#include <stdexcept>
#include <string>

namespace furrow {

// Bad or missing content: names the file, the JSON pointer inside it and what was expected.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string problem)
        : std::runtime_error(file + (pointer.empty() ? "" : ":" + pointer) + ": " + problem),
          file_(std::move(file)), pointer_(std::move(pointer)), problem_(std::move(problem)) {}
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string pointer_;
    std::string problem_;
};

}  // namespace furrow
