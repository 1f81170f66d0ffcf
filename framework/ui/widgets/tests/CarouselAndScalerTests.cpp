/*
 * Checks the looping carousel and the scaler on real nodes, with frames run by hand. The carousel
 * tests use the default sizes, width 1800 and spacing 100, so neighbours stand 1900 apart and four
 * items loop over 7600. They move the strip themselves, in place of the component that would do so
 * in a drag, then run frames until the glide ends. The scaler tests give elements a starting scale
 * that no fitting case expects, so an untouched element can be told from a fitted one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/widgets/Scaler.h"
#include "framework/ui/widgets/UICarousel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::UI {
namespace {

using Kestrel::Engine::Localization::Localizator;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// Makes a node with a rectangle of the given size, zero by default, and hangs it under the parent
// if there is one.
Platform::RectTransform& Rect(const std::string& name, Platform::Transform* parent, Platform::Vector2 size = {}) {
    Platform::RectTransform& rect = Platform::SceneNode::Create(name).AddComponent<Platform::RectTransform>();
    if (parent != nullptr) rect.SetParent(parent, false);
    rect.SetSizeDelta(size);
    return rect;
}

class Carousel : public Kestrel::Engine::Localization::Testing::LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Platform::ResetModules();
        RegisterFrameworkModules();
        auto& provider = Platform::DataAsset::Create<Kestrel::Engine::Localization::Testing::ScriptedProvider>();
        provider.names = {"English", "Arabic"};
        provider.rightToLeft = {"Arabic"};
        UseProviders({&provider});
        Localizator::Initialize("English");
        Platform::RectTransform& view = Rect("Carousel", nullptr, {1800, 600});
        carousel = &view.sceneNode().AddComponent<UICarousel>();
        strip = &Rect("Content", &view);
        carousel->SetContent(strip);
        // Start sets the strip's wrap margin to half an item width, 900, so this frame has to run
        // before a test moves anything.
        Platform::Engine::RunFrame(0.02f);  // the carousel starts
    }
    void TearDown() override {
        Platform::ResetModules();
        LocalizationTest::TearDown();
    }

    void AddItems(int count) {
        for (int i = 0; i < count; ++i) {
            Platform::RectTransform& rect = Rect("item", strip, {1800, 600});
            auto& item = rect.sceneNode().AddComponent<UICarouselItemBase>();
            // The mark sits on a child node, so switching it off leaves the item itself active.
            marks.push_back(&Rect("Active", &rect).sceneNode());
            item.SetActiveMark(&marks.back()->transform());
            carousel->AddItem(item);
            items.push_back(&item);
        }
    }
    std::vector<float> Places() const {
        std::vector<float> xs;
        for (const UICarouselItemBase* item : items) xs.push_back(item->RectTransform().anchoredPosition().x);
        return xs;
    }
    std::vector<float> Scales() const {
        std::vector<float> scales;
        for (const UICarouselItemBase* item : items) scales.push_back(item->RectTransform().localScale().x);
        return scales;
    }
    bool GlideEnds() {
        // The limit of 600 frames, 12 seconds, turns a glide that never arrives into a failed
        // check instead of an endless loop.
        for (int frame = 0; frame < 600 && carousel->IsGliding(); ++frame) Platform::Engine::RunFrame(0.02f);
        return !carousel->IsGliding();
    }
    // Plays a whole drag with no frame between its events. A positive distance moves the strip to
    // the left, as a finger pulling left would.
    void Drag(float distance) {
        Platform::PointerEventData data;
        data.pointerId = 0;
        carousel->OnBeginDrag(data);
        strip->SetAnchoredPosition(strip->anchoredPosition() - Platform::Vector2(distance, 0));
        carousel->OnDrag(data);
        carousel->OnEndDrag(data);
    }

    UICarousel* carousel = nullptr;
    Platform::RectTransform* strip = nullptr;
    std::vector<UICarouselItemBase*> items;
    std::vector<Platform::SceneNode*> marks;
};

TEST_F(Carousel, FourItemsLoopAroundTheCentreAndGrowNearIt) {
    AddItems(4);
    EXPECT_THAT(Places(), ElementsAre(0, 1900, 3800, 5700));
    EXPECT_EQ(items[2]->sceneNode().name(), "Item#2");
    carousel->MoveToItemImmediate(items[0]);
    // Items 2 and 3 stand beyond _center, 2850, and go back by one loop: 3800 - 7600 = -3800 and
    // 5700 - 7600 = -1900.
    EXPECT_THAT(Places(), ElementsAre(0, 1900, -3800, -1900));
    EXPECT_THAT(Scales(), Pointwise(FloatNear(1e-5f), std::vector<float>{1.1f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(marks[0]->activeSelf());
    EXPECT_FALSE(marks[1]->activeSelf());

    // The items now stand 900, 2800, -2900 and -1000 from the centre. Item 0 is half a width away
    // and gets 1.05; item 1 stays just inside the 2850 limit and is not shifted.
    strip->SetAnchoredPosition({900, 0});
    carousel->Moving(true);
    EXPECT_THAT(Scales()[0], FloatNear(1.05f, 1e-5f));
    EXPECT_THAT(Scales()[3], FloatNear(1.1f - 0.1f * 1000 / 1800, 1e-5f)) << "1000 away";
    EXPECT_THAT(Scales()[1], FloatNear(1.0f, 1e-5f)) << "2800 away";
    strip->SetAnchoredPosition({-1800, 0});
    carousel->Moving(true);
    EXPECT_THAT(Scales()[0], FloatNear(1.0f, 1e-5f)) << "one item width away";
}

TEST_F(Carousel, AZeroLengthDragGlidesToTheNextItemOrInARightToLeftLanguageToThePrevious) {
    AddItems(4);
    carousel->MoveToItemImmediate(items[0]);
    Drag(0);
    EXPECT_TRUE(carousel->IsGliding());
    EXPECT_FALSE(marks[1]->activeSelf()) << "the goal is marked when the glide ends";
    ASSERT_TRUE(GlideEnds());
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(strip->anchoredPosition().x, -1900);
    EXPECT_TRUE(marks[1]->activeSelf());
    EXPECT_FALSE(marks[0]->activeSelf());

    // The strip goes from -1900 to -1500, so the distance is -400: less than a pitch and negative,
    // which means one item back from index 1.
    Drag(-400);  // to the right: back one
    ASSERT_TRUE(GlideEnds());
    EXPECT_EQ(carousel->CurrentIndex(), 0);
}

TEST_F(Carousel, InARightToLeftLanguageItemsRunLeftAndAZeroDragGoesBack) {
    // The language has to change before AddItems, because AddItem reads the direction as it places
    // each item. The zero distance then counts as a step back, which wraps from index 0 to 3.
    Localizator::SetCurrentLanguage("Arabic");
    AddItems(4);
    EXPECT_THAT(Places(), ElementsAre(0, -1900, -3800, -5700));
    carousel->MoveToItemImmediate(items[0]);
    Drag(0);
    ASSERT_TRUE(GlideEnds());
    EXPECT_EQ(carousel->CurrentIndex(), 3);
}

// The drag of 4100 exceeds a pitch, so the nearest item decides. With the strip at -4100, item 2
// is shifted from -3800 to 3800 and stands only 300 from the centre; the next nearest, item 3, is
// 1600 away.
TEST_F(Carousel, ALongDragLandsOnTheItemNearestTheCentre) {
    AddItems(4);
    carousel->MoveToItemImmediate(items[0]);
    Drag(1900 * 2 + 300);
    ASSERT_TRUE(GlideEnds());
    EXPECT_EQ(carousel->CurrentIndex(), 2);
}

// Three items are below the default minimum of four, so Moving returns early and places and scales
// stay as they were. The index still wraps: the step back from 0 glides across the row to item 2.
TEST_F(Carousel, ThreeItemsNeitherLoopNorScaleButStillGlideAndMark) {
    AddItems(3);
    carousel->MoveToItemImmediate(items[0]);
    EXPECT_THAT(Places(), ElementsAre(0, 1900, 3800));
    EXPECT_THAT(Scales(), ElementsAre(1, 1, 1));
    carousel->MovePrevious();
    ASSERT_TRUE(GlideEnds());
    EXPECT_EQ(carousel->CurrentIndex(), 2);
    EXPECT_THAT(Places(), ElementsAre(0, 1900, 3800));
    EXPECT_TRUE(marks[2]->activeSelf());
    // Goes through the click action that AddItem gave the item, which starts a glide to it.
    items[1]->OnItemClicked();
    ASSERT_TRUE(GlideEnds());
    EXPECT_EQ(carousel->CurrentIndex(), 1);
}

TEST_F(Carousel, SecondFingersAreIgnored) {
    AddItems(4);
    carousel->MoveToItemImmediate(items[0]);
    Platform::PointerEventData data;
    data.pointerId = 1;
    carousel->OnBeginDrag(data);
    carousel->OnEndDrag(data);
    // An accepted OnBeginDrag would have cleared the active item, so its presence shows the finger
    // was ignored.
    EXPECT_EQ(carousel->ActiveItem(), items[0]);
}

TEST_F(Carousel, WithoutItemsEveryOperationDoesNothing) {
    EXPECT_EQ(carousel->CurrentIndex(), -1);
    EXPECT_EQ(carousel->FindCentralVideoButton(), nullptr);
    Drag(0);  // would divide by the item count at the end of the drag
    carousel->MoveNext();
    carousel->MovePrevious();
    carousel->UpdateButtons();
    carousel->Moving(false);
    Platform::Engine::RunFrames(5, 0.02f);
    EXPECT_EQ(carousel->ActiveItem(), nullptr);
    EXPECT_EQ(strip->anchoredPosition(), Platform::Vector2::zero);
    // The index overload checks its range before anything else, so it throws even on an empty
    // carousel, while MoveNext and MovePrevious return first.
    EXPECT_THROW(carousel->MoveToItem(0), Platform::ArgumentOutOfRangeException);
}

TEST_F(Carousel, MoveToAnIndexOutsideTheListIsRefused) {
    AddItems(4);
    EXPECT_THROW(carousel->MoveToItem(4), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(carousel->MoveToItem(-1), Platform::ArgumentOutOfRangeException);
    carousel->UpdateButtons();
    EXPECT_EQ(carousel->ActiveItem(), items[0]);
}

// ---- scaler --------------------------------------------------------------------------------

class ScalerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        parent = &Rect("Parent", nullptr, {100, 100});
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // The starting scale of 0.8 differs from 1, so a case that expects 0.8 proves the scaler left
    // the element alone.
    Scaler& Element(Platform::Vector2 size, float maxWidth = 1, float maxHeight = 1) {
        element = &Rect("Element", parent, size);
        element->SetLocalScale({0.8f, 0.8f, 1});
        Scaler& scaler = element->sceneNode().AddComponent<Scaler>();
        scaler.SetMaxShares(maxWidth, maxHeight);
        return scaler;
    }
    float ScaleAfterFrames(int frames = 3) {
        Platform::Engine::RunFrames(frames, 0.02f);
        return element->localScale().x;
    }

    Platform::RectTransform* parent = nullptr;
    Platform::RectTransform* element = nullptr;
};

// The parent is 100 by 100 and the tighter side decides: 100 x 400 gives 100 / 400 = 0.25, and a
// half share of the width gives 50 / 100 = 0.5. A 50 x 50 element could double but stops at 1. A
// width of 0 or a height of 0.5 leaves the scale unchanged.
TEST_F(ScalerTest, FitsIntoItsShareOfTheParentAndNeverGrows) {
    struct Case {
        Platform::Vector2 size;
        float maxWidth, maxHeight, scale;
    };
    for (const Case& c : std::vector<Case>{{{200, 50}, 1, 1, 0.5f},
                                           {{50, 50}, 1, 1, 1.0f},
                                           {{100, 400}, 1, 1, 0.25f},
                                           {{100, 100}, 0.5f, 1, 0.5f},
                                           {{0, 50}, 1, 1, 0.8f},
                                           {{50, 0.5f}, 1, 1, 0.8f}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        Scaler& scaler = Element(c.size, c.maxWidth, c.maxHeight);
        scaler.Scale();
        EXPECT_FLOAT_EQ(ScaleAfterFrames(), c.scale);
        Platform::EngineObject::Destroy(element->sceneNode());
        Platform::Engine::RunFrame(0.02f);
    }
}

TEST_F(ScalerTest, AnInactiveElementWaitsForASizeChangeWhileActive) {
    Element({50, 50});
    EXPECT_FLOAT_EQ(ScaleAfterFrames(), 1.0f);
    element->sceneNode().SetActive(false);
    element->SetSizeDelta({400, 50});
    // A width of 400 would call for 0.25, so the unchanged 1 shows that the resize had no effect
    // while inactive.
    EXPECT_FLOAT_EQ(ScaleAfterFrames(), 1.0f);
    element->sceneNode().SetActive(true);
    element->SetSizeDelta({200, 50});
    EXPECT_FLOAT_EQ(ScaleAfterFrames(), 0.5f);
}

}  // namespace
}  // namespace Corvane::UI
