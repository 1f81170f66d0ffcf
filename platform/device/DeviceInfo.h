#pragma once
// What the engine reports about the device itself. Tests and the app set it; a fresh engine (and
// Engine::Reset) reports the headless stand-in below.

#include <string>

namespace Platform {

struct DeviceDescription {
    // The operating-system description.
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string model = "Headless";
    std::string name = "Headless";
    // The engine's unique device identifier.
    std::string uniqueIdentifier = "00000000000000000000000000000000";
};

class DeviceInfo {
public:
    DeviceInfo() = delete;

    static const DeviceDescription& Current() noexcept;
    static void Set(DeviceDescription device);
    static void Reset();

    static const std::string& OperatingSystem() noexcept { return Current().operatingSystem; }
    static const std::string& Model() noexcept { return Current().model; }
    static const std::string& Name() noexcept { return Current().name; }
    static const std::string& UniqueIdentifier() noexcept { return Current().uniqueIdentifier; }
};

}  // namespace Platform
