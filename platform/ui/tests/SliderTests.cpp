/*
 * Checks that a slider clamps values into its range and notifies its listeners of real changes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/Slider.h"

namespace Platform {
namespace {

TEST(SliderTests, ValuesClampIntoTheRangeAndOnlyChangesNotify) {
    // These tests have no fixture, so the engine's shared state is reset by hand at both ends.
    Engine::Reset();
    Slider& slider = SceneNode::Create("Timeline").AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValue(3.0f);
    slider.SetValue(-1.0f);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    slider.SetValueWithoutNotify(0.5f);
    // The repeated 0.25, the NaN and the silent 0.5 leave no entry; 3 and -1 arrive clamped to 1
    // and 0.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_EQ(slider.value(), 0.5f);
    slider.SetRange(0.0f, 0.4f);  // the value follows the new range
    EXPECT_EQ(slider.value(), 0.4f);
    // Shrinking the range moved the value from 0.5 to 0.4, which counts as a change and is
    // announced.
    EXPECT_EQ(heard.back(), 0.4f);
    EXPECT_THROW(slider.SetRange(1.0f, 0.0f), ArgumentException);
    slider.SetInteractable(false);
    slider.SetValue(0.1f);  // code still sets it
    EXPECT_EQ(slider.value(), 0.1f);
    Engine::Reset();
}

}  // namespace
}  // namespace Platform
