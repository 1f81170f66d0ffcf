#pragma once
// A folder of cached remote files with one handler per file key (the address, followed by the
// hash when one is given). Handlers are never removed; the storage's end stops their downloads,
// retries and loads.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/services/files/FileHandler.h"

namespace Corvane::Services {

// The handlers downloading each local file of one storage, so that others wait for them.
struct SharedDownloads {
    std::unordered_map<std::string, std::weak_ptr<FileHandler>> downloading;
};

class RemoteFileStorage {
public:
    // A relative folder is taken under the persistent data folder; it is created when missing.
    explicit RemoteFileStorage(std::filesystem::path cacheDirectory);
    virtual ~RemoteFileStorage();
    RemoteFileStorage(const RemoteFileStorage&) = delete;
    RemoteFileStorage& operator=(const RemoteFileStorage&) = delete;

    // The handler of the file, made on first request. Null when the key belongs to another kind,
    // and with an error line when the address has no valid file name.
    template <class T>
    std::shared_ptr<T> GetFile(const std::string& url, const std::optional<std::string>& hash = std::nullopt) {
        static_assert(std::is_base_of_v<FileHandler, T>);
        std::string key = KeyOf(url, hash);
        if (const auto it = _index.find(key); it != _index.end()) return std::dynamic_pointer_cast<T>(_handlers[it->second].second);
        if (!AcceptsAddress(url)) return nullptr;
        auto handler = std::make_shared<T>();
        Register(std::move(key), handler, url, hash);
        return handler;
    }

    // In the order they were made.
    const std::vector<std::pair<std::string, std::shared_ptr<FileHandler>>>& Handlers() const noexcept { return _handlers; }
    const std::filesystem::path& CacheDirectory() const noexcept { return _cacheDirectory; }

    static std::string KeyOf(const std::string& url, const std::optional<std::string>& hash) {
        return hash ? url + *hash : url;
    }

private:
    static bool AcceptsAddress(const std::string& url);
    void Register(std::string key, std::shared_ptr<FileHandler> handler, const std::string& url,
                  const std::optional<std::string>& hash);

    std::vector<std::pair<std::string, std::shared_ptr<FileHandler>>> _handlers;
    std::unordered_map<std::string, std::size_t> _index;
    std::filesystem::path _cacheDirectory;
    std::shared_ptr<SharedDownloads> _sharedDownloads = std::make_shared<SharedDownloads>();
};

}  // namespace Corvane::Services
