// The main menu's idle hint: which game it shows, and what ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/shell/menu/MainMenuHintController.h"
#include "app/shell/menu/tests/CarouselSupport.h"
#include "platform/audio/AudioLog.h"

namespace Parlorama::Testing {
namespace {

// Records the talk switch.
class TalkRecorder final : public IConversationTargetAvatar {
public:
    // The values in call order. SetTalk is the only method that writes here, so an empty list
    // proves the talk animation was never switched.
    std::vector<bool> talk;
    Platform::Event<>& SwipeOnAvatar() override { return _swipe; }
    void Hello() override {}
    void SetTalk(bool value) override { talk.push_back(value); }
    void SetListening(bool) override {}
    void SetThinking(bool) override {}
    void Shake() override {}
    void Swipe() override {}
    void Answered(AnswerAnimationVariant) override {}
    void Sad() override {}
    void PlayAnimation(const std::string&, float) override {}
    void Dispose() override {}

private:
    Platform::Event<> _swipe;
};

// A hint controller over a real carousel, with a recording avatar in place of the visible one.
// Each test calls Build first; until then the pointers are null.
class Hints : public ::testing::Test {
protected:
    // The priority text is the inside of a JSON array, names with their quotes and commas, and may
    // be empty. Each game is a pair of minimal level and coming-soon flag, and takes its type from
    // the table by index, so there may be at most four.
    void Build(const std::string& priority, const std::vector<std::pair<int, bool>>& games) {
        carousel = std::make_unique<Carousel>(R"({"PriorityPlayGames": [)" + priority + R"(], "History": []})");
        const MiniGameType types[] = {MiniGameType::Market, MiniGameType::Bathroom, MiniGameType::Drawing, MiniGameType::Laundry};
        for (std::size_t i = 0; i < games.size(); ++i) carousel->AddItem(games[i].first, types[i], games[i].second);
        carousel->ShowAll();
        // The panel has to exist before the hint is created below, which takes a reference to it.
        carousel->MakePanel().ShowItems(0, 0);
        general = &Platform::DataAsset::Create<GeneralDescription>();
        for (const auto& header : carousel->headers) general->MiniGames.push_back(header);
        arrows = &Platform::SceneNode::Create("Arrows");
        std::vector<MainMenuItemController*> items;
        for (const auto& item : *carousel->items) items.push_back(item.get());
        hint = std::make_unique<MainMenuHintController>(*general, &avatar, arrows, items, *carousel->panel);
    }

    // The hint holds plain pointers and references to the members above it. Being declared last,
    // it is destroyed before any of them.
    std::unique_ptr<Carousel> carousel;
    GeneralDescription* general = nullptr;
    Platform::SceneNode* arrows = nullptr;
    TalkRecorder avatar;
    std::unique_ptr<MainMenuHintController> hint;
};

// Game2 is playable but not on the priority list, so the choice falls on Game3, the first listed
// name that can be played.
TEST_F(Hints, APriorityGameThatIsLockedOrComingSoonIsPassedOver) {
    // Game0 locked, Game1 coming soon, Game2 and Game3 playable.
    Build(R"("Game0", "Game1", "Game3")", {{99, false}, {0, true}, {0, false}, {0, false}});
    EXPECT_FALSE(arrows->activeSelf());
    hint->Start();
    EXPECT_EQ(hint->ChooseTarget(), (*carousel->items)[3].get());

    carousel->app.RunSeconds(5.7f);
    EXPECT_TRUE(hint->ArrowsShown()) << "5 s with a priority game, then the scroll";
    EXPECT_TRUE(arrows->activeSelf());
    EXPECT_EQ(carousel->panel->GetNearestToCenterItem(), (*carousel->items)[3].get());
    ASSERT_FALSE(avatar.talk.empty());
    EXPECT_TRUE(avatar.talk.front()) << "the English phrase with the talk animation";
    // The whole list is compared, so a third switch at any time in these 15.7 s would fail the
    // test.
    carousel->app.RunSeconds(10.0f);
    EXPECT_EQ(avatar.talk, (std::vector<bool>{true, false})) << "the native phrase goes without it";
}

TEST_F(Hints, WithoutAPlayableGameNeitherArrowsNorPhrases) {
    Build(R"("Game0")", {{99, false}, {0, true}});
    EXPECT_EQ(hint->ChooseTarget(), nullptr);
    // Opened before Start, so that a sound played at once is counted too.
    Platform::AudioLog log;
    hint->Start();
    carousel->app.RunSeconds(16.0f);
    EXPECT_FALSE(hint->ArrowsShown());
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_EQ(log.Count(Platform::AudioLogEvent::Play) + log.Count(Platform::AudioLogEvent::OneShot), 0u);
    EXPECT_TRUE(avatar.talk.empty());
}

TEST_F(Hints, WithoutPriorityARandomPlayableGameAfterTheLongWaitAndAScrollCancelsIt) {
    Build("", {{99, false}, {0, false}, {0, false}});
    // The choice is random, so one draw proves little. If the locked game were drawn evenly with
    // the other two, twenty draws would miss it with a chance of (2/3)^20, about 0.0003.
    for (int i = 0; i < 20; ++i) {
        MainMenuItemController* target = hint->ChooseTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->IsActive());
    }
    hint->Start();
    carousel->app.RunSeconds(29.0f);
    EXPECT_FALSE(hint->ArrowsShown()) << "30 s without a priority game";
    hint->Dispose();  // the window's answer to a scroll
    // 29 s and 15 s make 44 s, well past the 30 s wait, so a sequence still running would have
    // shown its arrows by now.
    carousel->app.RunSeconds(15.0f);
    EXPECT_FALSE(hint->ArrowsShown());
    EXPECT_FALSE(hint->HintSequence().IsActive());
    EXPECT_TRUE(avatar.talk.empty());
}

}  // namespace
}  // namespace Parlorama::Testing
