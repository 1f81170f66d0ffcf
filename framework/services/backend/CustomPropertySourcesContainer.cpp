#include "framework/services/backend/CustomPropertySourcesContainer.h"

#include <utility>

#include "framework/services/backend/RemoteService.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Services {

CustomPropertySourcesContainer::~CustomPropertySourcesContainer() {
    for (auto& entry : customPropertySources_.Values()) entry.source->ValueChanged.Remove(entry.changed);
}

void CustomPropertySourcesContainer::Add(std::shared_ptr<ICustomPropertySource> source) {
    Platform::ThrowIfNull(source, "source");
    const std::string key = source->PropertyKey();
    if (customPropertySources_.ContainsKey(key))
        throw Platform::ArgumentException("A custom property source with the key '" + key + "' is already registered");
    const Platform::EventToken changed = source->ValueChanged.Add([this](ICustomPropertySource& s) { HandleCustomPropertyChanged(s); });
    customPropertySources_.Add(key, Entry{std::move(source), changed});
}

void CustomPropertySourcesContainer::Remove(const ICustomPropertySource& source) {
    Entry* entry = customPropertySources_.TryGet(source.PropertyKey());
    if (entry == nullptr || entry->source.get() != &source) return;
    entry->source->ValueChanged.Remove(entry->changed);
    customPropertySources_.Remove(source.PropertyKey());
}

std::vector<std::shared_ptr<ICustomPropertySource>> CustomPropertySourcesContainer::Sources() const {
    std::vector<std::shared_ptr<ICustomPropertySource>> sources;
    sources.reserve(customPropertySources_.Count());
    for (const auto& entry : customPropertySources_.Values()) sources.push_back(entry.source);
    return sources;
}

bool CustomPropertySourcesContainer::TryGet(const std::string& key, std::shared_ptr<ICustomPropertySource>& source) const {
    const Entry* entry = customPropertySources_.TryGet(key);
    if (entry == nullptr) return false;
    source = entry->source;
    return true;
}

void CustomPropertySourcesContainer::HandleCustomPropertyChanged(ICustomPropertySource& source) {
    remoteService_.SendCustomProperty(source.PropertyKey(), source.PropertyValue());
}

}  // namespace Corvane::Services
