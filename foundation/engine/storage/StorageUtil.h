#pragma once

#include <filesystem>
#include <string_view>

namespace Kestrel::Storage {

struct StorageUtil {
    StorageUtil() = delete;

    // The app's persistent data folder combined with relativePath.
    static std::filesystem::path GetPathInStorage(std::string_view relativePath);
};

}  // namespace Kestrel::Storage
