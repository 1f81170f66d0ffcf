#pragma once
// One news item of the news window: collapsed it shows its date and headline; opened it shows
// the standard layout (description, icon over a background) or the big-image layout (picture,
// description and an action button, with a picture or a title). Pictures are loaded the first
// time the item opens: "embedded://" + a name takes the window's packed picture of that name,
// any other address the download-once cache. An unread item becomes read the first time it
// opens; its colours turn to the read ones 1.5 s later, over 0.5 s.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/components/ui/SliceableImage.h"
#include "foundation/core/services/DisposableBase.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/files/Sprite2ImageAssigner.h"
#include "framework/services/news/NewsData.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::Services {

class NewsProvider;

// Runs onClick on the button's clicks until owner is disposed.
void ListenToClicks(Kestrel::Disposable::DisposableBase& owner, Platform::Button& button, std::function<void()> onClick);

struct NewsItemColors {
    PLATFORM_STRUCT(NewsItemColors, "Corvane.Services", PLATFORM_FIELD(TitleBackground), PLATFORM_FIELD(TitleTriangle),
                    PLATFORM_FIELD(TitleText))
    Platform::Color TitleBackground;
    Platform::Color TitleTriangle;
    Platform::Color TitleText;
};

// A picture packed with the window, addressed from news data as "embedded://" + Name.
struct NamedImage {
    PLATFORM_STRUCT(NamedImage, "Corvane.Services", PLATFORM_FIELD(Name), PLATFORM_FIELD(Image))
    std::string Name;
    Platform::Ref<Platform::Sprite> Image;
};

class NewsItemHierarchy : public Platform::ComponentT<NewsItemHierarchy> {
    PLATFORM_CLASS(NewsItemHierarchy, "Corvane.Services", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Date),
                   PLATFORM_FIELD(Animator), PLATFORM_FIELD(TitleText), PLATFORM_FIELD(TitleBackground),
                   PLATFORM_FIELD(TitleTriangle), PLATFORM_FIELD(ItemButton), PLATFORM_FIELD(ExpandedDescription),
                   PLATFORM_FIELD(ExpandedIcon), PLATFORM_FIELD(ExpandedIconBack), PLATFORM_FIELD(ExpandedLoader),
                   PLATFORM_FIELD(UnreadColors), PLATFORM_FIELD(ReadColors), PLATFORM_FIELD(BigImageDescription),
                   PLATFORM_FIELD(BigImageIcon), PLATFORM_FIELD(BigImageActionButton), PLATFORM_FIELD(BigImageActionButtonImage),
                   PLATFORM_FIELD(BigImageLoader), PLATFORM_FIELD(EmbeddedImages), PLATFORM_FIELD(PinnedColors),
                   PLATFORM_FIELD(BigImageCustomButton), PLATFORM_FIELD(BigImageCustomButtonTitle))

public:
    NewsItemHierarchy() = default;
    NewsItemHierarchy(const NewsItemHierarchy&) = default;

    Platform::Ref<Platform::RichTextLabel> Date;
    Platform::Ref<Platform::Animator> Animator;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> TitleText;
    Platform::Ref<Kestrel::Components::SliceableImage> TitleBackground;
    Platform::Ref<Platform::Image> TitleTriangle;
    Platform::Ref<Platform::Button> ItemButton;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> ExpandedDescription;
    Platform::Ref<Platform::Image> ExpandedIcon;
    Platform::Ref<Platform::Image> ExpandedIconBack;
    Platform::Ref<Platform::SceneNode> ExpandedLoader;
    NewsItemColors UnreadColors;
    NewsItemColors ReadColors;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> BigImageDescription;
    Platform::Ref<Platform::Image> BigImageIcon;
    Platform::Ref<Platform::Button> BigImageActionButton;
    Platform::Ref<Platform::Image> BigImageActionButtonImage;
    Platform::Ref<Platform::SceneNode> BigImageLoader;
    std::vector<NamedImage> EmbeddedImages;
    NewsItemColors PinnedColors;
    Platform::Ref<Platform::Button> BigImageCustomButton;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> BigImageCustomButtonTitle;
};

class NewsItemController : public Kestrel::Disposable::DisposableBase {
    PLATFORM_CLASS(NewsItemController, "Corvane.Services")

public:
    static constexpr std::string_view EmbeddedPrefix = "embedded://";
    static constexpr std::string_view StateParameter = "State";
    static constexpr int CollapsedState = 0;
    static constexpr int StandardState = 1;
    static constexpr int BigImageState = 2;
    static constexpr float ReadColorsDelay = 1.5f;
    static constexpr float ReadColorsDuration = 0.5f;

    // The news provider of the "Data" layer must be there.
    NewsItemController(NewsItemHierarchy& hierarchy, NewsData newsData, bool showExpanded);

    Platform::Event<NewsItemController&> Expanded;
    // The action address.
    Platform::Event<const std::string&> ActionClicked;

    void Draw();
    void Expand(bool atStart);

    const NewsData& Data() const noexcept { return _newsData; }
    bool IsExpanded() const noexcept { return _expanded; }
    NewsItemHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }
    // Null once the item's node is gone.
    Platform::RectTransform* RectTransform() const;
    const std::vector<std::shared_ptr<Sprite2ImageAssigner>>& Assigners() const noexcept { return _assigners; }

protected:
    void OnDispose() override;

private:
    void OnItemClicked();
    void LoadImages();
    void LoadImage(const std::string& url, Platform::Image* image, Platform::SceneNode* loader);
    void ApplyColors(const NewsItemColors& colors);

    Platform::Ref<NewsItemHierarchy> _hierarchy;
    NewsData _newsData;
    NewsProvider* _newsProvider = nullptr;
    std::vector<std::shared_ptr<Sprite2ImageAssigner>> _assigners;
    bool _showExpanded = false;
    int _expandedState = StandardState;
    bool _expanded = false;
    Platform::TweenSequence _changeColorSequence;
    bool _imagesLoaded = false;
};

}  // namespace Corvane::Services
