/*
 * Runs single rounds of an emotions game: tapping the matching picture or naming the emotion
 * aloud. A stage's StartStage picks a word and chains conversations, tweens and taps through
 * callbacks until InvokeCompleted hands the shared args to listeners. Stages of one run share that
 * args object, so the completed words and mistakes recorded by one stage steer the next. Only one
 * conversation is current at a time, and starting another disposes the one before it. Work that
 * fires later first checks that the stage still exists, and Dispose stops pending tweens and drops
 * late completions.
 */
#include "app/minigames/emotions/EmotionStages.h"

#include <algorithm>
#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "foundation/core/collections/ArrayExtChoice.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

namespace {

constexpr std::string_view Prefix = "[Emotions] ";

// Takes the list by value, so a list moved in is consumed, while an lvalue such as
// location->Positions is copied and keeps its own order.
template <class T>
std::vector<T> Shuffled(std::vector<T> list) {
    Kestrel::Collections::ArrayExt::Shuffle(list);
    return list;
}

}  // namespace

// ---- Picture -------------------------------------------------------------------------------------

EmotionLocationItemController::EmotionLocationItemController(EmotionsLocationItemHierarchy& hierarchy,
                                                             EmotionsLevelItemDescription& description, Vector3 position)
    : _hierarchy(&hierarchy), _description(&description), _transfrom(&hierarchy.transform()) {
    // This is the resting place. Show reads it back as the end of its slide and PositionY uses it
    // for the top-down order, so it has to be set before either runs.
    hierarchy.transform().SetPosition(position);
    if (Platform::SpriteRenderer* icon = hierarchy.Icon.Get())
        if (const WordDescription* word = description.Word.Get(); word != nullptr && !word->Sprite.Path().empty()) {
            // An empty sprite path leaves the template's picture without a message; a path that
            // fails to load also leaves it, but logs the word's tid.
            auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
            if (Platform::Sprite* sprite = assets.LoadAsset<Platform::Sprite>(word->Sprite.Path())) icon->SetSprite(sprite);
            else Platform::Debug::LogWarning(std::string(Prefix) + "No picture for " + word->FirstNameTid());
        }
    if (Platform::SpriteRenderer* highlight = hierarchy.HighlightSpriteRenderer.Get()) {
        // Saved before anything fades, because Highlight overwrites the renderer's alpha and needs
        // the original value as the peak of each blink.
        _savedHighlightColor = highlight->color();
        highlight->sceneNode().SetActive(false);
    }
    // The handler holds a bare this, so the token is kept for Dispose to unsubscribe before the
    // controller goes away.
    if (PointerEventProxyComponent* button = hierarchy.Button.Get())
        _pointerUpToken = button->PointerUp.Add([this](Platform::PointerEventData&) { HandlePointerUp(); });
    if (Platform::SpriteRenderer* right = hierarchy.RightBack.Get()) right->sceneNode().SetActive(false);
    if (Platform::SpriteRenderer* wrong = hierarchy.WrongBack.Get()) wrong->sceneNode().SetActive(false);
}

EmotionLocationItemController::~EmotionLocationItemController() { Dispose(); }

// Falls back to 0 once the transform is gone. Sliding changes only x, so the height stays the same
// during Show and Hide.
float EmotionLocationItemController::PositionY() const {
    const Platform::Transform* t = _transfrom.Get();
    return t != nullptr ? t->position().y : 0.0f;
}

// The flag is stored even when there is no button component, since HandlePointerUp checks the flag
// and not the component.
void EmotionLocationItemController::SetButtonEnabled(bool enabled) {
    _buttonEnabled = enabled;
    if (EmotionsLocationItemHierarchy* h = _hierarchy.Get())
        if (PointerEventProxyComponent* button = h->Button.Get()) button->SetEnabled(enabled);
}

// Jumps SlideDistance to the right, then slides back to where it stood: from x = 2 it is placed at
// 9 and returns to 2 after the delay. It takes the current x as its goal, so calling it again in
// mid-slide would make that point the new resting place.
void EmotionLocationItemController::Show(float delay, float duration) {
    Platform::Transform* t = _transfrom.Get();
    if (t == nullptr) return;
    t->sceneNode().SetActive(true);
    const float x = t->position().x;
    t->SetPosition(t->position() + Vector3(SlideDistance, 0.0f, 0.0f));
    _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.AppendInterval(delay);
    _moveSequence.Append(Platform::Tweens::MoveX(*t, x, duration).SetEase(Platform::Ease::OutBack));
}

// Taps are refused from the moment of the call, not from the end of the delay. The goal is also
// fixed at the call: a picture caught at x = 5 while sliding in stops there, waits out the delay,
// then moves to 12.
void EmotionLocationItemController::Hide(float delay, float duration) {
    SetButtonEnabled(false);
    Platform::Transform* t = _transfrom.Get();
    if (t == nullptr) return;
    _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.AppendInterval(delay);
    _moveSequence.Append(Platform::Tweens::MoveX(*t, t->position().x + SlideDistance, duration));
    // The callback captures the transform reference instead of this, so it needs nothing from the
    // controller and does nothing if the transform is gone.
    Platform::Ref<Platform::Transform> ref = _transfrom;
    _moveSequence.AppendCallback([ref] {
        if (Platform::Transform* moved = ref.Get()) moved->sceneNode().SetActive(false);
    });
}

void EmotionLocationItemController::Highlight() {
    EmotionsLocationItemHierarchy* h = _hierarchy.Get();
    Platform::SpriteRenderer* highlight = h != nullptr ? h->HighlightSpriteRenderer.Get() : nullptr;
    if (highlight == nullptr) return;
    highlight->sceneNode().SetActive(true);
    Platform::Color c = _savedHighlightColor;
    c.a = 0.0f;
    highlight->SetColor(c);
    _highlightSequence.Kill();
    _highlightSequence = Platform::Tweens::Sequence();
    _highlightSequence.Append(Platform::Tweens::Fade(*highlight, _savedHighlightColor.a, 0.5f));
    _highlightSequence.Append(Platform::Tweens::Fade(*highlight, 0.0f, 0.5f));
    _highlightSequence.SetLoops(-1);
}

// The background and the sound are independent: a missing renderer, audio source or clip drops
// just its own part.
void EmotionLocationItemController::ShowRight() {
    EmotionsLocationItemHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    if (Platform::SpriteRenderer* right = h->RightBack.Get()) right->sceneNode().SetActive(true);
    if (Platform::AudioSource* source = h->AudioSource.Get(); source != nullptr && h->RightSound) source->PlayOneShot(h->RightSound);
}

// The wrong background is not switched off again here, so a picture tapped by mistake stays marked
// while the others can still be tried.
void EmotionLocationItemController::ShowWrong() {
    EmotionsLocationItemHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    if (Platform::SpriteRenderer* wrong = h->WrongBack.Get()) wrong->sceneNode().SetActive(true);
    if (Platform::AudioSource* source = h->AudioSource.Get(); source != nullptr && h->WrongSound) source->PlayOneShot(h->WrongSound);
}

void EmotionLocationItemController::HandlePointerUp() {
    // A hidden picture's button is off: a release still delivered to it does nothing.
    if (_disposed || !_buttonEnabled) return;
    // Killing the loop leaves the alpha wherever the blink had reached, so a short fade takes it
    // down to 0. A tap stops the blink on the tapped picture only.
    if (_highlightSequence.IsActive()) {
        _highlightSequence.Kill();
        if (EmotionsLocationItemHierarchy* h = _hierarchy.Get())
            if (Platform::SpriteRenderer* highlight = h->HighlightSpriteRenderer.Get())
                _highlightFade = Platform::Tweens::Fade(*highlight, 0.0f, 0.2f);
    }
    // Raised last, after the blink has been dealt with, because the listener may go on to hide
    // this picture within the same call.
    Clicked.Invoke(*this);
}

// Can be called repeatedly; the destructor calls it too. The tweens are killed first, so none
// keeps moving or fading a node that is about to be switched off.
void EmotionLocationItemController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _moveSequence.Kill();
    _highlightSequence.Kill();
    _highlightFade.Kill();
    if (EmotionsLocationItemHierarchy* h = _hierarchy.Get()) {
        if (PointerEventProxyComponent* button = h->Button.Get()) button->PointerUp.Remove(_pointerUpToken);
        h->sceneNode().SetActive(false);
    }
}

// ---- Stage base ----------------------------------------------------------------------------------

EmotionStageBase::EmotionStageBase(std::shared_ptr<EmotionStageArgs> args) : _args(std::move(args)) {
    // The services are kept as raw pointers and not owned, so both service layers must outlive the
    // stage.
    auto& data = ServiceContainer::DataServices();
    auto& permanent = ServiceContainer::PermanentServices();
    // Inside the class this name means the member, so the type has to be written with its full
    // ::Parlorama:: qualification. The same holds for the two providers below.
    WordStatisticProvider = &data.GetService<::Parlorama::WordStatisticProvider>();
    SoundsManager = &permanent.GetService<::Parlorama::SoundsManager>();
    PhraseProvider = &data.GetService<::Parlorama::PhraseProvider>();
    _playerModel = &data.GetService<::Parlorama::PlayerModel>();
    _recognitionAvailability = &data.GetService<RecognitionAvailabilityService>();
}

// Delayed callbacks hold a weak_ptr to _alive and test expired(), which becomes true when this
// object releases its pointer. A strong copy kept elsewhere would defeat that test. A base
// destructor can't reach a derived Dispose, so each derived destructor calls its own.
EmotionStageBase::~EmotionStageBase() { *_alive = false; }

// Either condition is enough. RepeatStep uses this to leave out the turn in which the child
// repeats the word.
bool EmotionStageBase::OfflineMode() const { return _playerModel->IsResting() || !_recognitionAvailability->Available(); }

std::string EmotionStageBase::TidOf(const EmotionsLevelItemDescription& item) const {
    return item.Word ? item.Word->FirstNameTid() : std::string();
}

// An item without a word gives an empty answer list, not a null pointer, so PlayConversation still
// passes it on to the conversation.
ConversationAnswersPtr EmotionStageBase::NameAnswers(const EmotionsLevelItemDescription& item) {
    return std::make_shared<ConversationAnswers>(item.Word ? item.Word->NameTextIds : std::vector<std::string>{}, true, false,
                                                 std::nullopt);
}

// Stops both forms of a pending step: the delayed callback standing in for absent content and a
// running conversation. The member is emptied before Dispose is called, so any call back into the
// stage during it finds no current conversation.
void EmotionStageBase::DisposeConversation() {
    _skippedConversation.Kill();
    if (std::shared_ptr<ConversationController> conversation = std::move(_conversation)) conversation->Dispose();
}

// Callers pass callbacks that capture a bare this; the checks made here before running them are
// what those callbacks rely on. A null description still leads to the callback, with a
// default-constructed result, so the stage's chain does not stall.
void EmotionStageBase::PlayConversation(ConversationDescription* description, const std::string& what, ConversationAnswersPtr answers,
                                        std::function<void(const ConversationCompleteResult&)> callback) {
    DisposeConversation();
    std::weak_ptr<bool> alive = _alive;
    if (description == nullptr) {
        Platform::Debug::LogWarning(std::string(Prefix) + "The conversation " + what + " is missing; the stage goes on without it");
        // Deferred rather than called directly, so the callback runs after the caller has
        // returned, much as with a real conversation. The tween is kept so that
        // DisposeConversation can cancel it.
        _skippedConversation = Platform::Tweens::DelayedCall(0.0f, [alive, callback = std::move(callback)] {
            if (!alive.expired()) callback(ConversationCompleteResult{});
        });
        return;
    }
    auto conversation = ConversationController::Create(*description, _args->Avatar, std::string(ConversationTag), false);
    if (answers) conversation->SetAnswers(std::move(answers));
    // Stored before Start, so a conversation that ends inside Start is already the current one
    // when its handler compares it.
    _conversation = conversation;
    // The handler is stored in the conversation's own event; a strong pointer captured there would
    // form a cycle and keep the conversation alive.
    std::weak_ptr<ConversationController> weak = conversation;
    // Subscribed before the start: content without steps ends inside Start.
    conversation->Completed.Add([this, alive, weak, callback = std::move(callback)](const ConversationCompleteResult& result) {
        if (alive.expired() || _disposed) return;
        // Cleared before the callback, which often starts the next conversation and would
        // otherwise dispose the one just finishing. The comparison keeps a late completion of an
        // older conversation from clearing a newer one.
        if (_conversation && _conversation == weak.lock()) _conversation.reset();
        callback(result);
    });
    // The local shared_ptr holds the conversation until Start returns, even if the handler has
    // already reset the member.
    conversation->Start();
}

// The result points into item.Animations, so it is valid only while that list is unchanged. It is
// returned even without an avatar, which lets the say stage still take its waiting time from the
// duration.
const AvatarEmotionAnimation* EmotionStageBase::PlayRandomAnimation(const EmotionsLevelItemDescription& item) {
    if (item.Animations.empty()) {
        Platform::Debug::LogWarning(std::string(Prefix) + "The emotion " + TidOf(item) + " has no animations");
        return nullptr;
    }
    const AvatarEmotionAnimation& animation = item.Animations[static_cast<std::size_t>(
        Platform::Random::Range(0, static_cast<int>(item.Animations.size())))];
    if (_args->Avatar) _args->Avatar->PlayAnimation(animation.Name, AnimationTransition);
    return &animation;
}

void EmotionStageBase::SetLocationTrigger(std::string_view trigger) const {
    if (EmotionsLocationHierarchy* location = _args->Location.Get())
        if (Platform::Animator* animator = location->Animator.Get()) animator->SetTrigger(trigger);
}

// Each caller in the stages makes this its last step, since a listener may dispose the stage in
// response.
void EmotionStageBase::InvokeCompleted() {
    ResetAnimationToIdle();
    Completed.Invoke(*_args);
}

// Derived versions call this first: it sets _disposed, so completions raised while they tear down
// the rest are ignored.
void EmotionStageBase::Dispose() {
    if (_disposed) return;
    _disposed = true;
    ResetAnimationToIdle();
}

// ---- Choose stage --------------------------------------------------------------------------------

ChooseEmotionStage::~ChooseEmotionStage() { Dispose(); }

// Open words are put ahead of finished ones, each group shuffled, and the first becomes the
// answer. With five words and four finished, the answer is the one left and the other two pictures
// come from the finished four. Once all are finished, the answer is a repeat.
void ChooseEmotionStage::StartStage() {
    EmotionStageArgs& args = *_args;
    std::vector<Platform::Ref<EmotionsLevelItemDescription>> open;
    std::vector<Platform::Ref<EmotionsLevelItemDescription>> done;
    for (const auto& item : args.Items) {
        const bool completed = std::find(args.CompletedItems.begin(), args.CompletedItems.end(), item) != args.CompletedItems.end();
        (completed ? done : open).push_back(item);
    }
    std::vector<Platform::Ref<EmotionsLevelItemDescription>> ordered = Shuffled(std::move(open));
    for (auto& item : Shuffled(std::move(done))) ordered.push_back(std::move(item));
    EmotionsLocationHierarchy* location = args.Location.Get();
    // Checked before any picture is made. Fewer than three items in the whole run fails here,
    // however many of them are finished.
    if (ordered.size() < 3 || location == nullptr || location->Positions.size() < 3 || !location->ItemBlueprint)
        throw Platform::InvalidOperationException("A choose stage needs three items, three positions and a picture template");
    _correctItemDescription = ordered[0];
    // The answer is the first picture built, so shuffling the places is what keeps it from
    // standing in a fixed spot. With more than three places, a random three are used.
    const std::vector<Platform::Ref<Platform::Transform>> positions = Shuffled(location->Positions);

    Platform::SceneNode& blueprint = *location->ItemBlueprint;
    Platform::Transform* parent = blueprint.transform().parent();
    for (std::size_t i = 0; i < 3; ++i) {
        Platform::SceneNode& copy = Platform::EngineObject::Instantiate(blueprint, parent, true);
        auto* hierarchy = copy.GetComponent<EmotionsLocationItemHierarchy>();
        if (hierarchy == nullptr) throw Platform::InvalidOperationException("The picture template has no EmotionsLocationItemHierarchy");
        // An empty position reference puts the picture at the default vector instead of failing.
        const Platform::Transform* at = positions[i].Get();
        auto picture = std::make_unique<EmotionLocationItemController>(*hierarchy, *ordered[i], at != nullptr ? at->position() : Vector3());
        picture->Clicked.Add([this](EmotionLocationItemController& item) { HandleClicked(item); });
        _items.push_back(std::move(picture));
    }

    std::weak_ptr<bool> alive = _alive;
    const EmotionsConversations& conversations = args.EmotionsDescription->Conversations;
    const auto whatEmotion = [this, alive] {
        if (alive.expired()) return;
        PlayConversation(_args->EmotionsDescription->Conversations.WhatEmotionTobiShows.Get(), "WhatEmotionTobiShows", nullptr,
                         [this](const ConversationCompleteResult&) { ShowQuestion(); });
    };
    // An empty completed list marks the start of a run, so the intro plays only until a first word
    // has been recorded.
    if (args.CompletedItems.empty())
        PlayConversation(conversations.Intro.Get(), "Intro", nullptr, [whatEmotion](const ConversationCompleteResult&) { whatEmotion(); });
    else
        whatEmotion();
}

void ChooseEmotionStage::ShowQuestion() {
    // The hint delay starts here, so the avatar's turn and the slide-in of the pictures count
    // towards its ten seconds.
    ArmHint();
    std::weak_ptr<bool> alive = _alive;
    _sequence = Platform::Tweens::Sequence();
    AvatarController* avatar = _args->Avatar.get();
    if (avatar != nullptr) avatar->DoRotate(Vector3(0.0f, 180.0f, 0.0f), TurnSeconds, _sequence);
    _sequence.AppendCallback([this, alive] {
        if (alive.expired() || _disposed) return;
        PlayFocusOnCenterAnimation();
        if (Platform::SceneNode* question = _args->EmotionQuestion.Get()) question->SetActive(true);
        if (EmotionsLevelItemDescription* correct = _correctItemDescription.Get()) PlayRandomAnimation(*correct);
        // Pictures come in from the top down: sorted by falling height they start at 0, 0.2 and
        // 0.4 seconds, and the last one settles at 0.75. The list holds plain pointers, leaving
        // the order and ownership in _items untouched.
        std::vector<EmotionLocationItemController*> byHeight;
        for (const auto& item : _items) byHeight.push_back(item.get());
        std::stable_sort(byHeight.begin(), byHeight.end(), [](auto* a, auto* b) { return a->PositionY() > b->PositionY(); });
        for (std::size_t i = 0; i < byHeight.size(); ++i) byHeight[i]->Show(static_cast<float>(i) * ShowStep, ShowSeconds);
    });
    if (avatar != nullptr) avatar->DoRotate(Vector3(0.0f, 180.0f, 0.0f), TurnSeconds, _sequence);
}

// A word the statistics allow to be asked without a hint gets none. Otherwise the timer runs once,
// and a wrong tap does not cancel it; only the right answer or Dispose does.
void ChooseEmotionStage::ArmHint() {
    EmotionsLevelItemDescription* correct = _correctItemDescription.Get();
    if (correct == nullptr || WordStatisticProvider->CanAskWithoutHint(TidOf(*correct))) return;
    _delayedHintSequence.Kill();
    std::weak_ptr<bool> alive = _alive;
    // Real time: the hint comes also while the game's time is stopped.
    _delayedHintSequence = Platform::Tweens::DelayedCall(HintDelaySeconds, [this, alive] {
        if (alive.expired() || _disposed) return;
        for (const auto& item : _items)
            if (item->Description() == _correctItemDescription.Get()) item->Highlight();
    }, true);
}

// Pictures are told apart by the description they point to, not by position or index. After the
// right answer, further taps are ignored.
void ChooseEmotionStage::HandleClicked(EmotionLocationItemController& item) {
    if (_disposed || _answered) return;
    if (item.Description() == _correctItemDescription.Get()) HandleRight(item);
    else HandleWrong(item);
}

// Praise comes first; then a word that can be asked without a hint ends the stage, while any other
// is named by ThisIsConversation and goes on to RepeatStep. The word is recorded before these
// conversations, so it counts as completed whatever their outcome.
void ChooseEmotionStage::HandleRight(EmotionLocationItemController& item) {
    _answered = true;
    _delayedHintSequence.Kill();
    item.ShowRight();
    PlayRightAnswerAnimation();
    if (Platform::SceneNode* question = _args->EmotionQuestion.Get()) question->SetActive(false);
    // The pictures leave at 1.0, 1.1 and 1.2 seconds, which leaves the right mark visible for a
    // moment; their buttons go off at once.
    for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->Hide(1.0f + 0.1f * static_cast<float>(i), 0.3f);
    _args->CompletedItems.push_back(_correctItemDescription);
    PlayConversation(_args->EmotionsDescription->Conversations.CorrectEmotionChosen.Get(), "CorrectEmotionChosen", nullptr,
                     [this](const ConversationCompleteResult&) {
                         EmotionsLevelItemDescription* correct = _correctItemDescription.Get();
                         if (correct == nullptr || WordStatisticProvider->CanAskWithoutHint(TidOf(*correct))) {
                             InvokeCompleted();
                             return;
                         }
                         PlayConversation(correct->ThisIsConversation.Get(), "ThisIsConversation of " + TidOf(*correct),
                                          NameAnswers(*correct), [this](const ConversationCompleteResult&) { RepeatStep(); });
                     });
}

// Three wrong taps play a phrase and a mark each, but add one mistake in total. A failed
// RepeatStep can add a second, so one stage raises the count by two at most. An empty phrase list
// or an absent clip just skips the voice.
void ChooseEmotionStage::HandleWrong(EmotionLocationItemController& item) {
    const std::vector<std::string>& tids = _args->EmotionsDescription->Conversations.WrongEmotionTids;
    if (!tids.empty()) {
        const std::string& tid = tids[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(tids.size())))];
        if (Platform::AudioClip* clip = PhraseProvider->GetClip(tid)) {
            Platform::AudioClip* const one[] = {clip};
            SoundsManager->PlaySequence(std::span<Platform::AudioClip* const>(one));
        }
    }
    item.ShowWrong();
    if (!_mistaken) {
        _mistaken = true;
        ++_args->MistakesCount;
    }
}

// In offline mode the stage ends without asking for the word and without counting a mistake.
void ChooseEmotionStage::RepeatStep() {
    if (OfflineMode()) {
        InvokeCompleted();
        return;
    }
    EmotionsLevelItemDescription* correct = _correctItemDescription.Get();
    PlayConversation(_args->EmotionsDescription->Conversations.RepeatEmotionConversation.Get(), "RepeatEmotionConversation",
                     correct != nullptr ? NameAnswers(*correct) : nullptr, [this](const ConversationCompleteResult& result) {
                         if (!result.IsSuccess) ++_args->MistakesCount;
                         InvokeCompleted();
                     });
}

// The base call comes first so that _disposed is set before the conversation is torn down. The
// pictures go last, after the tweens and callbacks that refer to them have been stopped.
void ChooseEmotionStage::Dispose() {
    if (_disposed) return;
    EmotionStageBase::Dispose();
    _delayedHintSequence.Kill();
    _sequence.Kill();
    DisposeConversation();
    for (const auto& item : _items) item->Dispose();
}

// ---- Say stage -----------------------------------------------------------------------------------

SayEmotionStage::~SayEmotionStage() { Dispose(); }

void SayEmotionStage::StartStage() {
    Platform::Debug::Log("[Emotions] Start SayEmotionStage");
    EmotionStageArgs& args = *_args;
    if (args.CompletedItems.size() >= args.Items.size())
        throw Platform::InvalidOperationException("A say stage needs a word not said yet");
    // Words are taken in list order, with the number of completed ones as the index: after two
    // completed words comes Items[2]. This works only while completed words are recorded one per
    // stage and in the same order.
    _correctItemDescription = args.Items[args.CompletedItems.size()];
    if (args.CompletedItems.empty())
        PlayConversation(args.EmotionsDescription->Conversations.SayEmotionIntroConversation.Get(), "SayEmotionIntroConversation",
                         nullptr, [this](const ConversationCompleteResult&) { ShowEmotion(); });
    else
        ShowEmotion();
}

void SayEmotionStage::ShowEmotion() {
    EmotionsLevelItemDescription* correct = _correctItemDescription.Get();
    const AvatarEmotionAnimation* animation = correct != nullptr ? PlayRandomAnimation(*correct) : nullptr;
    PlayFocusOnCenterAnimation();
    // An animation of 2 seconds gives a wait of 6. A negative duration counts as 0, and so does
    // having no animation.
    const float wait = animation != nullptr ? std::max(0.0f, animation->Duration) * WaitFactor : 0.0f;
    if (animation == nullptr) Platform::Debug::LogWarning(std::string(Prefix) + "No animation to wait for: the question comes at once");
    std::weak_ptr<bool> alive = _alive;
    // Real time, as the animation itself.
    _sequence = Platform::Tweens::DelayedCall(wait, [this, alive] {
        if (alive.expired() || _disposed) return;
        // The avatar returns to idle before the question, so the emotion is no longer being acted
        // out while the child answers.
        if (_args->Avatar) _args->Avatar->PlayAnimation(std::string(IdleState), AnimationTransition);
        EmotionsLevelItemDescription* word = _correctItemDescription.Get();
        PlayConversation(_args->EmotionsDescription->Conversations.SayEmotionConversation.Get(), "SayEmotionConversation",
                         word != nullptr ? NameAnswers(*word) : nullptr, [this](const ConversationCompleteResult& result) {
                             if (result.IsSuccess) PlayRightAnswerAnimation();
                             // Recorded after a failed answer too, since the next say stage finds
                             // its word by this count and would otherwise ask the same one again.
                             _args->CompletedItems.push_back(_correctItemDescription);
                             InvokeCompleted();
                         });
    }, true);
}

// Killing the timer covers a stage still waiting to ask, and DisposeConversation covers one that
// has begun asking.
void SayEmotionStage::Dispose() {
    if (_disposed) return;
    EmotionStageBase::Dispose();
    _sequence.Kill();
    DisposeConversation();
}

}  // namespace Parlorama
