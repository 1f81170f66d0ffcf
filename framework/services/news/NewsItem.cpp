/*
 * Drives one news entry through its life: the constructor hooks up the item's click, Draw fills
 * the texts and colours and picks the layout, and Expand and OnItemClicked open and close it
 * through the animator's integer state. Draw has to come before Expand, because Expand and
 * LoadImages both act on the _expandedState that Draw chooses. Read marks live in the news
 * provider, so colours depend on its answer at the moment of the call. Listeners, picture
 * assigners and the colour tween hang on the controller and end when it is disposed.
 */
#include "framework/services/news/NewsItem.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/news/NewsProvider.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/DateTimeFormat.h"

namespace Corvane::Services {

namespace {

// Both overloads accept a missing target and do nothing, so optional parts of the layout need no
// check at the call.
void SetActive(Platform::SceneNode* node, bool active) {
    if (node != nullptr) node->SetActive(active);
}

template <class T>
void SetActive(const Platform::Ref<T>& component, bool active) {
    if (T* live = component.Get()) live->sceneNode().SetActive(active);
}

}  // namespace

void ListenToClicks(Kestrel::Disposable::DisposableBase& owner, Platform::Button& button, std::function<void()> onClick) {
    const Platform::EventToken token = button.onClick.AddListener(std::move(onClick));
    Platform::Ref<Platform::Button> ref(&button);
    // Holds a Ref and not the raw button, so disposing the owner after the button is gone skips
    // the removal. While the button lives, the removal matters: the callbacks passed in this code
    // capture the controller's this.
    owner.AddDisposable([ref, token] {
        if (Platform::Button* live = ref.Get()) live->onClick.RemoveListener(token);
    });
}

NewsItemController::NewsItemController(NewsItemHierarchy& hierarchy, NewsData newsData, bool showExpanded)
    : _hierarchy(&hierarchy),
      _newsData(std::move(newsData)),
      _newsProvider(&Kestrel::Service::ServiceContainer::DataServices().GetService<NewsProvider>()),
      _showExpanded(showExpanded) {
    if (Platform::Button* button = hierarchy.ItemButton.Get()) ListenToClicks(*this, *button, [this] { OnItemClicked(); });
}

Platform::RectTransform* NewsItemController::RectTransform() const {
    NewsItemHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? hierarchy->sceneNode().GetComponent<Platform::RectTransform>() : nullptr;
}

// Each part is optional and coloured on its own. The title's colour is set on the RichTextLabel of
// the same node, since TitleText refers to the localized label.
void NewsItemController::ApplyColors(const NewsItemColors& colors) {
    NewsItemHierarchy& hierarchy = _hierarchy.Value();
    if (auto* title = hierarchy.TitleText.Get())
        if (auto* label = title->sceneNode().GetComponent<Platform::RichTextLabel>()) label->SetColor(colors.TitleText);
    if (auto* background = hierarchy.TitleBackground.Get()) background->SetColor(colors.TitleBackground);
    if (auto* triangle = hierarchy.TitleTriangle.Get()) triangle->SetColor(colors.TitleTriangle);
}

void NewsItemController::Draw() {
    NewsItemHierarchy& hierarchy = _hierarchy.Value();
    if (auto* date = hierarchy.Date.Get()) {
        const auto day = _newsData.Date();
        // An item without a date clears the label, so no earlier text stays in it.
        date->SetTextValue(day ? Platform::FormatDateTime(*day, Platform::Culture::Current().ShortDatePattern()) : std::string());
    }
    if (auto* title = hierarchy.TitleText.Get()) {
        title->SetKey(_newsData.ShortDescriptionTid);
        title->UpdateText(true);
    }
    // Pinned wins over the read mark: a pinned item is drawn in PinnedColors whether it was read
    // or not.
    if (_newsData.Pinned) ApplyColors(hierarchy.PinnedColors);
    else ApplyColors(_newsProvider->IsNotRead(_newsData.Id) ? hierarchy.UnreadColors : hierarchy.ReadColors);

    // Any type other than StandardType takes the big-image layout. The state stored here later
    // selects the pictures to load, the animator state and the opening animation.
    if (_newsData.Type == NewsData::StandardType) {
        if (auto* description = hierarchy.ExpandedDescription.Get()) description->SetKey(_newsData.DescriptionTid);
        _expandedState = StandardState;
    } else {
        if (auto* description = hierarchy.BigImageDescription.Get()) description->SetKey(_newsData.DescriptionTid);
        _expandedState = BigImageState;
        const bool hasAction = !_newsData.ActionUrl.empty();
        const bool titled = !_newsData.ButtonTid.empty();
        // At most one of the two buttons shows. With an action address and an empty ButtonTid it
        // is the picture button; with both filled it is the titled one; without an address both
        // are hidden, even if ButtonTid is filled.
        SetActive(hierarchy.BigImageActionButton, hasAction && !titled);
        SetActive(hierarchy.BigImageCustomButton, hasAction && titled);
        if (hasAction) {
            Platform::Button* shown = titled ? hierarchy.BigImageCustomButton.Get() : hierarchy.BigImageActionButton.Get();
            if (titled)
                if (auto* buttonTitle = hierarchy.BigImageCustomButtonTitle.Get()) buttonTitle->SetKey(_newsData.ButtonTid);
            if (shown != nullptr) ListenToClicks(*this, *shown, [this] { ActionClicked.Invoke(_newsData.ActionUrl); });
        }
    }
    // Kept last, as Expand needs the _expandedState set above and fades from the colours just
    // applied.
    if (_showExpanded) Expand(true);
}

// With atStart the item appears already open and Expanded is not raised; a click passes false,
// which raises it.
void NewsItemController::Expand(bool atStart) {
    LoadImages();
    NewsItemHierarchy& hierarchy = _hierarchy.Value();
    Platform::Animator* animator = hierarchy.Animator.Get();
    if (animator != nullptr) animator->SetInt(StateParameter, _expandedState);
    // Asked before MarkRead below, so the fade is built only on the opening that turns the item
    // from unread to read.
    if (_newsProvider->IsNotRead(_newsData.Id)) {
        const NewsItemColors target = hierarchy.ReadColors;
        // Stops a fade still running from before, so two sequences never drive the same colours.
        _changeColorSequence.Kill();
        _changeColorSequence = Platform::Tweens::Sequence();
        // The three tweens are inserted at the same position and run side by side: they start at
        // 1.5 s and end at 1.5 + 0.5 = 2 s.
        _changeColorSequence.AppendInterval(ReadColorsDelay);
        if (auto* title = hierarchy.TitleText.Get())
            if (auto* label = title->sceneNode().GetComponent<Platform::RichTextLabel>())
                _changeColorSequence.Insert(ReadColorsDelay, Platform::Tweens::ColorTo(*label, target.TitleText, ReadColorsDuration));
        if (auto* background = hierarchy.TitleBackground.Get())
            _changeColorSequence.Insert(ReadColorsDelay, Platform::Tweens::ColorTo(*background, target.TitleBackground, ReadColorsDuration));
        if (auto* triangle = hierarchy.TitleTriangle.Get())
            _changeColorSequence.Insert(ReadColorsDelay, Platform::Tweens::ColorTo(*triangle, target.TitleTriangle, ReadColorsDuration));
        _newsProvider->MarkRead(_newsData.Id);
    }
    if (atStart) {
        if (animator != nullptr) {
            // Plays the end states by name on their own layers, hiding the collapsed panel and
            // showing the one that fits the layout.
            animator->Play("CollapsedPanel.NewsItem_CollapsedPanel_Hide");
            animator->Play(_expandedState == StandardState ? "StandardPanel.NewsItem_StandardPanel_Show"
                                                           : "BigImagePanel.NewsItem_BigImagePanel_Show");
        }
    } else {
        Expanded.Invoke(*this);
    }
    _expanded = true;
}

// Toggles the item. Closing only changes the animator state and the flag; the pictures stay loaded
// and the read mark stays set.
void NewsItemController::OnItemClicked() {
    if (!_expanded) {
        Expand(false);
        return;
    }
    if (NewsItemHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::Animator* animator = hierarchy->Animator.Get()) animator->SetInt(StateParameter, CollapsedState);
    _expanded = false;
}

void NewsItemController::LoadImages() {
    if (_imagesLoaded) return;
    // Set before loading, so reopening the item never requests its pictures again, including those
    // that failed.
    _imagesLoaded = true;
    NewsItemHierarchy& hierarchy = _hierarchy.Value();
    if (_expandedState == StandardState) {
        LoadImage(_newsData.IconUrl, hierarchy.ExpandedIcon.Get(), hierarchy.ExpandedLoader.Get());
        LoadImage(_newsData.BackgroundUrl, hierarchy.ExpandedIconBack.Get(), nullptr);
        return;
    }
    LoadImage(_newsData.IconUrl, hierarchy.BigImageIcon.Get(), hierarchy.BigImageLoader.Get());
    // Same condition as the one under which Draw shows the picture button; otherwise its picture
    // would be fetched for a hidden button.
    if (!_newsData.ActionUrl.empty() && _newsData.ButtonTid.empty())
        LoadImage(_newsData.ActionButtonIconUrl, hierarchy.BigImageActionButtonImage.Get(), nullptr);
}

void NewsItemController::LoadImage(const std::string& url, Platform::Image* image, Platform::SceneNode* loader) {
    if (image == nullptr) return;
    if (url.empty()) {
        image->SetEnabled(false);
        return;
    }
    if (url.starts_with(EmbeddedPrefix)) {
        const std::string_view name = std::string_view(url).substr(EmbeddedPrefix.size());
        SetActive(loader, false);
        for (const NamedImage& entry : _hierarchy.Value().EmbeddedImages) {
            if (entry.Name != name) continue;
            image->SetSprite(entry.Image.Get());
            return;
        }
        // No packed picture of that name: nothing to show.
        image->SetEnabled(false);
        Platform::Debug::LogWarning("[News] No embedded image " + std::string(name) + " for the news " + _newsData.Id);
        return;
    }
    // Hidden until its sprite arrives, so the picture's old content does not show while the loader
    // turns.
    image->SetEnabled(false);
    SetActive(loader, true);
    auto assigner = _newsProvider->CreateSprite2ImageAssigner(url, Platform::Ref<Platform::Image>(image));
    if (!assigner) return;
    Platform::Ref<Platform::SceneNode> loaderRef(loader);
    // May run long after this call, so the picture and the loader are both reached through
    // references that are checked again here.
    assigner->SpriteAssigned.Add([loaderRef](Sprite2ImageAssigner& done) {
        if (Platform::Image* shown = done.Image().Get()) shown->SetEnabled(true);
        if (Platform::SceneNode* indicator = loaderRef.Get()) indicator->SetActive(false);
    });
    // Stored before Start, so that OnDispose can reach the assigner from the moment it begins to
    // work.
    _assigners.push_back(assigner);
    assigner->Start();
}

void NewsItemController::OnDispose() {
    // Ends pending picture work and the colour fade, so neither goes on for an item that was given
    // up.
    for (const auto& assigner : _assigners) assigner->Dispose();
    _assigners.clear();
    _changeColorSequence.Kill();
}

}  // namespace Corvane::Services
