#pragma once
// A cached file loaded as its bytes.

#include <memory>
#include <string>

#include "framework/services/files/FileHandler.h"
#include "platform/runtime/Event.h"

namespace Platform {
class WebRequest;
}

namespace Corvane::Services {

class BinaryFileHandler : public FileHandler {
public:
    ~BinaryFileHandler() override;

    // The file's bytes while Ready.
    const std::string& Data() const noexcept { return _data; }

protected:
    void OnCachingCompleted() override;
    void OnBecomeUnused() override;
    void AbortLoad() override;
    virtual void FileLoadCompleted();

private:
    std::shared_ptr<Platform::WebRequest> _request;
    Platform::EventToken _requestToken;
    std::string _data;
};

}  // namespace Corvane::Services
