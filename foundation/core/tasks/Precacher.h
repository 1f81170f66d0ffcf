#pragma once
// Warms up what stalls the first frame it is drawn in: a material shown on a small temporary
// cube, or a fresh effect instance, in front of the main camera for a frame; and the warm-up
// routines of precachable objects run one after the other. Main thread only.

#include <type_traits>
#include <vector>

#include "foundation/core/tasks/IPrecachable.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

class Precacher : public Platform::DataAssetT<Precacher> {
    PLATFORM_CLASS(Precacher, "Kestrel", PLATFORM_BASE(Platform::DataAsset), PLATFORM_FIELD(Materials))

public:
    // Set in the editor; the foundation does not read them.
    std::vector<Platform::Ref<Platform::Material>> Materials;

    static void StartPrecache() {}
    // Shows material on the temporary cube (made when there is none) in front of the main
    // camera. Without a main camera the cube stays where it is.
    static void PrecacheThisFrame(Platform::Material* material);
    // Moves the instance in front of the main camera (nowhere without one).
    static void PrecacheThisFrame(Platform::SceneNode& instance);
    // Destroys the temporary cube and its mesh; the next warm-up makes a new one.
    static void EndPrecache();

    // Runs the warm-up of each item in order, passing its steps on as steps of this routine; an
    // item with nothing to do is passed over. Items are pointers (or handles) to IPrecachable
    // objects; a null item is an ArgumentNullException inside the routine. Abandoning the
    // routine closes the walk over the items.
    template <class T>
    static Platform::Routine Precache(Platform::Sequence<T> items) {
        for (const T& item : items) {
            if (!item) throw Platform::ArgumentNullException("item");
            IPrecachable& precachable = *item;
            Platform::Routine routine = precachable.Precache();
            if (!routine) continue;
            while (routine.MoveNext()) co_yield routine.Current();
        }
    }

private:
    static Platform::Ref<Platform::MeshRenderer>& _meshRenderer();
};

}  // namespace Kestrel
