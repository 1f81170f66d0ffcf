#pragma once
// The product-analytics kit on the device: the user's id and properties and the events it is
// handed. The app reaches the installed kit through IProductAnalyticsKit::Current(): a
// RecordingProductAnalyticsKit unless one was installed; Engine::Reset goes back to a fresh one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Any.h"
#include "platform/runtime/Dictionary.h"

namespace Platform {

class IProductAnalyticsKit {
public:
    virtual ~IProductAnalyticsKit() = default;

    virtual void SetLogging(bool enabled) = 0;
    // key: the vendor key.
    virtual void Init(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserProperty(const std::string& name, std::int32_t value) = 0;
    virtual void AddUserProperty(const std::string& name, std::int32_t value) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const Dictionary<std::string, Any>& properties) = 0;

    static std::shared_ptr<IProductAnalyticsKit> Current();
    // Null: a fresh recording kit again.
    static void Install(std::shared_ptr<IProductAnalyticsKit> kit);
};

struct ProductAnalyticsCall {
    enum class Kind { SetLogging, Init, SetUserId, SetUserProperty, AddUserProperty, LogEvent };

    Kind kind;
    // The key, user id, property name or event name; empty for SetLogging.
    std::string name;
    // The flag of SetLogging, the value of a property call (a text or an int); else empty.
    Any value;
    // A copy of the event's map, when it was logged with one.
    std::optional<Dictionary<std::string, Any>> properties;

    // "SetUserId A42", "AddUserProperty SessionNumber 1", "LogEvent Install",
    // "LogEvent LoadingFinished {ElapsedSeconds=12}".
    std::string ToString() const;
};

// The headless kit: every call, in order.
class RecordingProductAnalyticsKit : public IProductAnalyticsKit {
public:
    // A fresh recorder installed as the current kit.
    static std::shared_ptr<RecordingProductAnalyticsKit> Install();

    void SetLogging(bool enabled) override;
    void Init(const std::string& key) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserProperty(const std::string& name, std::int32_t value) override;
    void AddUserProperty(const std::string& name, std::int32_t value) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Dictionary<std::string, Any>& properties) override;

    const std::vector<ProductAnalyticsCall>& calls() const noexcept { return calls_; }
    // The calls' ToString texts.
    std::vector<std::string> CallTexts() const;
    void Clear() noexcept { calls_.clear(); }

private:
    std::vector<ProductAnalyticsCall> calls_;
};

}  // namespace Platform
