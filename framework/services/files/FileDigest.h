#pragma once
// MD5 of a file, read in pieces so that large files are never held whole.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Corvane::Services {

inline constexpr std::size_t FileDigestPieceSize = 128 * 1024;

// 32 lower-case hexadecimal digits; IOException when the file cannot be read.
std::string Md5OfFile(const std::filesystem::path& path);

}  // namespace Corvane::Services
