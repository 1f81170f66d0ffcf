/*
 * Hands out the installed product-analytics kit, by default a recorder that sends nothing. Each
 * call on the recorder appends one entry to calls_, with its kind, name, value and optional event
 * map, and the entries can be read back raw or as one line of text each.
 */
#include "platform/kits/ProductAnalyticsKit.h"

#include <utility>

#include "platform/kits/KitSlot.h"

namespace Platform {

namespace {

Detail::KitSlot<IProductAnalyticsKit>& Slot() {
    // Built on the first use and kept at one address, which the slot's reset hook captures.
    static Detail::KitSlot<IProductAnalyticsKit> slot([] { return std::make_shared<RecordingProductAnalyticsKit>(); });
    return slot;
}

const char* KindName(ProductAnalyticsCall::Kind kind) noexcept {
    using Kind = ProductAnalyticsCall::Kind;
    switch (kind) {
        case Kind::SetLogging: return "SetLogging";
        case Kind::Init: return "Init";
        case Kind::SetUserId: return "SetUserId";
        case Kind::SetUserProperty: return "SetUserProperty";
        case Kind::AddUserProperty: return "AddUserProperty";
        case Kind::LogEvent: return "LogEvent";
    }
    // Reached only by a number that is no enumerator. Without a default case, compilers can warn
    // when a new kind has no name here.
    return "?";
}

}  // namespace

std::shared_ptr<IProductAnalyticsKit> IProductAnalyticsKit::Current() { return Slot().Current(); }
void IProductAnalyticsKit::Install(std::shared_ptr<IProductAnalyticsKit> kit) { Slot().Install(std::move(kit)); }

// Empty parts are left out along with their space, so Init with an empty key gives just "Init".
std::string ProductAnalyticsCall::ToString() const {
    std::string text = KindName(kind);
    if (!name.empty()) text += " " + name;
    if (value.HasValue()) text += " " + value.ToString();
    // Tests for a map, not for entries: an event logged with an empty map ends in " {}", one
    // logged without a map does not.
    if (properties) {
        text += " {";
        bool first = true;
        for (const auto& [key, v] : *properties) {
            if (!first) text += ", ";
            first = false;
            text += key + "=" + v.ToString();
        }
        text += "}";
    }
    return text;
}

std::shared_ptr<RecordingProductAnalyticsKit> RecordingProductAnalyticsKit::Install() {
    auto kit = std::make_shared<RecordingProductAnalyticsKit>();
    IProductAnalyticsKit::Install(kit);
    return kit;
}

using Kind = ProductAnalyticsCall::Kind;

void RecordingProductAnalyticsKit::SetLogging(bool enabled) { calls_.push_back({Kind::SetLogging, {}, Any(enabled), {}}); }
void RecordingProductAnalyticsKit::Init(const std::string& key) { calls_.push_back({Kind::Init, key, {}, {}}); }
void RecordingProductAnalyticsKit::SetUserId(const std::string& userId) { calls_.push_back({Kind::SetUserId, userId, {}, {}}); }
void RecordingProductAnalyticsKit::SetUserProperty(const std::string& name, const std::string& value) {
    calls_.push_back({Kind::SetUserProperty, name, Any(value), {}});
}
// Stored as an int, so it stays distinguishable from the text overload though both may print
// alike.
void RecordingProductAnalyticsKit::SetUserProperty(const std::string& name, std::int32_t value) {
    calls_.push_back({Kind::SetUserProperty, name, Any(value), {}});
}
void RecordingProductAnalyticsKit::AddUserProperty(const std::string& name, std::int32_t value) {
    calls_.push_back({Kind::AddUserProperty, name, Any(value), {}});
}
void RecordingProductAnalyticsKit::LogEvent(const std::string& name) { calls_.push_back({Kind::LogEvent, name, {}, {}}); }
void RecordingProductAnalyticsKit::LogEvent(const std::string& name, const Dictionary<std::string, Any>& properties) {
    // The map is copied into the entry; the caller may change its own afterwards.
    calls_.push_back({Kind::LogEvent, name, {}, properties});
}

// Builds the texts anew from the entries at each call, in call order.
std::vector<std::string> RecordingProductAnalyticsKit::CallTexts() const {
    std::vector<std::string> texts;
    texts.reserve(calls_.size());
    for (const auto& call : calls_) texts.push_back(call.ToString());
    return texts;
}

}  // namespace Platform
