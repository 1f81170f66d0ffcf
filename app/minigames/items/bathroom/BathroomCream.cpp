/*
 * Lets the child drag a cream tool over zones of a target that follows an avatar bone, showing
 * hidden blobs until none is left. The constructor gathers the blobs, hides them and wires the
 * tool: its Fill event asks whether a point hits a zone, Action reveals blobs there and EndDrag
 * may finish the activity. _notCompletedCreamParts, the zones with blobs still hidden, is the
 * progress shared by these steps. When it runs empty the blobs start to fade, but completion waits
 * for the end of the drag.
 */
#include "app/minigames/items/bathroom/BathroomCream.h"

#include <algorithm>

#include "app/conversation/avatar/AvatarController.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/widgets/SmallComponents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"

namespace Parlorama {

using Kestrel::Engine::Localization::Localizator;

// Only a null hierarchy throws; a missing tool, target or bone is tolerated. If no zone has a
// blob, nothing is pending and the first ended drag completes the activity.
BathroomCreamActivityController::BathroomCreamActivityController(BathroomActivityBaseContext<BathroomCreamActivityHierarchy> context)
    : BathroomActivityBase(context) {
    if (context.Hierarchy == nullptr) throw Platform::ArgumentException("The cream activity needs its hierarchy");
    auto& proxy = Kestrel::Service::ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(BathroomController::LayerId);
    BathroomCreamActivityHierarchy& hierarchy = *context.Hierarchy;
    std::weak_ptr<bool> alive = _alive;

    // Follows the new value; a checked tool stays put.
    hierarchy.EnabledChanged.Add([this, alive](bool enabled) {
        if (!alive.expired() && _cream) _cream->Draggable = enabled && !_cream->Checked();
    });

    if (BathroomFillerHierarchy* cream = hierarchy.Cream.Get()) {
        _cream = std::make_unique<BathroomFillerController>(*cream, context.HintController);
        _cream->BeginDrag.Add([this, alive] {
            if (alive.expired()) return;
            // Drops the timer of an earlier take, so picking the tool up again restarts the wait
            // instead of queuing a second phrase. The wait is 2 seconds when there is no
            // description.
            KillAfterTake();
            const float delay = BathroomDescription() != nullptr ? BathroomDescription()->HintAfterTakeDelaySec : 2.0f;
            _playHintAfterTake = Platform::Tweens::DelayedCall(
                delay,
                [this, alive] {
                    if (alive.expired() || HintController() == nullptr) return;
                    if (const BathroomLevelItemDescription* item = CreamItem())
                        HintController()->Play(item->UseTid, Localizator::CurrentLanguage(), 0.0f);
                },
                true);
        });
        // The handlers answer through args, which is passed by reference: TestZones sets Used and
        // RevealBlobs sets SuccessAction.
        _cream->Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) TestZones(args);
        });
        _cream->Action.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) RevealBlobs(args);
        });
        _cream->EndDrag.Add([this, alive] {
            if (!alive.expired()) HandleEndDrag();
        });
        _cream->Draggable = hierarchy.Enabled;
    } else {
        Platform::Debug::LogWarning("[Bathroom] The cream activity has no cream tool");
    }

    BathroomCreamTargetHierarchy* target = hierarchy.Target.Get();
    if (target == nullptr) Platform::Debug::LogWarning("[Bathroom] The cream activity has no target");
    if (target != nullptr) {
        Platform::Transform* bone = Avatar() != nullptr ? Avatar()->GetBone(target->AvatarBoneName) : nullptr;
        if (bone != nullptr) {
            // The proxy's owner is the layer; the follower keeps it alive while it follows.
            std::shared_ptr<Corvane::Services::EngineEventProxy> shared(proxy.shared_from_this(), &proxy);
            _transformFollower = std::make_unique<Corvane::UI::TransformFollower>(target->transform(), *bone, std::move(shared));
            _transformFollower->StartFollow();
        } else if (Avatar() != nullptr) {
            Platform::Debug::LogWarning("[Bathroom] The avatar has no bone \"" + target->AvatarBoneName + "\" for the cream to follow");
        }

        for (const auto& zoneRef : target->Zones) {
            BathroomCreamZoneHierarchy* zone = zoneRef.Get();
            if (zone == nullptr) {
                Platform::Debug::LogWarning("[Bathroom] A cream zone is missing");
                continue;
            }
            // A zone listed twice would have its blobs pending twice, and the second round would
            // spend the fill limit on blobs already shown.
            if (std::ranges::any_of(_creamZones, [zone](const auto& z) { return z.Get() == zone; })) {
                Platform::Debug::LogWarning("[Bathroom] The cream zone " + zone->sceneNode().name() + " is listed twice");
                continue;
            }
            // Done before the blob check, so a zone without blobs still counts as a hit in
            // TestZones even though it reveals nothing.
            _creamZones.emplace_back(*zone);
            std::vector<Platform::Ref<BathroomHairComponent>> blobs;
            if (Platform::Transform* root = zone->CreamRoot.Get())
                for (BathroomHairComponent* blob : root->sceneNode().GetComponentsInChildren<BathroomHairComponent>(false)) blobs.emplace_back(*blob);
            // Nothing to reveal: full from the start, or the activity could never complete.
            if (blobs.empty()) {
                Platform::Debug::LogWarning("[Bathroom] The cream zone " + zone->sceneNode().name() + " has no blob; it counts as full");
                continue;
            }
            // The copy for fading must be taken before the move below empties blobs.
            _creamParts.insert(_creamParts.end(), blobs.begin(), blobs.end());
            _notCompletedCreamParts.emplace_back(*zone, std::move(blobs));
        }
    }
    // Hidden only after all zones have been searched, because the search skips inactive nodes:
    // hiding earlier could make a later zone miss blobs under a common root.
    for (const auto& blob : _creamParts)
        if (BathroomHairComponent* b = blob.Get()) b->sceneNode().SetActive(false);
}

// Covers a controller destroyed without Dispose. After an earlier Dispose, the _disposed flag
// makes this call do nothing.
BathroomCreamActivityController::~BathroomCreamActivityController() {
    OnDispose();
    *_alive = false;
}

// Null when the tool is absent, its hierarchy is gone or it has no item; callers then skip the
// phrase.
const BathroomLevelItemDescription* BathroomCreamActivityController::CreamItem() const {
    const BathroomFillerHierarchy* cream = _cream ? _cream->Hierarchy() : nullptr;
    return cream != nullptr ? cream->ItemDescription.Get() : nullptr;
}

void BathroomCreamActivityController::KillAfterTake() {
    if (_playHintAfterTake.IsActive()) _playHintAfterTake.Kill();
    _playHintAfterTake = nullptr;
}

// Looks at all zones, including full ones, so the tool still counts as used over a zone with
// nothing left to show. A hit also cancels the waiting phrase about how to use the tool, as the
// child is already doing it.
void BathroomCreamActivityController::TestZones(BathroomFillerController::FillArgs& args) {
    args.Used = std::ranges::any_of(_creamZones, [&args](const auto& zone) {
        const BathroomCreamZoneHierarchy* z = zone.Get();
        const Platform::Collider2D* area = z != nullptr ? z->ZoneCollider2D.Get() : nullptr;
        return area != nullptr && area->OverlapPoint(args.Position);
    });
    Platform::Debug::Log(std::string("Used = ") + (args.Used ? "True" : "False"));
    if (args.Used) KillAfterTake();
}

// The limit applies to one call and is shared by overlapping zones. With a limit of 3 and a point
// inside zones holding 2 and 4 hidden blobs, the first gives 2, the second gives 1 and keeps 3. A
// limit of 0 or less shows everything hidden in the zones hit.
void BathroomCreamActivityController::RevealBlobs(BathroomFillerController::FillArgs& args) {
    const int limit = Hierarchy()->MaxFillElements;
    int revealed = 0;
    for (auto& [zoneRef, hidden] : _notCompletedCreamParts) {
        if (limit > 0 && revealed >= limit) break;
        const BathroomCreamZoneHierarchy* zone = zoneRef.Get();
        const Platform::Collider2D* area = zone != nullptr ? zone->ZoneCollider2D.Get() : nullptr;
        if (area == nullptr || !area->OverlapPoint(args.Position)) continue;
        while (!hidden.empty() && (limit <= 0 || revealed < limit)) {
            if (BathroomHairComponent* blob = hidden.front().Get()) {
                blob->sceneNode().SetActive(true);
                // Its material exists from now on, for the fading.
                blob->Refresh();
            }
            // A blob that no longer exists is removed and counted as well, so it cannot keep its
            // zone pending for ever.
            hidden.erase(hidden.begin());
            args.SuccessAction = true;
            ++revealed;
        }
    }
    // Emptied zones are removed after the loop, since erasing inside it would invalidate the
    // iteration. The _finishSequence test keeps later calls with nothing pending from starting
    // another fade.
    std::erase_if(_notCompletedCreamParts, [](const ZoneBlobs& zone) { return zone.second.empty(); });
    if (_notCompletedCreamParts.empty() && !_finishSequence) StartFading();
}

void BathroomCreamActivityController::StartFading() {
    std::weak_ptr<bool> alive = _alive;
    _finishSequence = Platform::Tweens::Sequence();
    // One tween from 1 to 0 drives the alpha of all blobs together, whichever zone they belong to.
    _finishSequence.Append(Platform::Tweens::Value(1.0f, 0.0f, Hierarchy()->DisappearanceDuration, [this, alive](float alpha) {
        if (!alive.expired()) SetBlobsAlpha(alpha);
    }));
}

void BathroomCreamActivityController::SetBlobsAlpha(float alpha) {
    for (const auto& blob : _creamParts) {
        BathroomHairComponent* b = blob.Get();
        // Only the material the strip made: before it is built the renderer may share another.
        if (b == nullptr || b->GeneratedMesh() == nullptr) continue;
        auto* renderer = b->sceneNode().GetComponent<Platform::MeshRenderer>();
        Platform::Material* material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
        if (material == nullptr) continue;
        // Reads the current colour and changes alpha alone, so the tint is kept.
        Platform::Color color = material->color();
        color.a = alpha;
        material->SetColor(color);
    }
}

void BathroomCreamActivityController::HandleEndDrag() {
    KillAfterTake();
    // Showing the last blob in mid-drag does not complete the activity; releasing the tool does.
    // The IsCompleted test keeps later drags from raising the event again.
    if (!_notCompletedCreamParts.empty() || IsCompleted()) return;
    Complete();
    if (_cream) {
        // Set after Complete, so if a completion handler toggles the hierarchy's Enabled and makes
        // the tool draggable again, it still ends up checked and fixed.
        _cream->SetChecked(true);
        _cream->Draggable = false;
    }
}

void BathroomCreamActivityController::OnPlayHint() {
    if (!_cream) return;
    // Speaks the item's TakeTid, whereas the delayed phrase after a take uses UseTid. The
    // highlight follows even when there is no item or hint controller.
    if (const BathroomLevelItemDescription* item = CreamItem(); item != nullptr && HintController() != nullptr)
        HintController()->Play(item->TakeTid, Localizator::CurrentLanguage(), 0.0f);
    _cream->Highlight(-1);
}

void BathroomCreamActivityController::OnDispose() {
    // Runs once, whether reached through Dispose or the destructor. The timer and the fade are
    // both stopped so that neither calls back afterwards.
    if (_disposed) return;
    _disposed = true;
    if (_cream) _cream->Dispose();
    KillAfterTake();
    if (_transformFollower) _transformFollower->Dispose();
    if (_finishSequence.IsActive()) _finishSequence.Kill();
}

}  // namespace Parlorama
