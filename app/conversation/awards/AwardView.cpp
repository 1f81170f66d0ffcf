/*
 * Runs the award scene as a chain of tweens and callbacks. Process loads and copies the view,
 * hands the box to the saucer and prepares one inactive item for each part; HandleDrop lowers and
 * opens the box, and FanOut spreads the items. A tap then starts the flights to the button, and
 * Hide removes the view and raises the completion event. The steps share _hierarchy, which is null
 * before Process and after Hide, so later callbacks check it first. Initialize must have run
 * before Process.
 */
#include "app/conversation/awards/AwardView.h"

#include <cmath>
#include <numbers>

#include "app/conversation/progress/CustomizationModel.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/AppTweens.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

constexpr Platform::Vector3 UfoStart{12.35f, 4.36f, -9.5f};
constexpr Platform::Vector3 UfoFinish{-12.35f, 4.36f, -9.5f};
// Where the saucer releases the box. HandleDrop moves it from here to the position it had in the
// template.
constexpr Platform::Vector3 BoxTarget{0.2f, -1.0f, -9.5f};
constexpr float BringSeconds = 3.0f;
constexpr int UfoSortingOrder = 3300;

// Changes only the alpha and reads the colour afresh at each step, so a border keeps its slot's
// tint while it fades. The reference is checked on every access because the sprite may be
// destroyed while the tween is still running.
Platform::Tween FadeSprite(Platform::SpriteRenderer& sprite, float alpha, float duration) {
    const Platform::Ref<Platform::SpriteRenderer> ref(&sprite);
    return Platform::Tweens::To<float>([ref] { return ref ? ref->color().a : 0.0f; },
                                       [ref](float a) {
                                           if (!ref) return;
                                           Platform::Color color = ref->color();
                                           color.a = a;
                                           ref->SetColor(color);
                                       },
                                       alpha, duration)
        .SetEase(AppTweens::DefaultEase);
}

}  // namespace

// ---- One part.

AwardViewItemController::AwardViewItemController(AvatarPartDescription& part, AwardViewItemHierarchy& blueprint,
                                                 const AvatarDescription* avatar, Platform::Camera* mainCamera)
    : _part(&part) {
    AwardViewItemHierarchy& copy = Kestrel::Engine::EngineUtil::Clone(blueprint, blueprint.transform().parent(), true);
    _hierarchy = &copy;
    if (Platform::SpriteRenderer* icon = copy.Icon.Get()) icon->SetSprite(part.ShopSprite());
    Platform::Color border(1, 1, 1, 1);
    bool found = false;
    if (avatar != nullptr)
        for (const AvatarPartColors& colors : avatar->PartColors)
            if (colors.Part == part.Part()) {
                // The first entry for the slot wins; later ones for the same slot are not looked
                // at.
                border = colors.BorderColor;
                found = true;
                break;
            }
    // A slot the content gave no colour: the part still flies, with a white border.
    if (!found) Platform::Debug::LogWarning("[AwardView] No border colour for the slot " + ToString(part.Part()));
    if (Platform::SpriteRenderer* borderIcon = copy.BorderIcon.Get()) borderIcon->SetColor(border);
    // The copy stays hidden inside the box until FanOut activates it.
    copy.sceneNode().SetActive(false);
    if (Corvane::Lib::Cameras::Anchor2Camera* anchor = copy.Anchor2Camera.Get()) anchor->SetAnchoredCamera(mainCamera);
}

// ---- The view.

void AwardView::Initialize() {
    _assetsManager = &PermanentServices().GetService<Corvane::UI::AssetsManager>();
    _customizationModel = &DataServices().GetService<CustomizationModel>();
    _generalDescriptionAccessor = &DataServices().GetService<GeneralDescriptionAccessor>();
    _items.clear();
    // Only reserves room. The fan and the flights work from the actual number of items.
    _items.reserve(3);
}

// Spreads the items evenly around the vertical: three items get -18, 0 and 18 degrees, two get -9
// and 9, and a single one gets 0. The subtraction is done in float, because an even count needs
// half steps.
float AwardView::FanAngle(int index, int count) {
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * FanStepDegrees;
}

// Angle 0 points straight up, hence sine for x and cosine for y. An angle of 0 gives (0, 1), and
// 18 degrees gives about (3.09, 0.51), so the outer items sit lower than the middle one.
Platform::Vector3 AwardView::FanTarget(float angleDegrees, float z) {
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    return {10.0f * std::sin(radians), 10.0f * std::cos(radians) - 9.0f, z};
}

void AwardView::Process(std::vector<AvatarPartDescription*> awardParts) {
    const GeneralDescription* general = _generalDescriptionAccessor->GetGeneralDescription();
    if (general == nullptr) {
        Platform::Debug::LogError("[AwardView] No general description: no award is shown");
        return;
    }
    const auto* blueprint = _assetsManager->LoadAsset<Platform::SceneNode>(general->AwardView.Path());
    if (blueprint == nullptr) {
        Platform::Debug::LogError("[AwardView] No award view at " + general->AwardView.Path());
        return;
    }
    Platform::SceneNode& instance = Kestrel::Engine::EngineUtil::Clone(*blueprint, static_cast<Platform::Transform*>(nullptr), false);
    _instance = &instance;
    // Registered before the component check below, so a copy without its hierarchy is still handed
    // to the service's disposables.
    AddDisposable(Platform::Ref<Platform::SceneNode>(&instance));
    AwardViewHierarchy* hierarchy = instance.GetComponent<AwardViewHierarchy>();
    if (hierarchy == nullptr) {
        Platform::Debug::LogError("[AwardView] The award view has no AwardViewHierarchy");
        return;
    }
    _hierarchy = hierarchy;
    // The button starts fully transparent. HandleTap fades it in when the parts are about to fly
    // to it.
    if (Platform::SpriteRenderer* button = hierarchy->CustomizationButtonSprite.Get()) button->SetColor(Platform::Color(1, 1, 1, 0));

    if (!_ufoController) {
        if (const auto* ufo = _assetsManager->LoadAsset<Platform::SceneNode>(general->UfoSceneNode.Path())) {
            // The saucer is a child of the view's copy, so Hide removes it along with the rest.
            Platform::SceneNode& saucer = Kestrel::Engine::EngineUtil::Clone(*ufo, &instance.transform(), false);
            if (UfoHierarchy* ufoHierarchy = saucer.GetComponent<UfoHierarchy>()) {
                _ufoController = std::make_unique<UfoController>(*ufoHierarchy);
                _ufoController->SetStartAndFinishPositions(UfoStart, UfoFinish);
                _ufoController->SetSortingOrder(UfoSortingOrder);
            }
        }
        // Reached both when the asset cannot be loaded and when its copy has no UfoHierarchy. The
        // award goes on without a saucer.
        if (!_ufoController) Platform::Debug::LogError("[AwardView] No saucer at " + general->UfoSceneNode.Path());
    }

    Platform::Transform& box = hierarchy->BoxRoot.Value();
    // Must be read before the box is moved, since both branches below take it away from its
    // resting place.
    _boxPosition = box.position();
    if (_ufoController) {
        _ufoController->DoBring(box, BoxTarget, BringSeconds, [this] { HandleDrop(); });
    } else {
        // Without the saucer the box simply falls into place.
        box.SetPosition(BoxTarget);
        // The items do not exist yet at this point. That works because HandleDrop only queues
        // FanOut on a sequence, which reaches it after Process has filled _items.
        HandleDrop();
    }

    _awardParts = std::move(awardParts);
    Platform::Camera* camera = nullptr;
    if (auto* mainCamera = PermanentServices().TryGetService<MainCamera>()) camera = mainCamera->Transform().sceneNode().GetComponent<Platform::Camera>();
    const AvatarDescription* avatar = general->AvatarDescription.Get();
    if (AwardViewItemHierarchy* itemBlueprint = hierarchy->Blueprint.Get()) {
        for (AvatarPartDescription* part : _awardParts) {
            // Null parts are skipped, so _items can be shorter than _awardParts. The fan counts
            // _items and therefore leaves no gap.
            if (part == nullptr) continue;
            _items.push_back(std::make_shared<AwardViewItemController>(*part, *itemBlueprint, avatar, camera));
            // The disposable holds the item weakly, so it does not keep it alive and does nothing
            // once OnDispose has cleared _items.
            const std::weak_ptr<AwardViewItemController> item = _items.back();
            AddDisposable([item] {
                if (const auto owned = item.lock()) owned->Dispose();
            });
        }
        // The template is hidden only after the last copy has been made; it serves as the source
        // and is not one of the awards.
        itemBlueprint->sceneNode().SetActive(false);
    }
}

void AwardView::HandleDrop() {
    AwardViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    Platform::Transform& box = hierarchy->BoxRoot.Value();
    _boxSequence.Kill();
    _boxSequence = Platform::Tweens::Sequence();
    // The box falls for 0.5 seconds and hops up 0.1 units in another 0.1. It is told to open at
    // 0.6 seconds, and the parts leave 0.2 later, at 0.8.
    _boxSequence.Append(Platform::Tweens::Move(box, _boxPosition, 0.5f).SetEase(AppTweens::DefaultEase));
    _boxSequence.Append(Platform::Tweens::Move(box, _boxPosition + Platform::Vector3(0, 0.1f, 0), 0.1f).SetEase(AppTweens::DefaultEase));
    _boxSequence.AppendCallback([this] {
        if (AwardViewHierarchy* h = _hierarchy.Get())
            if (Platform::Animator* animator = h->BoxAnimator.Get()) animator->SetTrigger("Action");
    });
    _boxSequence.AppendInterval(0.2f);
    _boxSequence.AppendCallback([this] { FanOut(); });
    AddDisposable(_boxSequence);

    // Marked now: the child may never tap.
    _customizationModel->MarkAwardParts();
    if (PointerEventProxyComponent* back = hierarchy->Back.Get())
        _tapToken = back->PointerUp.Add([this](Platform::PointerEventData&) { HandleTap(); });
}

void AwardView::FanOut() {
    AwardViewHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    // Reads where the box is now instead of using _boxPosition, because the hop has lifted it.
    const Platform::Vector3 from = hierarchy->BoxRoot.Value().position();
    const int count = static_cast<int>(_items.size());
    for (int i = 0; i < count; ++i) {
        AwardViewItemHierarchy* item = _items[static_cast<std::size_t>(i)]->Hierarchy();
        if (item == nullptr) continue;
        const float angle = FanAngle(i, count);
        const Platform::Vector3 target = FanTarget(angle, from.z);
        // One unit past the target on the line from the box. The item overshoots to this point in
        // 0.4 seconds while growing to 1.2, then settles back on the target at normal size in 0.2.
        const Platform::Vector3 beyond = target + (target - from).normalized();
        Platform::Transform& transform = item->transform();
        item->sceneNode().SetActive(true);
        // Position and scale are set before the tweens are made, so the item emerges from the box
        // at 0.3 of its size.
        transform.SetPosition(from);
        transform.SetLocalScale(Platform::Vector3(0.3f, 0.3f, 0.3f));
        Platform::TweenSequence sequence = Platform::Tweens::Sequence();
        sequence.Append(Platform::Tweens::Move(transform, beyond, 0.4f).SetEase(Platform::Ease::OutQuad));
        // The angle is negated because a positive turn about z runs counterclockwise, while
        // positive fan angles lie to the right. Each item thus leans outwards along its own ray.
        sequence.Join(Platform::Tweens::Rotate(transform, {0, 0, -angle}, 0.4f).SetEase(Platform::Ease::OutQuad));
        sequence.Join(Platform::Tweens::Scale(transform, 1.2f, 0.4f).SetEase(Platform::Ease::OutQuad));
        sequence.Append(Platform::Tweens::Scale(transform, 1.0f, 0.2f).SetEase(AppTweens::DefaultEase));
        sequence.Join(Platform::Tweens::Move(transform, target, 0.2f).SetEase(AppTweens::DefaultEase));
        _items[static_cast<std::size_t>(i)]->SetSequence(sequence);
    }
}

void AwardView::HandleTap() {
    AwardViewHierarchy* hierarchy = _hierarchy.Get();
    // A missing token means the tap has been used already, so a second one cannot start the
    // flights again.
    if (!_tapToken || hierarchy == nullptr) return;
    if (PointerEventProxyComponent* back = hierarchy->Back.Get()) back->PointerUp.Remove(*_tapToken);
    _tapToken.reset();
    if (Platform::Animator* animator = hierarchy->BoxAnimator.Get()) animator->SetTrigger("Hide");

    Platform::Transform* button = hierarchy->CustomizationButtonTransform.Get();
    // Without a button the parts still fly, towards a default vector, and the pulse and sound
    // further down are left out.
    const Platform::Vector3 destination = button != nullptr ? button->position() : Platform::Vector3();
    const int count = static_cast<int>(_items.size());
    for (int i = 0; i < count; ++i) {
        AwardViewItemHierarchy* item = _items[static_cast<std::size_t>(i)]->Hierarchy();
        if (item == nullptr) continue;
        Platform::Transform& transform = item->transform();
        Platform::TweenSequence flight = Platform::Tweens::Sequence();
        flight.AppendInterval(FlyBackDelay * static_cast<float>(i));
        // Insert takes times from the start of the sequence, so each one has to include the item's
        // delay. The third item, index 2, starts at 0.8 seconds and arrives at 1.4.
        const float start = FlyBackDelay * static_cast<float>(i);
        flight.Insert(start, Platform::Tweens::Move(transform, destination, FlyBackSeconds).SetEase(Platform::Ease::OutQuad));
        flight.Insert(start, Platform::Tweens::Rotate(transform, {0, 0, 0}, FlyBackSeconds).SetEase(Platform::Ease::OutQuad));
        flight.Insert(start, Platform::Tweens::Scale(transform, 1.3f, 0.24f).SetEase(AppTweens::DefaultEase));
        // The shrinking begins when the growing ends: 0.24 + 0.36 is the 0.6 of the whole flight.
        // Border and back vanish at that turn, while the icon stays visible until the last 0.1
        // seconds.
        flight.Insert(start + 0.24f, Platform::Tweens::Scale(transform, 0.5f, 0.36f).SetEase(AppTweens::DefaultEase));
        if (Platform::SpriteRenderer* border = item->BorderIcon.Get()) flight.Insert(start + 0.24f, FadeSprite(*border, 0, 0.1f));
        if (Platform::SpriteRenderer* back = item->Back.Get()) flight.Insert(start + 0.24f, FadeSprite(*back, 0, 0.1f));
        if (Platform::SpriteRenderer* icon = item->Icon.Get()) flight.Insert(start + FlyBackSeconds - 0.1f, FadeSprite(*icon, 0, 0.1f));
        if (button != nullptr) {
            // All flights scale the same button. Each pulse runs from 0.3 to 0.6 seconds after its
            // item's start, and the next begins at 0.7, so they do not overlap. A FlyBackDelay
            // below 0.3 would make them compete.
            flight.Insert(start + 0.3f, Platform::Tweens::Scale(*button, 0.8f, 0.15f).SetEase(AppTweens::DefaultEase));
            flight.InsertCallback(start + 0.3f, [this] {
                if (AwardViewHierarchy* h = _hierarchy.Get())
                    if (Platform::AudioSource* sound = h->AwardReceivedSound.Get())
                        if (Platform::AudioClip* clip = sound->clip()) sound->PlayOneShot(clip);
            });
            flight.Insert(start + 0.45f, Platform::Tweens::Scale(*button, 1.0f, 0.15f).SetEase(AppTweens::DefaultEase));
        }
        // SetSequence kills the item's previous sequence, so an unfinished fan movement does not
        // pull against the flight.
        _items[static_cast<std::size_t>(i)]->SetSequence(flight);
    }

    _sequence.Kill();
    _sequence = Platform::Tweens::Sequence();
    if (Platform::SpriteRenderer* sprite = hierarchy->CustomizationButtonSprite.Get()) _sequence.Insert(0, FadeSprite(*sprite, 1, 0.3f));
    // The moment the last item lands: 0.4 x 2 + 0.6 = 1.4 seconds for three items. The max keeps
    // the delay from going negative when there are none, which gives 0.6.
    const float arrived = FlyBackDelay * static_cast<float>(std::max(count - 1, 0)) + FlyBackSeconds;
    if (Platform::SpriteRenderer* sprite = hierarchy->CustomizationButtonSprite.Get()) _sequence.Insert(arrived, FadeSprite(*sprite, 0, 0.3f));
    for (const auto& back : hierarchy->BackSprites)
        if (Platform::SpriteRenderer* sprite = back.Get()) _sequence.Insert(arrived, FadeSprite(*sprite, 0, 0.3f));
    // Waits for the 0.3 second fades that start at arrival, so three items lead to Hide at 1.7
    // seconds.
    _sequence.InsertCallback(arrived + 0.3f, [this] { Hide(); });
    AddDisposable(_sequence);
}

void AwardView::Hide() {
    if (Platform::SceneNode* instance = _instance.Get()) Platform::EngineObject::Destroy(*instance);
    // Both references are cleared before the event is raised, so a handler already finds
    // Hierarchy() null.
    _instance = nullptr;
    _hierarchy = nullptr;
    AwardReceivedCompleted.Invoke();
}

void AwardView::SetRandomBoxSkin() {
    AwardViewHierarchy* hierarchy = _hierarchy.Get();
    Platform::SkeletalRenderer* skeleton = hierarchy != nullptr ? hierarchy->SkeletonRenderer.Get() : nullptr;
    const Platform::SkeletonData* data = skeleton != nullptr ? skeleton->skeletonData() : nullptr;
    // The first skin is left out of the draw, so at least two are needed. With three skins the
    // index is 1 or 2.
    if (data == nullptr || data->skins.size() < 2) return;
    const int index = Platform::Random::Range(1, static_cast<int>(data->skins.size()));
    Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Selected skin {0}", index));
    skeleton->SetInitialSkinName(data->skins[static_cast<std::size_t>(index)].name);
    skeleton->Initialize(true);
}

void AwardView::OnDispose() {
    // The handler captures this service, so it must come off a background that may still exist
    // when the service goes.
    if (_tapToken)
        if (AwardViewHierarchy* hierarchy = _hierarchy.Get())
            if (PointerEventProxyComponent* back = hierarchy->Back.Get()) back->PointerUp.Remove(*_tapToken);
    _tapToken.reset();
    // Disposing an item kills its running sequence. The items are disposed explicitly because
    // someone else may hold a shared pointer from Items(), and clearing the list alone would then
    // not stop them.
    for (const auto& item : _items) item->Dispose();
    _items.clear();
    _ufoController.reset();
}

}  // namespace Parlorama
