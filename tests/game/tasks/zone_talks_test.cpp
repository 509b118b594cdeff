// The content check that a level zone holds a talk for every task of it that opens one.
#include <string>

#include <gtest/gtest.h>

#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::make_talk;
using testing::TaskScene;
using testing::volume;

json talking_task(const std::string& id, const std::string& type, bool dialogue, const char* parent,
                  bool active = true) {
  json o = volume(
      id, {10.0f, 1.0f, 10.0f},
      json::array({{{"type", "MinimapMarker"}}, {{"type", type}, {"Dialogue", dialogue}}}), active);
  if (parent) o["parent"] = std::string("@") + parent;
  return o;
}

std::string lint(int talks) {
  TaskScene s;
  s.g.zone(0)["talk"] = json::array();
  for (int i = 0; i < talks; ++i) s.g.zone(0)["talk"].push_back(make_talk(1));
  s.add(talking_task("a", "PerformTask", true, "zone0"));
  s.add(talking_task("b", "KitchenTask", true, "a", false));  // deeper, and not yet active
  s.add(talking_task("c", "PerformTask", false, "zone0"));    // opens no talk
  s.add(talking_task("d", "PerformTask", true, nullptr));     // outside the zone
  s.w.set_assets(testing::GameplayScene::assets());
  std::string text;
  for (const auto& p : s.w.lint(s.g.data().dump())) text += p.str() + "\n";
  return text;
}

TEST(ZoneTalks, AZoneNeedsATalkForEveryTaskOfItThatOpensOne) {
  const std::string short_of_one = lint(1);
  EXPECT_NE(short_of_one.find("2 task(s) of this zone open a talk but it holds 1"),
            std::string::npos)
      << short_of_one;
  EXPECT_NE(short_of_one.find("/talk"), std::string::npos)
      << "the problem points at the zone's talks";
  const std::string enough = lint(2);
  EXPECT_EQ(enough.find("open a talk"), std::string::npos) << enough;
}

}  // namespace
}  // namespace hollyfen
