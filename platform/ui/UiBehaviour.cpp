/*
 * Finds a node's RectTransform by casting its current transform, and adds one only when that cast
 * gives null.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/engine/SceneNode.h"

namespace Platform {

RectTransform& RequireRectTransform(SceneNode& node) {
    if (RectTransform* r = AsRectTransform(node.transform())) return *r;
    return node.AddComponent<RectTransform>();
}

RectTransform& UiBehaviour::rectTransform() const { return RequireRectTransform(sceneNode()); }

}  // namespace Platform
