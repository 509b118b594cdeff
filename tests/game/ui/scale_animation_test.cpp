/*
 * Checks the growth of an element from its initial scale to the scale it has in the scene, with
 * the optional delay, hiding and end sound. The element loads inactive, and activating it starts
 * the sequence, so assets and settings have to be in place before. Time is advanced with run_for,
 * and the tests read the scale, the graphic's enabled flag and the sounds played.
 */
#include "game/ui/scale_animation.h"

#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// A button of scale 2 that grows in when shown; `fields` adds ScaleAnimation settings.
std::string element(const std::string& fields) {
  // The fields are pasted right after the type value, so a text that is not empty must begin with
  // a comma to keep the JSON valid.
  return R"({ "objects": [ { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [ { "id": "btn", "name": "Button", "active": false, "transform": { "scale": [2, 2, 1] },
      "components": [ { "type": "Image" }, { "type": "ScaleAnimation" )" +
         fields + R"( } ] } ] } ] })";
}

struct Grow {
  World w;
  Grow() {
    w.set_assets(nlohmann::json::parse(R"({ "sounds": {
      "pop": { "wave": "sine", "freq": 880, "seconds": 0.1 } } })"));
  }
  SceneObject& open(const std::string& fields) {
    EXPECT_TRUE(w.load(element(fields))) << w.error_text();
    return *w.by_id("btn");
  }
  // Counts the plays since the world was made, so the number keeps rising over repeated shows.
  size_t pops() { return w.runtime().service<Audio>().played("pop").size(); }
};

TEST(ScaleAnimation, WithDefaultsGrowsFromNothingToItsSizeInOneSecond) {
  Grow g;
  SceneObject& b = g.open("");
  b.set_active(true);
  EXPECT_EQ(b.transform().local_scale(), glm::vec3(0.0f));
  g.w.run_for(0.5);
  // Halfway through the second the scale should be near the middle of 0 and 2; the wide bounds
  // leave room for the easing curve.
  EXPECT_GT(b.transform().local_scale().x, 0.5f);
  EXPECT_LT(b.transform().local_scale().x, 1.5f);
  g.w.run_for(0.55);
  EXPECT_EQ(b.transform().local_scale(), glm::vec3(2, 2, 1));
}

TEST(ScaleAnimation, KeptHiddenForItsDelayThenShownAsItStartsToGrow) {
  Grow g;
  SceneObject& b = g.open(R"(, "delay": 2, "duration": 0.5, "keepDisabledBeforeDelay": true,
                              "initialScale": [0.5, 0.5, 1])");
  Image& graphic = *b.get_component<Image>();
  b.set_active(true);
  g.w.run_for(1.9);
  EXPECT_FALSE(graphic.enabled()) << "invisible for the delay";
  EXPECT_EQ(b.transform().local_scale(), glm::vec3(0.5f, 0.5f, 1.0f));
  // At 2.1 s the 2 s delay is over and the growth is 0.1 s old. The next 0.5 s reach 2.6 s, past
  // its end at 2.5 s.
  g.w.run_for(0.2);
  EXPECT_TRUE(graphic.enabled());
  EXPECT_GT(b.transform().local_scale().x, 0.5f);
  g.w.run_for(0.5);
  EXPECT_EQ(b.transform().local_scale(), glm::vec3(2, 2, 1));
}

TEST(ScaleAnimation, HidesATextWhenTheElementHasNoImage) {
  Grow g;
  ASSERT_TRUE(g.w.load(R"({ "objects": [ { "id": "label", "name": "Label", "active": false,
    "components": [ { "type": "Text", "text": "Play" },
      { "type": "ScaleAnimation", "delay": 1, "keepDisabledBeforeDelay": true } ] } ] })"));
  SceneObject& label = *g.w.by_id("label");
  label.set_active(true);
  EXPECT_FALSE(label.get_component<Text>()->enabled());
  g.w.run_for(1.1);
  EXPECT_TRUE(label.get_component<Text>()->enabled());
}

TEST(ScaleAnimation, PlaysItsSoundOnceWhenTheGrowthEndsAndReusesOneAudioSource) {
  Grow g;
  SceneObject& b = g.open(R"(, "duration": 0.5, "animationCompleteSound": "pop")");
  // Each round looks at 0.4 s and 0.6 s, either side of the 0.5 s growth. In round 3 the count
  // must still be 2 at the first look and 3 at the second.
  for (int shown = 1; shown <= 4; ++shown) {
    b.set_active(true);
    g.w.run_for(0.4);
    EXPECT_EQ(g.pops(), static_cast<size_t>(shown - 1)) << "not before the end";
    g.w.run_for(0.2);
    EXPECT_EQ(g.pops(), static_cast<size_t>(shown));
    b.set_active(false);
  }
  EXPECT_EQ(b.get_components<AudioSource>().size(), 1u)
      << "showing the element often must not pile up audio sources";
}

TEST(ScaleAnimation, WithoutASoundItAddsNoAudioSource) {
  Grow g;
  SceneObject& b = g.open("");
  b.set_active(true);
  g.w.run_for(1.1);
  EXPECT_TRUE(b.get_components<AudioSource>().empty());
}

TEST(ScaleAnimation, HidingAnElementWithoutGraphicIsAFaultAndLintSaysSo) {
  Grow g;
  const char* scene = R"({ "objects": [ { "id": "bare", "name": "Bare", "active": false,
    "components": [ { "type": "ScaleAnimation", "keepDisabledBeforeDelay": true } ] } ] })";
  ASSERT_TRUE(g.w.load(scene));
  // With neither an Image nor a Text there is nothing to hide, so the fault comes during the
  // activation itself, before a step is run.
  g.w.by_id("bare")->set_active(true);
  EXPECT_TRUE(g.w.log().contains("fault in ScaleAnimation.on_enable at /Bare"));
  const auto problems = g.w.lint(scene);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].pointer.find("keepDisabledBeforeDelay"), std::string::npos);
  // The same setting on an element with an Image gives no problem, so the rule looks at the
  // graphic and not at the setting alone.
  EXPECT_TRUE(g.w.lint(element(R"(, "keepDisabledBeforeDelay": true)")).empty());
}

}  // namespace
}  // namespace hollyfen
