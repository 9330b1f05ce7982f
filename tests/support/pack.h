#pragma once

#include <filesystem>
#include <string>

namespace engine::testing {

struct PackResult {
    int exitCode;        // -1 when the packer could not be run or did not exit
    std::string errors;  // what it wrote to standard error
};

// Runs the bundle packer on a source folder, writing the pack into `output`. Its standard
// error comes back in the result; nothing is written anywhere else.
PackResult PackAssets(const std::filesystem::path& sources, const std::filesystem::path& output);

}  // namespace engine::testing
