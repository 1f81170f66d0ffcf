#pragma once
// UiEvents: delivery of one event kind to the handlers of a node.
//
//   UiEvents::Send<IPointerClickHandler>(node, data);        // the node's own handlers
//   SceneNode* taker = UiEvents::SendUpwards<IPointerDownHandler>(hit, data);
//
// A handler is a component implementing the kind's interface that is enabled on a node active in
// the hierarchy. Send calls each handler of the node in component order (those present when it
// began that are still handlers when their turn comes); an exception from one is logged and the
// rest still hear the event. SendUpwards and FindHandler take the node itself or its nearest
// ancestor that has a handler.

#include <exception>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/EventHandlers.h"

namespace Platform {

class UiEvents {
public:
    UiEvents() = delete;

    // True when the node has a handler of kind H.
    template <class H>
    static bool HasHandler(const SceneNode& node) {
        if (!node.activeInHierarchy()) return false;
        const int n = node.componentCount();
        for (int i = 0; i < n; ++i)
            if (IsHandler<H>(node.GetComponentAtIndex(i))) return true;
        return false;
    }

    // Calls the node's handlers of kind H; true when there was one. Null or destroyed: false.
    template <class H>
    static bool Send(SceneNode* node, typename H::EventData& eventData) {
        if (!IsPresent(node) || !node->activeInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        const int n = node->componentCount();
        for (int i = 0; i < n; ++i) {
            Component& c = node->GetComponentAtIndex(i);
            if (IsHandler<H>(c)) handlers.emplace_back(c);
        }
        for (const Ref<Component>& ref : handlers) {
            Component* c = ref.Get();
            if (c == nullptr || !c->isActiveAndEnabled()) continue;
            try {
                (dynamic_cast<H&>(*c).*H::Call)(eventData);
            } catch (const std::exception& error) {
                Debug::LogException(error, c);
            }
        }
        return !handlers.empty();
    }
    template <class H>
    static bool Send(const Ref<SceneNode>& node, typename H::EventData& eventData) {
        return Send<H>(node.Get(), eventData);
    }

    // The node itself or its nearest ancestor with a handler of kind H; null when none.
    template <class H>
    static SceneNode* FindHandler(SceneNode* node) {
        if (!IsPresent(node)) return nullptr;
        for (Transform* t = &node->transform(); t != nullptr; t = t->parent())
            if (HasHandler<H>(t->sceneNode())) return &t->sceneNode();
        return nullptr;
    }

    // Sends to FindHandler's node and returns it (null when there is none).
    template <class H>
    static SceneNode* SendUpwards(SceneNode* node, typename H::EventData& eventData) {
        SceneNode* target = FindHandler<H>(node);
        if (target != nullptr) Send<H>(target, eventData);
        return target;
    }

private:
    template <class H>
    static bool IsHandler(const Component& c) {
        return c.isActiveAndEnabled() && dynamic_cast<const H*>(&c) != nullptr;
    }
};

}  // namespace Platform
