#pragma once
// Editor-facing records of the app's configuration: references to asset bundles, the assets of
// illustrated stories (pages that go on, or fork two ways), and two editor tools: a bone re-binder
// for skinned meshes and a background-image converter, which has no operation in the app.

#include <string>
#include <vector>

#include "framework/ui/audio/AudioService.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

struct AssetBundleReference {
    PLATFORM_STRUCT(AssetBundleReference, "Parlorama", PLATFORM_FIELD(Name), PLATFORM_FIELD(Config))

    std::string Name;
    Platform::Ref<Platform::DataAsset> Config;
};

// The bundle and its language variants. Records carry no base here, so the two members of the
// plain reference are repeated.
struct AssetBundleLocalizedReference {
    PLATFORM_STRUCT(AssetBundleLocalizedReference, "Parlorama", PLATFORM_FIELD(Name), PLATFORM_FIELD(Config),
                    PLATFORM_FIELD(Localizations))

    std::string Name;
    Platform::Ref<Platform::DataAsset> Config;
    std::vector<AssetBundleReference> Localizations;

    AssetBundleReference AsReference() const { return {Name, Config}; }
};

enum class PageType : std::int32_t { Normal = 0, Fork = 1 };
PLATFORM_ENUM(PageType, "Parlorama", Normal, Fork)

class StoryPageConfigBase : public Platform::DataAsset {
    PLATFORM_CLASS(StoryPageConfigBase, "Parlorama", PLATFORM_ABSTRACT, PLATFORM_FIELD(Background), PLATFORM_FIELD(BackgroundSound),
                   PLATFORM_FIELD(SoundId))

public:
    Platform::Ref<Platform::SceneNode> Background;
    Corvane::UI::AudioService::Sound BackgroundSound;
    std::string SoundId;

    virtual Parlorama::PageType PageType() const = 0;
    virtual bool RememberForkChoose() const = 0;
    bool IsFork() const { return PageType() == Parlorama::PageType::Fork; }

protected:
    StoryPageConfigBase() = default;
    StoryPageConfigBase(const StoryPageConfigBase&) = default;
};

class StoryPageConfig : public Platform::DataAssetT<StoryPageConfig, StoryPageConfigBase> {
    PLATFORM_CLASS(StoryPageConfig, "Parlorama", PLATFORM_FIELD(NextPage))

public:
    StoryPageConfig() = default;
    StoryPageConfig(const StoryPageConfig&) = default;

    Platform::Ref<StoryPageConfigBase> NextPage;

    Parlorama::PageType PageType() const override { return Parlorama::PageType::Normal; }
    bool RememberForkChoose() const override { return false; }
};

class StoryPageConfigFork : public Platform::DataAssetT<StoryPageConfigFork, StoryPageConfigBase> {
    PLATFORM_CLASS(StoryPageConfigFork, "Parlorama", PLATFORM_FIELD(Foreground), PLATFORM_FIELD(LeftPage), PLATFORM_FIELD(LeftSoundId),
                   PLATFORM_FIELD(LeftSoundFinalId), PLATFORM_FIELD(RightPage), PLATFORM_FIELD(RightSoundId),
                   PLATFORM_FIELD(RightSoundFinalId), PLATFORM_FIELD(RememberChoose))

public:
    StoryPageConfigFork() = default;
    StoryPageConfigFork(const StoryPageConfigFork&) = default;

    Platform::Ref<Platform::SceneNode> Foreground;
    Platform::Ref<StoryPageConfigBase> LeftPage;
    std::string LeftSoundId;
    std::string LeftSoundFinalId;
    Platform::Ref<StoryPageConfigBase> RightPage;
    std::string RightSoundId;
    std::string RightSoundFinalId;
    bool RememberChoose = false;

    Parlorama::PageType PageType() const override { return Parlorama::PageType::Fork; }
    bool RememberForkChoose() const override { return RememberChoose; }
};

class StoryConfig : public Platform::DataAssetT<StoryConfig> {
    PLATFORM_CLASS(StoryConfig, "Parlorama", PLATFORM_FIELD(NameTid), PLATFORM_FIELD(FirstPage), PLATFORM_FIELD(BackgroundSound))

public:
    StoryConfig() = default;
    StoryConfig(const StoryConfig&) = default;

    std::string NameTid;
    Platform::Ref<StoryPageConfigBase> FirstPage;
    Corvane::UI::AudioService::Sound BackgroundSound;
};

// Editor tool: remembers the bone names of a skinned mesh and binds them again, by name, to the
// transforms under its root bone (after the skeleton was rebuilt).
class BoneUpdater : public Platform::ComponentT<BoneUpdater> {
    PLATFORM_CLASS(BoneUpdater, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Current), PLATFORM_FIELD(Target),
                   PLATFORM_FIELD(RootBoneName), PLATFORM_FIELD(BoneNames), PLATFORM_FIELD(SaveBonesButton),
                   PLATFORM_FIELD(RestoreBonesButton))

public:
    BoneUpdater() = default;
    BoneUpdater(const BoneUpdater&) = default;

    Platform::Ref<Platform::SkinnedMeshRenderer> Current;
    // Not used by the operations.
    Platform::Ref<Platform::SkinnedMeshRenderer> Target;
    std::string RootBoneName;
    std::vector<std::string> BoneNames;
    // Shown by the editor as the buttons "SaveBones" and "RestoreBones".
    bool SaveBonesButton = false;
    bool RestoreBonesButton = false;

    // MissingReferenceException without Current.
    void SaveBones();
    void RestoreBones();
};

// Editor tool; nothing in the app.
class BackgroundConvertor : public Platform::DataAssetT<BackgroundConvertor> {
    PLATFORM_CLASS(BackgroundConvertor, "Parlorama", PLATFORM_FIELD(Source), PLATFORM_FIELD(ConvertImage))

public:
    BackgroundConvertor() = default;
    BackgroundConvertor(const BackgroundConvertor&) = default;

    Platform::Ref<Platform::Texture2D> Source;
    // Shown by the editor as the button "Convert".
    bool ConvertImage = false;
};

}  // namespace Parlorama
