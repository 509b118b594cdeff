// The gameplay scene's repeated parts come from prefabs: the family members, the pop-up panels
// and the house door. What an instance sets must land on that instance (a member keeps its own
// build and clothes, a panel its own title), and a prefab's inner references must stay inside
// the instance they were placed with.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/doors/door_manager.h"
#include "game/doors/inside_door.h"
#include "game/doors/outside_door.h"
#include "game/wardrobe/players_textures.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/character_mover.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "support/app_run.h"
#include "support/world.h"

namespace hollyfen {
namespace {

// The real gameplay scene, with `extra` objects added at the end.
class GameplayPrefabs : public ::testing::Test {
 protected:
  static RuntimeOptions options() {
    RuntimeOptions o = testing::World::quiet();
    o.content_dir = testing::source_dir() / "content";
    return o;
  }

  void load(const nlohmann::json& extra = nlohmann::json::array()) {
    std::ifstream in(testing::source_dir() / "content" / "scenes" / "Gameplay.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str());
    for (const auto& o : extra) scene["objects"].push_back(o);
    ASSERT_TRUE(w.load(scene.dump())) << w.error_text();
  }

  SceneObject& obj(const std::string& id) {
    SceneObject* o = w.by_id(id);
    if (!o) throw std::runtime_error("no object " + id);
    return *o;
  }
  template <class T>
  T& get(const std::string& id) {
    T* c = obj(id).get_component<T>();
    if (!c) throw std::runtime_error("no such component on " + id);
    return *c;
  }

  testing::World w{options()};
};

struct Member {
  const char* id;
  const char* name;
  float height;
  const char* upper;
  const char* lower;
};

TEST_F(GameplayPrefabs, EachFamilyMemberHasItsOwnBuildAndClothes) {
  load();
  const Member members[] = {{"mother", "Mother", 1.7f, "mother_shirt", "mother_trousers"},
                            {"father", "Father", 1.85f, "father_shirt", "father_trousers"},
                            {"son", "Son", 1.3f, "son_shirt", "father_trousers"},
                            {"daughter", "Daughter", 1.15f, "daughter_dress", "daughter_dress"}};
  for (const Member& m : members) {
    SCOPED_TRACE(m.id);
    const std::string id = m.id;
    const float k = m.height / 1.7f;
    SceneObject& body = obj(id);
    EXPECT_EQ(body.name(), m.name);
    EXPECT_TRUE(body.compare_tag("OtherPlayers"));
    const auto& mover = get<CharacterMover>(id);
    EXPECT_FLOAT_EQ(mover.height, m.height);
    EXPECT_FLOAT_EQ(mover.center.y, m.height / 2.0f);
    EXPECT_NEAR(mover.radius, 0.3f * k, 0.001f);
    EXPECT_EQ(get<AnimationController>(id).controller.name, "family_member");
    EXPECT_FALSE(get<NavAgent>(id).enabled()) << "walking on their own waits for a talk or task";

    const auto& lower = get<MeshRenderer>(id + "/lower");
    const auto& upper = get<MeshRenderer>(id + "/upper");
    EXPECT_EQ(obj(id + "/lower").transform().parent(), &body.transform());
    EXPECT_EQ(obj(id + "/upper").transform().parent(), &body.transform());
    EXPECT_EQ(lower.materials[0].name, m.lower);
    EXPECT_EQ(upper.materials[0].name, m.upper);
    ASSERT_EQ(lower.parts.size(), 1u);
    ASSERT_EQ(upper.parts.size(), 3u);
    // Legs, torso and head all grow with the member: a part left at the prefab's size would
    // float above a child or sink into the father.
    EXPECT_NEAR(lower.parts[0].scale.y, 0.45f * k, 1e-4f);
    EXPECT_NEAR(upper.parts[0].position.y, 1.1f * k, 1e-4f);
    EXPECT_NEAR(upper.parts[1].position.y, 1.55f * k, 1e-4f);
    EXPECT_NEAR(upper.parts[2].scale.x, 0.28f * k, 1e-4f);
  }
  // The wardrobe dresses the members' own parts.
  const auto& clothes = get<PlayersTextures>("gm");
  EXPECT_EQ(clothes.MotherShirt.try_get(), &get<MeshRenderer>("mother/upper"));
  EXPECT_EQ(clothes.MotherPant.try_get(), &get<MeshRenderer>("mother/lower"));
  EXPECT_EQ(clothes.SonMesh.try_get(), &get<MeshRenderer>("son/upper"));
  EXPECT_EQ(clothes.DaughterMesh.try_get(), &get<MeshRenderer>("daughter/upper"));
}

struct Panel {
  const char* id;
  const char* title;
  std::vector<const char*> buttons;
};

TEST_F(GameplayPrefabs, EveryPopupPanelShowsItsOwnTitleWithItsButtonsInsideIt) {
  load();
  const Panel panels[] = {{"win", "Well done!", {"winHome", "winCoins", "winNext"}},
                          {"loose", "Oh no!", {"looseHome", "looseRestart"}},
                          {"pause", "Paused", {"pauseHome", "pauseRestart", "pauseResume"}},
                          {"rate", "Enjoying Hollyfen?", {"rateLater", "rateSubmit", "rateStar1"}},
                          {"winEnd", "The end... for now!", {"winEndHome"}},
                          {"notAvail", "No video right now", {"notAvailOk"}},
                          {"coinsGiven", "+50 coins!", {}}};
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.id);
    const std::string id = p.id;
    EXPECT_FALSE(obj(id).active_self()) << "a panel waits hidden until the game opens it";
    EXPECT_EQ(get<Text>(id + "/title").text, p.title);
    for (const char* b : p.buttons) {
      bool inside = false;
      for (const Transform* t = obj(b).transform().parent(); t; t = t->parent()) {
        inside = inside || t == &obj(id).transform();
      }
      EXPECT_TRUE(inside) << b << " is shown and hidden with its panel";
    }
  }
}

TEST_F(GameplayPrefabs, TwoHouseDoorsEachUseTheirOwnLeafMarksAndManager) {
  // A second door beside the garden door of level 4: nothing of one may point into the other.
  load(nlohmann::json::array(
      {{{"prefab", "house_door"},
        {"id", "frontDoor"},
        {"transform", {{"position", {0.9, 0.2, 0.1}}, {"rotation", {0, 180, 0}}}},
        {"set", {{"manager/DoorManager.outsideDoorOpenButton", "@l4_doorBtn"}}}}}));
  for (const std::string door : {"l4_door", "frontDoor"}) {
    SCOPED_TRACE(door);
    const auto& inside = get<InsideDoor>(door + "/inside");
    const auto& outside = get<OutsideDoor>(door + "/outside");
    const auto& manager = get<DoorManager>(door + "/manager");
    EXPECT_EQ(inside.DoorAnim.try_get(), &get<AnimationController>(door + "/leaf"));
    EXPECT_EQ(outside.DoorAnim.try_get(), &get<AnimationController>(door + "/leaf"));
    EXPECT_EQ(inside.ObjPosition.try_get(), &obj(door + "/insideMark"));
    EXPECT_EQ(outside.ObjPosition.try_get(), &obj(door + "/outsideMark"));
    EXPECT_EQ(inside.DM.try_get(), &manager);
    EXPECT_EQ(outside.DM.try_get(), &manager);
    // Going out switches this door's own outside side off, so the way back is not offered.
    ASSERT_EQ(inside.Disables.size(), 1u);
    EXPECT_EQ(inside.Disables[0].try_get(), &obj(door + "/outside"));
    EXPECT_EQ(manager.outsideDoorOpenButton.try_get(), &obj("l4_doorBtn"));
  }
  // The parts stand where the door was put: the turned front door has its outside to -Z.
  const glm::vec3 front = obj("frontDoor").transform().position();
  EXPECT_LT(obj("frontDoor/outside").transform().position().z, front.z);
  EXPECT_GT(obj("frontDoor/inside").transform().position().z, front.z);
  EXPECT_NEAR(obj("l4_door/leaf").transform().position().x, 3.2f, 1e-4f);
  EXPECT_NEAR(obj("l4_door/outsideMark").transform().position().y, 0.05f, 1e-4f);
}

}  // namespace
}  // namespace hollyfen
