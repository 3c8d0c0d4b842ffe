#pragma once
// A bundled data file that cannot be used: it does not parse, lacks something it must have, or names
// something that does not exist. The message names the file and the fault; start-up stops on it.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(file), what_(what) {}
    const std::string& File() const { return file_; }
    const std::string& Fault() const { return what_; }

private:
    std::string file_;
    std::string what_;
};

}  // namespace engine
