#pragma once
// The base of configuration assets with a warm-up routine that runs at most once.
//
//   class SoundBank : public Platform::DataAssetT<SoundBank, PrecachableConfigAsset> {
//       Platform::Routine _precache() override { ... co_yield nullptr; ... }
//   };

#include "foundation/core/tasks/IPrecachable.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

class PrecachableConfigAsset : public Platform::DataAsset, public virtual IPrecachable {
    PLATFORM_CLASS(PrecachableConfigAsset, "Kestrel", PLATFORM_BASE(Platform::DataAsset),
                   PLATFORM_INTERFACES(IPrecachable))

public:
    // The warm-up the first time, a null routine every later time.
    Platform::Routine Precache() override;

protected:
    PrecachableConfigAsset() = default;
    PrecachableConfigAsset(const PrecachableConfigAsset&) = default;

    // The warm-up steps; by default a routine that ends at once.
    virtual Platform::Routine _precache();

    bool _isPrecached = false;
};

}  // namespace Kestrel
