// Steps that are no task of their own (a checkpoint, a hand-over to another family member, a
// waving daughter, a cleaning spot, a trail of stars) may say on the information line where
// they lead; without a text they leave the line as the step before left it.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// Away from where the mother starts: the step is only looked at, never walked into.
constexpr glm::vec3 kStepAt{-15.0f, 1.0f, -15.0f};

struct StepCase {
  const char* name;
  json component;
};

TEST(StepStatement, AStepWithATextWritesItAndOneWithoutLeavesTheLine) {
  const StepCase cases[] = {
      {"Checkpoint", {{"type", "Checkpoint"}, {"nextCheckpoint", "@next"}}},
      {"SwitchPlayer", {{"type", "SwitchPlayer"}, {"PurchaseType", "Daughter"}}},
      {"AnimationOnObject",
       {{"type", "AnimationOnObject"}, {"Obj", "@daughter"}, {"PlayerTag", "Player"}}},
      {"SafaiProgram", {{"type", "SafaiProgram"}, {"Player", "@mother"}, {"DelayTime", 1.0}}},
      {"PickMe", {{"type", "PickMe"}}},
      {"KitchenTask", {{"type", "KitchenTask"}}},
  };
  for (const StepCase& c : cases) {
    for (const bool says : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (says ? " with a text" : " without one"));
      TaskScene t;
      t.g.component("levelInfo", "Text")["text"] = "Put the cup on the table";
      json step = c.component;
      if (says) step["statement"] = "Walk to the kitchen arch";
      t.add(thing("next", false));
      t.add(volume("step", kStepAt, json::array({step})));
      ASSERT_TRUE(t.load()) << t.w.error_text();
      EXPECT_EQ(t.get<Text>("levelInfo").text,
                says ? "Walk to the kitchen arch" : "Put the cup on the table");
    }
  }
}

}  // namespace
}  // namespace hollyfen
