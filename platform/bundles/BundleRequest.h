#pragma once
// BundleRequest: loads a bundle by address as an asynchronous operation, done in a later frame's
// frame start with bundle() or error(). Only "file://" addresses are read (the rest of the text
// is the path, taken literally): files packed with the app or already downloaded; any other
// address fails. error() is "" on success, else the refusal ("Cannot read bundle <address>:
// <reason>", ContentBundle.h) or "Request aborted".

#include <memory>
#include <string>

#include "platform/bundles/ContentBundle.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Platform {

class BundleRequest final : public Object, public AsyncOperation {
    PLATFORM_CLASS(BundleRequest, "Platform")

    struct Key {
        explicit Key() = default;
    };

public:
    static std::shared_ptr<BundleRequest> Get(std::string url);

    BundleRequest(Key, std::string url) : url_(std::move(url)) {}

    const std::string& url() const noexcept { return url_; }
    // The loaded bundle once done (null on failure, or once it was unloaded).
    ContentBundle* bundle() const noexcept { return bundle_.Get(); }
    const std::string& error() const noexcept { return error_; }
    bool succeeded() const noexcept { return isDone() && error_.empty(); }

    // Ends an unfinished request at once with "Request aborted"; nothing is loaded.
    void Abort();

    // Carries out the request (the frame start does).
    void Run();

private:
    std::string url_;
    Ref<ContentBundle> bundle_;
    std::string error_;
};

}  // namespace Platform
