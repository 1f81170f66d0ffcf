/*
 * Reads the cached file into memory through a web request on its file address. The bytes are
 * stored before success is reported, so ready callbacks can use them, and are dropped with the
 * last user.
 */
#include "framework/services/files/BinaryFileHandler.h"

#include "platform/net/WebRequest.h"

namespace Corvane::Services {

BinaryFileHandler::~BinaryFileHandler() { AbortLoad(); }

void BinaryFileHandler::OnCachingCompleted() {
    AbortLoad();
    const std::string source = Source();
    Log(source);
    _request = Platform::WebRequest::Get(source);
    const std::weak_ptr<FileHandler> weak = weak_from_this();
    _requestToken = _request->completed.Add([weak, source](Platform::AsyncOperation&) {
        const auto self = std::static_pointer_cast<BinaryFileHandler>(weak.lock());
        // The handler may be gone, or the load given up, by the time the request completes.
        if (!self || !self->_request) return;
        const auto request = std::move(self->_request);
        self->_request.reset();
        if (request->succeeded()) {
            self->_data = request->data();
            self->FileLoadCompleted();
        } else {
            self->LogError("Error when loading file from cache '" + source + "' " + request->error());
            self->LoadFailed(request->error());
        }
    });
}

// Runs with the bytes already in place; an override must call LoadSucceeded, or this one, for the
// ready callbacks to run.
void BinaryFileHandler::FileLoadCompleted() {
    Log("File loaded");
    LoadSucceeded();
}

void BinaryFileHandler::OnBecomeUnused() {
    AbortLoad();
    _data.clear();
    // clear alone keeps the capacity; this asks for the memory back.
    _data.shrink_to_fit();
}

void BinaryFileHandler::AbortLoad() {
    if (!_request) return;
    _request->completed.Remove(_requestToken);
    _request.reset();
}

}  // namespace Corvane::Services
