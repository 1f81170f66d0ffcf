/*
 * Lays episode buttons in a row inside a strip, moves the strip so that the chosen button sits in
 * the middle, and shifts buttons by whole row lengths so the row seems endless. Initialization
 * fills a button and AddVideoButton gives it its place. UpdateButtons jumps to the best-scored
 * button, while MoveNext, MovePrevious and the end of a drag start a glide; both ways begin with
 * MoveBegin and finish in MoveFinish. A button is centred when its own x plus the strip's x is 0,
 * and the layout code rests on that sum.
 */
#include "app/minigames/video/Carousel.h"

#include <cmath>
#include <string>

#include "app/minigames/video/IVideoGameController.h"
#include "app/minigames/video/VideoScreens.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

// ---- button --------------------------------------------------------------------------------

void VideoButton::Initialization(VideoViewInformer& informer, VideoData& video, int index) {
    // Both references are set first because Watched(), called below for the new mark, reads them.
    _video = &video;
    _informer = &informer;
    if (auto* cover = _cover.Get()) cover->SetSprite(video.Cover());
    if (auto* play = _playButton.Get()) play->SetActive(!video.ComingSoon);
    if (auto* soon = _comingSoon.Get()) soon->SetActive(video.ComingSoon);
    if (auto* mark = _isNew.Get()) mark->SetActive(video.IsNew && !Watched());
    _index = index;
    sceneNode().SetName("VideoButton#" + std::to_string(index));
    _rectTransform = &Platform::RequireRectTransform(sceneNode());
}

bool VideoButton::Watched() const {
    const VideoViewInformer* informer = _informer.Get();
    const VideoData* video = _video.Get();
    const IVideoGameController* game = informer != nullptr ? informer->GameController() : nullptr;
    return game != nullptr && video != nullptr && game->VideoIsShown(video->Id());
}

void VideoButton::UpdateButton() {
    Platform::SceneNode* mark = _isNew.Get();
    if (mark == nullptr || !mark->activeSelf()) return;
    const VideoData* video = _video.Get();
    mark->SetActive(video != nullptr && video->IsNew && !Watched());
}

void VideoButton::SwitchActiveButton(bool show) {
    if (auto* active = _active.Get()) active->SetActive(show);
    if (auto* border = _border.Get()) border->SetActive(show);
}

// The highlight has no flag of its own: without an _active node this reports false even after
// SwitchActiveButton(true).
bool VideoButton::IsHighlighted() const {
    const Platform::SceneNode* active = _active.Get();
    return active != nullptr && active->activeSelf();
}

void VideoButton::OnClick() {
    if (VideoViewInformer* informer = _informer.Get()) informer->MoveToVideoButton(*this);
}

void VideoButton::ShowVideo() {
    VideoViewInformer* informer = _informer.Get();
    VideoData* video = _video.Get();
    if (informer != nullptr && video != nullptr) informer->ShowVideo(*video);
}

Platform::RectTransform& VideoButton::RectTransform() const {
    if (Platform::RectTransform* rect = _rectTransform.Get()) return *rect;
    return Platform::RequireRectTransform(sceneNode());
}

// ---- carousel ------------------------------------------------------------------------------

Carousel::Carousel(const Carousel& other)
    : ComponentT(other),
      _content(other._content),
      _spasing(other._spasing),
      _elementWidth(other._elementWidth),
      _minElementsCount(other._minElementsCount),
      _unviewedPriority(other._unviewedPriority),
      _newPriority(other._newPriority),
      _lastShownPriority(other._lastShownPriority),
      _indexPriority(other._indexPriority),
      _comingSoonPriority(other._comingSoonPriority),
      _smoothTime(other._smoothTime),
      _maxSpeed(other._maxSpeed),
      _delta(other._delta) {}

void Carousel::Start() { _maxDelta = _elementWidth * 0.5f; }

void Carousel::AddVideoButton(VideoButton& videoButton) {
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    _buttonsDirection = language && language->IsRightToLeft ? -1.0f : 1.0f;
    // _positionStep.x is still the length of the row without this button, so the first one goes to
    // 0 and the next to 1900 with the default sizes (1800 + 100). A right-to-left language mirrors
    // the places to 0, -1900 and so on; the step itself stays positive.
    videoButton.RectTransform().SetAnchoredPosition(_positionStep * _buttonsDirection);
    _elements.emplace_back(&videoButton);
    // Taken before the step grows: _size is the distance from the first to the last button. After
    // five default buttons _size is 7600, _center 3800 and the loop length _positionStep.x 9500.
    _center = _positionStep.x * 0.5f;
    _size = _positionStep.x;
    _positionStep += Platform::Vector2(Pitch(), 0.0f);
    ++_elementsCount;
}

// The highest score is centred by UpdateButtons. With the default weights and index 3 last shown,
// an unwatched button 4 that is not new gets 2000 + 396 + 96 = 2492, button 5 gets 2490, and an
// unwatched button 1 gets 2099. Subtracting the index favours the earlier button among otherwise
// equal ones.
int Carousel::Priority(const VideoButton& button, const VideoViewInformer& informer, bool start) const {
    const VideoData* video = button.Video();
    const int i = button.Index();
    if (video == nullptr) return _comingSoonPriority + _indexPriority - i;
    if (video->ComingSoon) return _comingSoonPriority + _indexPriority - i;
    const IVideoGameController* game = informer.GameController();
    const int last = game != nullptr ? game->LastShownVideoIndex() : -1;
    int p = game != nullptr && game->VideoIsShown(video->Id()) ? 0 : _unviewedPriority;
    if (video->IsNew) p += _newPriority;
    // With start set, the last shown button gets no bonus: watched, not new and at index 3, it
    // scores 97 instead of 297.
    if (i == last && !start)
        p += _lastShownPriority;
    else if (i > last)
        p += 2 * _lastShownPriority - i;
    return p + _indexPriority - i;
}

void Carousel::UpdateButtons(VideoViewInformer& informer, bool start) {
    for (const auto& element : _elements)
        if (VideoButton* button = element.Get()) button->UpdateButton();
    VideoButton* best = nullptr;
    int bestPriority = 0;
    for (const auto& element : _elements) {
        VideoButton* button = element.Get();
        if (button == nullptr) continue;
        const int priority = Priority(*button, informer, start);
        // The null test is needed because scores can be 0 or less, as for a row of coming-soon
        // buttons. A tie stays with the earlier button.
        if (best == nullptr || priority > bestPriority) {
            best = button;
            bestPriority = priority;
        }
    }
    if (best != nullptr) MoveToVideoButtonImmediate(best);
}

int Carousel::CurrentIndex() const {
    if (const VideoButton* active = _activeButton.Get()) return active->Index();
    const VideoButton* central = FindCentralVideoButton();
    return central == nullptr ? -1 : central->Index();
}

VideoButton* Carousel::FindCentralVideoButton() const {
    const Platform::RectTransform* strip = _content.Get();
    const float stripX = strip == nullptr ? 0.0f : strip->anchoredPosition().x;
    VideoButton* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& element : _elements) {
        VideoButton* button = element.Get();
        if (button == nullptr) continue;
        const float distance = std::fabs(button->RectTransform().anchoredPosition().x + stripX);
        if (best == nullptr || distance < bestDistance) {
            best = button;
            bestDistance = distance;
        }
    }
    return best;
}

void Carousel::StopGlide() {
    _gliding = false;
    if (_glide) StopRoutine(_glide);
    _glide = {};
}

// Ends a running glide first, so that two routines never pull the strip at once, and drops the old
// highlight. The new button is highlighted on arrival, in MoveFinish. Null leaves no active
// button, as during a drag.
void Carousel::MoveBegin(VideoButton* button) {
    StopGlide();
    if (VideoButton* active = _activeButton.Get()) active->SwitchActiveButton(false);
    _activeButton = button;
}

void Carousel::MoveToVideoButton(VideoButton* videoButton) {
    if (videoButton == nullptr || _content.Get() == nullptr) return;
    MoveBegin(videoButton);
    _targetButton = videoButton;
    _currentVelocity = Platform::Vector2::zero;
    // Set before StartRoutine in case the first step runs inside it. If that step already arrives,
    // it clears _gliding, and the check below keeps the finished routine's handle out of _glide.
    _gliding = true;
    Platform::RoutineHandle glide = StartRoutine(Glide(Platform::Ref<Carousel>(this)));
    if (_gliding) _glide = glide;
}

void Carousel::MoveToVideoButton(int index) {
    if (index < 0 || index >= static_cast<int>(_elements.size()))
        throw Platform::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.",
                                                    "index");
    MoveToVideoButton(_elements[static_cast<std::size_t>(index)].Get());
}

void Carousel::MoveToVideoButtonImmediate(VideoButton* videoButton) {
    if (videoButton == nullptr || _content.Get() == nullptr) return;
    MoveBegin(videoButton);
    // A jump has no glide steps to wrap and scale the buttons on the way, so MoveFinish is told to
    // run Moving too.
    MoveFinish(true);
}

// The routine holds a Ref and resolves it again after each yield, so it ends when the carousel is
// gone.
Platform::Routine Carousel::Glide(Platform::Ref<Carousel> self) {
    while (true) {
        Carousel* carousel = self.Get();
        if (carousel == nullptr || carousel->GlideStep()) co_return;
        co_yield nullptr;
    }
}

bool Carousel::GlideStep() {
    VideoButton* target = _targetButton.Get();
    Platform::RectTransform* strip = _content.Get();
    if (target == nullptr || strip == nullptr) {
        _gliding = false;
        return true;
    }
    // Read again at each step, because Moving may have shifted the target or the strip by a loop
    // since the last one.
    const Platform::Vector2 goal = target->RectTransform().anchoredPosition();
    const Platform::Vector2 d = strip->anchoredPosition() + goal;
    // _delta is compared with a squared distance: 1 means 1 unit, but 100 would mean 10 units.
    if (d.sqrMagnitude() <= _delta) {
        _gliding = false;
        _glide = {};
        MoveFinish(false);
        return true;
    }
    strip->SetAnchoredPosition(
        Platform::Vector2::SmoothDamp(strip->anchoredPosition(), -goal, _currentVelocity, _smoothTime, _maxSpeed, Platform::Time::deltaTime()));
    Moving(false);
    return false;
}

void Carousel::MoveFinish(bool moving) {
    VideoButton* active = _activeButton.Get();
    Platform::RectTransform* strip = _content.Get();
    if (active == nullptr || strip == nullptr) return;
    active->SwitchActiveButton(true);
    strip->SetAnchoredPosition(Platform::Vector2(-active->RectTransform().anchoredPosition().x, 0.0f));
    if (moving) Moving(false);
}

void Carousel::Moving(bool drag) {
    if (_elementsCount < _minElementsCount) return;
    Platform::RectTransform* strip = _content.Get();
    if (strip == nullptr) return;
    const float loop = _positionStep.x;
    float a = strip->anchoredPosition().x;
    // During a drag the strip is left alone, because OnEndDrag measures the way from the strip's x
    // at the start and a jump by a loop would spoil that distance.
    if (!drag) {
        if (a > _maxDelta) {
            a -= loop;
            strip->SetAnchoredPosition(Platform::Vector2(a, 0.0f));
        } else if (a + _size < -_maxDelta) {
            a += loop;
            strip->SetAnchoredPosition(Platform::Vector2(a, 0.0f));
        }
    }
    for (const auto& element : _elements) {
        VideoButton* button = element.Get();
        if (button == nullptr) continue;
        Platform::RectTransform& rect = button->RectTransform();
        float b = a + rect.anchoredPosition().x;
        // A button further than _center from the middle moves over by one loop. Five default
        // buttons at a = 0 stand at 0, 1900, 3800, 5700 and 7600; the last two go to -3800 and
        // -1900, which leaves two neighbours on either side.
        if (b > _center) {
            rect.SetAnchoredPosition(rect.anchoredPosition() - _positionStep);
            b -= loop;
        } else if (b < -_center) {
            rect.SetAnchoredPosition(rect.anchoredPosition() + _positionStep);
            b += loop;
        }
        if (Platform::RectTransform* item = button->Item()) {
            // Uses b after the wrap. The scale falls evenly from CentralScale in the middle to 1
            // at one button width: b = 900 with width 1800 gives t = 0.5 and a scale of 1.05.
            const float t = std::fmin(1.0f, std::fabs(b) / _elementWidth);
            const float scale = CentralScale + (1.0f - CentralScale) * t;
            item->SetLocalScale(Platform::Vector3(scale, scale, item->localScale().z));
        }
    }
}

void Carousel::MoveNext() { MoveNext(CurrentIndex()); }

void Carousel::MovePrevious() { MovePrevious(CurrentIndex()); }

void Carousel::MoveNext(int currentIndex) {
    if (_elementsCount == 0) return;
    // The last button leads to the first, and an index of -1 also leads to 0.
    MoveToVideoButton((currentIndex + 1) % _elementsCount);
}

void Carousel::MovePrevious(int currentIndex) {
    if (_elementsCount == 0) return;
    MoveToVideoButton(currentIndex <= 0 ? _elementsCount - 1 : currentIndex - 1);
}

void Carousel::OnBeginDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _elementsCount == 0 || _content.Get() == nullptr) return;
    _dragPositionX = _content->anchoredPosition().x;
    // Must be read before MoveBegin(nullptr), which clears the active button that CurrentIndex
    // prefers.
    _dragIndex = CurrentIndex();
    MoveBegin(nullptr);
}

void Carousel::OnDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _elementsCount == 0) return;
    Moving(true);
}

void Carousel::OnEndDrag(Platform::PointerEventData& eventData) {
    if (eventData.pointerId > 0 || _elementsCount == 0 || _content.Get() == nullptr) return;
    // Start minus end, so a pull to the left is positive: from 0 to -300 gives 300. Below one
    // pitch the move goes to a neighbour of _dragIndex, however short the pull; from one pitch on,
    // the button nearest the middle is taken.
    _dragPositionX -= _content->anchoredPosition().x;
    const float distance = _dragPositionX;
    if (std::fabs(distance) < Pitch()) {
        const float sign = distance < 0.0f ? -1.0f : 1.0f;
        // In a right-to-left row the neighbour on the right has the lower index, so
        // _buttonsDirection flips the choice.
        const int goal = _buttonsDirection * sign < 0.0f ? (_dragIndex - 1 < 0 ? _elementsCount - 1 : _dragIndex - 1)
                                                         : (_dragIndex + 1) % _elementsCount;
        MoveToVideoButton(goal);
    } else {
        MoveToVideoButton(FindCentralVideoButton());
    }
}

}  // namespace Parlorama
