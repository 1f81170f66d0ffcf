#pragma once
// The backend client's registry of custom property sources, in registration order: a change of a
// source's setting asks the client to upload the user properties.

#include <memory>
#include <string>
#include <vector>

#include "framework/services/backend/ICustomPropertySource.h"
#include "platform/runtime/Dictionary.h"

namespace Corvane::Services {

class RemoteService;

class CustomPropertySourcesContainer {
public:
    explicit CustomPropertySourcesContainer(RemoteService& remoteService) : remoteService_(remoteService) {}
    ~CustomPropertySourcesContainer();
    CustomPropertySourcesContainer(const CustomPropertySourcesContainer&) = delete;
    CustomPropertySourcesContainer& operator=(const CustomPropertySourcesContainer&) = delete;

    // ArgumentException when a source with the same key is registered.
    void Add(std::shared_ptr<ICustomPropertySource> source);
    void Remove(const ICustomPropertySource& source);
    std::vector<std::shared_ptr<ICustomPropertySource>> Sources() const;
    bool TryGet(const std::string& key, std::shared_ptr<ICustomPropertySource>& source) const;

private:
    struct Entry {
        std::shared_ptr<ICustomPropertySource> source;
        Platform::EventToken changed;
    };
    void HandleCustomPropertyChanged(ICustomPropertySource& source);

    RemoteService& remoteService_;
    Platform::Dictionary<std::string, Entry> customPropertySources_;
};

}  // namespace Corvane::Services
