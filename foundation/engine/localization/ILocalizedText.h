/*
 * Declares only pure virtual calls and a virtual destructor, so a label of unknown concrete type
 * can be driven and destroyed through this interface, which keeps no state itself.
 */
#pragma once
// What code can do with a localized label, whatever label it drives.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/NameValuePair.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class ILocalizedText {
public:
    PLATFORM_INTERFACE(ILocalizedText, "Kestrel.Engine.Localization")
    virtual ~ILocalizedText() = default;

    virtual const std::string& Key() const noexcept = 0;
    virtual void SetKey(std::string key) = 0;
    virtual void OnEditorButtonClicked() = 0;
    virtual void SetParameters(std::vector<std::string> newParameters) = 0;
    virtual void SetParameter(std::string name, std::string value) = 0;
    // The element type picks the overload; a bare {} argument fits both and does not compile.
    virtual void SetParameters(std::vector<NameValuePair> nameValue) = 0;
    virtual void Hide() = 0;
};

}  // namespace Kestrel::Engine::Localization
