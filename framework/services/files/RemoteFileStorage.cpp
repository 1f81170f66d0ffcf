/*
 * Prepares the cache folder and registers each new handler under its key, in a vector that keeps
 * creation order and an index from key to position. Positions stay valid because handlers are only
 * appended.
 */
#include "framework/services/files/RemoteFileStorage.h"

#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Corvane::Services {

RemoteFileStorage::RemoteFileStorage(std::filesystem::path cacheDirectory)
    : _cacheDirectory(cacheDirectory.is_absolute() ? std::move(cacheDirectory)
                                                   : Platform::AppPaths::PersistentDataPath() / cacheDirectory) {
    if (!Platform::Files::FolderExists(_cacheDirectory)) Platform::Files::CreateFolders(_cacheDirectory);
}

RemoteFileStorage::~RemoteFileStorage() {
    // Callers may hold a handler longer than the storage lives, so each is stopped here rather
    // than left to its destructor.
    for (const auto& entry : _handlers) entry.second->Abort();
}

bool RemoteFileStorage::AcceptsAddress(const std::string& url) {
    if (FileHandler::CreateLocalFileName(url, std::nullopt)) return true;
    Platform::Debug::LogError("[RemoteFileStorage] The address has no valid file name: " + std::string(Platform::WithoutQuery(url)));
    return false;
}

void RemoteFileStorage::Register(std::string key, std::shared_ptr<FileHandler> handler, const std::string& url,
                                 const std::optional<std::string>& hash) {
    handler->Init(url, _cacheDirectory, hash);
    handler->_sharedDownloads = _sharedDownloads;
    // Taken before the append, the size is the position the new handler gets; the key is copied
    // here because the next line moves it away.
    _index.emplace(key, _handlers.size());
    _handlers.emplace_back(std::move(key), std::move(handler));
}

}  // namespace Corvane::Services
