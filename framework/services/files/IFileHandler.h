#pragma once
// A remote file cached once on the device and loaded into its product while it has users.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::Services {

class IFileHandler;

// Receives the handler once it is Ready.
using FileReadyCallback = std::function<void(IFileHandler&)>;

// Names one waiting ready callback, for Unsubscribe.
struct FileReadyToken {
    std::uint64_t Id = 0;
    explicit operator bool() const noexcept { return Id != 0; }
    friend bool operator==(FileReadyToken, FileReadyToken) = default;
};

class IFileHandler : public virtual Platform::IDisposable {
public:
    virtual float CachingProgress() const = 0;
    virtual Platform::EventToken AddCachingProgressChanged(std::function<void(IFileHandler&, float)> handler) = 0;
    virtual bool RemoveCachingProgressChanged(Platform::EventToken token) = 0;
    virtual Platform::EventToken AddCached(std::function<void(IFileHandler&)> handler) = 0;
    virtual bool RemoveCached(Platform::EventToken token) = 0;
    virtual Platform::EventToken AddNetworkErrorOccured(std::function<void(IFileHandler&, const std::string&)> handler) = 0;
    virtual bool RemoveNetworkErrorOccured(Platform::EventToken token) = 0;
    virtual bool IsNotStarted() const = 0;
    virtual bool IsCached() const = 0;
    virtual bool IsReady() const = 0;
    // Counts one user; ready (may be empty) runs once the handler is Ready, perhaps before the
    // call returns.
    virtual FileReadyToken Start(FileReadyCallback ready) = 0;
    virtual void Cache() = 0;
    virtual void CancelCache() = 0;
    virtual void Check() = 0;
    virtual void MarkUnused() = 0;
};

}  // namespace Corvane::Services
