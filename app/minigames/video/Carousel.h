#pragma once
// The video theater's selection strip: a horizontal, endless carousel of episode buttons. On
// release it glides to a button and centres it; each time the selection shows, it centres the
// episode the child most likely wants next by a priority score (unwatched after the last one
// watched, new, the last one watched). Below _minElementsCount buttons it neither wraps nor
// scales. The strip itself is moved during a drag by the template's scroll area, not here.

#include <vector>

#include "app/minigames/video/VideoData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventData.h"
#include "platform/input/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace Parlorama {

class VideoViewInformer;

// One episode's button.
class VideoButton final : public Platform::ComponentT<VideoButton> {
    PLATFORM_CLASS(VideoButton, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_item, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_cover, PLATFORM_PRIVATE), PLATFORM_FIELD(_playButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_comingSoon, PLATFORM_PRIVATE), PLATFORM_FIELD(_isNew, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_active, PLATFORM_PRIVATE), PLATFORM_FIELD(_border, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(OnClick, PLATFORM_ATTRIBUTES(Platform::Bindable())),
                   PLATFORM_METHOD(ShowVideo, PLATFORM_ATTRIBUTES(Platform::Bindable())))

public:
    VideoButton() = default;
    VideoButton(const VideoButton&) = default;

    void Initialization(VideoViewInformer& informer, VideoData& video, int index);
    // Hides the new mark once the episode is watched; a hidden mark never shows again.
    void UpdateButton();
    void SwitchActiveButton(bool show);
    // The carousel glides to this button.
    void OnClick();
    // Opens the episode.
    void ShowVideo();

    Platform::RectTransform& RectTransform() const;
    int Index() const noexcept { return _index; }
    VideoData* Video() const noexcept { return _video.Get(); }
    Platform::RectTransform* Item() const noexcept { return _item.Get(); }
    Platform::SceneNode* NewMark() const noexcept { return _isNew.Get(); }
    Platform::SceneNode* ComingSoonMark() const noexcept { return _comingSoon.Get(); }
    Platform::SceneNode* PlayButton() const noexcept { return _playButton.Get(); }
    bool IsHighlighted() const;

private:
    bool Watched() const;

    Platform::Ref<Platform::RectTransform> _item;
    Platform::Ref<Platform::Image> _cover;
    Platform::Ref<Platform::SceneNode> _playButton;
    Platform::Ref<Platform::SceneNode> _comingSoon;
    Platform::Ref<Platform::SceneNode> _isNew;
    Platform::Ref<Platform::SceneNode> _active;
    Platform::Ref<Platform::SceneNode> _border;
    Platform::Ref<VideoViewInformer> _informer;
    Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<VideoData> _video;
    int _index = 0;
};

class Carousel final : public Platform::ComponentT<Carousel, Platform::UiBehaviour>,
                       public virtual Platform::IBeginDragHandler,
                       public virtual Platform::IDragHandler,
                       public virtual Platform::IEndDragHandler {
    PLATFORM_CLASS(Carousel, "Parlorama", PLATFORM_BASE(Platform::UiBehaviour),
                   PLATFORM_INTERFACES(Platform::IBeginDragHandler, Platform::IDragHandler, Platform::IEndDragHandler),
                   PLATFORM_FIELD(_content, PLATFORM_PRIVATE), PLATFORM_FIELD(_spasing, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_elementWidth, PLATFORM_PRIVATE), PLATFORM_FIELD(_minElementsCount, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_unviewedPriority, PLATFORM_PRIVATE), PLATFORM_FIELD(_newPriority, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_lastShownPriority, PLATFORM_PRIVATE), PLATFORM_FIELD(_indexPriority, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_comingSoonPriority, PLATFORM_PRIVATE), PLATFORM_FIELD(_smoothTime, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_maxSpeed, PLATFORM_PRIVATE), PLATFORM_FIELD(_delta, PLATFORM_PRIVATE))

public:
    static constexpr float CentralScale = 1.1f;

    Carousel() = default;
    Carousel(const Carousel& other);

    void AddVideoButton(VideoButton& videoButton);
    // Refreshes the marks and centres the button of highest priority at once.
    void UpdateButtons(VideoViewInformer& informer, bool start);
    void MoveToVideoButton(VideoButton* videoButton);
    // ArgumentOutOfRangeException outside the list.
    void MoveToVideoButton(int index);
    void MoveToVideoButtonImmediate(VideoButton* videoButton);
    void MoveNext();
    void MovePrevious();
    void MoveNext(int currentIndex);
    void MovePrevious(int currentIndex);
    // The active button's index, else the central button's; -1 without buttons.
    int CurrentIndex() const;
    VideoButton* FindCentralVideoButton() const;
    int Priority(const VideoButton& video, const VideoViewInformer& informer, bool start) const;
    void Moving(bool drag);

    VideoButton* ActiveButton() const noexcept { return _activeButton.Get(); }
    bool IsGliding() const noexcept { return _gliding; }
    int Count() const noexcept { return _elementsCount; }
    Platform::RectTransform* Content() const noexcept { return _content.Get(); }

    void Start() override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

private:
    static Platform::Routine Glide(Platform::Ref<Carousel> self);
    bool GlideStep();
    void StopGlide();
    void MoveBegin(VideoButton* button);
    void MoveFinish(bool moving);
    float Pitch() const noexcept { return _elementWidth + _spasing; }

    Platform::Ref<Platform::RectTransform> _content;
    float _spasing = 100.0f;
    float _elementWidth = 1800.0f;
    std::vector<Platform::Ref<VideoButton>> _elements;
    int _elementsCount = 0;
    int _minElementsCount = 4;
    Platform::Ref<VideoButton> _activeButton;
    Platform::Ref<VideoButton> _targetButton;
    Platform::Vector2 _currentVelocity;
    float _dragPositionX = 0.0f;
    int _dragIndex = 0;
    float _maxDelta = 900.0f;
    float _center = 0.0f;
    float _size = 0.0f;
    Platform::Vector2 _positionStep;
    float _buttonsDirection = 1.0f;
    int _unviewedPriority = 2000;
    int _newPriority = 1000;
    int _lastShownPriority = 200;
    int _indexPriority = 100;
    int _comingSoonPriority = -100;
    float _smoothTime = 0.05f;
    float _maxSpeed = 10000.0f;
    float _delta = 1.0f;
    Platform::RoutineHandle _glide;
    bool _gliding = false;
};

}  // namespace Parlorama
