#include "platform/ui/LayoutElement.h"

#include "platform/engine/SceneNode.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Platform {

void LayoutElement::MarkDirty() {
    // Disabling on a node being deactivated still tells the group above.
    if (RectTransform* rect = AsRectTransform(transform())) {
        if (rect->sceneNode().activeInHierarchy()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
        else if (RectTransform* parent = rect->parentRect()) LayoutRebuilder::NoteChildrenChanged(*parent);
    }
}

}  // namespace Platform
