// The cleaning spot: who it serves (by name), a family member's clean, walk on and re-arming,
// the player's clean outside and inside the big cleaning day, the tray bools and the sound.
#include "game/tasks/safai_program.h"

#include <gtest/gtest.h>

#include "game/characters/nav_mesh_test.h"
#include "game/characters/player_move.h"
#include "game/core/game_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/audio/audio.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "task_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::kOutside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// A spot at kInside for `who`, cleaning 2 s ("Wave" stands in for the cleaning state), then on
// to "nextPlace". Level 25 is the big cleaning day.
struct Spot : TaskScene {
  // Assigning a new GameplayScene throws away what the TaskScene constructor had set up, so the
  // small floor and the parked camera components are set again here. The picture on the pick
  // button is not.
  explicit Spot(const std::string& who, json fields = json::object(), int zones = 1) {
    g = testing::GameplayScene(zones);
    g.component("floor", "BoxCollider")["size"] = {40, 1, 40};
    g.component("mainCam", "CameraTempPos")["enabled"] = false;
    g.object("mainCam")["components"].push_back({{"type", "CameraLerp"}, {"enabled", false}});
    json c = {{"type", "SafaiProgram"}, {"Player", "@" + who},
              {"Clean", "Wave"},        {"NextDestination", "@nextPlace"},
              {"DelayTime", 2.0},       {"Enables", {"@sponge"}},
              {"Disables", {"@dirt"}}};
    // Fields replace defaults of the same key, or add keys such as "Pick" or "sound" that the
    // default spot leaves out.
    for (auto& [k, v] : fields.items()) c[k] = v;
    add(volume("spot", kInside, json::array({c})));
    add(thing("nextPlace", false, {10.0f, 0.0f, -6.0f}));
    add(thing("sponge", false));
    add(thing("dirt", true));
    // Both characters that the tests send walking need the navigation components; the daughter
    // gets none, since no spot here is meant for her.
    make_walker("son");
    make_walker("mother");
  }
  // Stands in for load(), which is fixed to level 0. Levels count from 0, so level 25 needs a
  // scene made with 26 zones. One frame is run before returning, as load() does.
  bool load_level(int level) {
    if (!g.load_into(w, level)) return false;
    w.step();
    return true;
  }
  AnimationController& anim(const std::string& id) { return get<AnimationController>(id); }
  // Both the steering and the agent have to be on; one without the other does not count as
  // walking.
  bool walking(const std::string& id) {
    return get<NavMeshTest>(id).enabled() && get<NavAgent>(id).enabled();
  }
};

// Two clocks run from the first contact: the clean ends at 2 s and the spot re-arms at 6 s. The
// son is back inside at about 2.2 s, between the two, and must be ignored; after 6 s he must be
// served again.
TEST(SafaiProgram, AFamilyMemberCleansWalksOnAndTheSpotReArms) {
  Spot s("son");
  ASSERT_TRUE(s.load_level(0)) << s.w.error_text();
  s.put("son", kInside);
  EXPECT_EQ(s.anim("son").current_state(), "Wave");
  EXPECT_TRUE(s.anim("son").applyRootMotion);
  EXPECT_FALSE(s.get<BoxCollider>("spot").enabled());
  EXPECT_TRUE(s.get<SafaiProgram>("spot").Done);
  EXPECT_TRUE(s.on("sponge"));
  EXPECT_FALSE(s.on("dirt"));
  EXPECT_TRUE(s.on("joystick")) << "a family member's clean leaves the player alone";

  s.w.run_for(1.9);
  EXPECT_FALSE(s.walking("son"));
  s.w.run_for(0.2);
  EXPECT_TRUE(s.walking("son"));
  EXPECT_EQ(s.get<NavMeshTest>("son").Destination.try_get(), &s.obj("nextPlace").transform());
  EXPECT_FALSE(s.anim("son").applyRootMotion) << "the cleaning's root motion ends with it";

  // Back again before the spot re-arms: not served a second time.
  s.get<NavMeshTest>("son").set_enabled(false);
  // With his navigation off, the son stays where the test puts him instead of walking on to
  // nextPlace.
  s.get<NavAgent>("son").set_enabled(false);
  s.put("son", kOutside);
  // Idle is played by hand so that a Wave seen later must come from a new clean and not be left
  // over from the first.
  s.anim("son").play("Idle");
  s.put("son", kInside);
  EXPECT_EQ(s.anim("son").current_state(), "Idle");
  // He is taken out before the spot re-arms, so that the put further down is a fresh entry. The
  // three moves take 0.06 s, which brings the 3.9 s wait to about 6.1 s after the first contact.
  s.put("son", kOutside);
  s.w.run_for(3.9);  // 6 s after the clean began: re-armed
  EXPECT_TRUE(s.get<BoxCollider>("spot").enabled());
  EXPECT_FALSE(s.get<SafaiProgram>("spot").Done);
  s.put("son", kInside);
  EXPECT_EQ(s.anim("son").current_state(), "Wave") << "the next pass is served";
  EXPECT_TRUE(s.on("spot")) << "a family member's spot stays";
}

// The daughter would be served if any family member would do, the mother if being the player were
// enough. Done staying false and the dirt staying on show that neither started a clean.
TEST(SafaiProgram, OnlyTheCharacterWithItsNameCounts) {
  Spot s("son");
  ASSERT_TRUE(s.load_level(0)) << s.w.error_text();
  s.put("daughter", kInside);
  EXPECT_NE(s.anim("daughter").current_state(), "Wave");
  EXPECT_FALSE(s.get<SafaiProgram>("spot").Done);
  EXPECT_TRUE(s.on("dirt"));
  // The player walking in changes nothing either.
  s.put("mother", kInside);
  EXPECT_TRUE(s.on("joystick"));
  EXPECT_FALSE(s.get<SafaiProgram>("spot").Done);
}

// Outside the cleaning day the player ends up like a family member, walking on by navigation, but
// her controls stay away and nextPlace is only a goal to walk to: it is not activated.
TEST(SafaiProgram, ThePlayerOutsideTheCleaningDayIsSentWalkingWithoutControls) {
  Spot s("mother");
  ASSERT_TRUE(s.load_level(0)) << s.w.error_text();
  s.get<GameManager>("gm").GuiOn();
  s.get<GameManager>("gm").CharacterControls();
  s.put("mother", kInside);
  EXPECT_FALSE(s.on("joystick"));
  EXPECT_FALSE(s.on("pauseBtn"));
  EXPECT_EQ(s.anim("mother").current_state(), "Wave");
  s.w.run_for(2.1);
  EXPECT_TRUE(s.walking("mother"));
  EXPECT_FALSE(s.get<PlayerMove>("mother").enabled()) << "she walks by navigation, not the stick";
  EXPECT_FALSE(s.on("joystick"));
  EXPECT_FALSE(s.on("pauseBtn"));
  EXPECT_FALSE(s.on("nextPlace"));
  // The extra frame leaves room for the removal to take effect before the spot is looked up.
  s.w.step();
  EXPECT_EQ(s.w.by_id("spot"), nullptr) << "a spot the player used serves once";
}

// The same spot in level 25 ends the other way round: nextPlace is activated, joystick and pause
// button return, and the mother is not sent walking.
TEST(SafaiProgram, OnTheCleaningDayThePlayerGetsTheControlsBackAndTheNextStep) {
  Spot s("mother", json::object(), 26);
  ASSERT_TRUE(s.load_level(25)) << s.w.error_text();
  s.get<GameManager>("gm").GuiOn();
  s.get<GameManager>("gm").CharacterControls();
  s.put("mother", kInside);
  EXPECT_FALSE(s.on("joystick"));
  s.w.run_for(1.9);
  EXPECT_FALSE(s.on("nextPlace"));
  s.w.run_for(0.2);
  EXPECT_TRUE(s.on("nextPlace"));
  EXPECT_TRUE(s.on("joystick"));
  EXPECT_TRUE(s.on("pauseBtn"));
  EXPECT_FALSE(s.anim("mother").applyRootMotion);
  EXPECT_FALSE(s.walking("mother"));
  s.w.step();
  EXPECT_EQ(s.w.by_id("spot"), nullptr);
}

TEST(SafaiProgram, OnTheCleaningDayAFamilyMemberStillWalksOnAndLeavesThePlayerAlone) {
  Spot s("son", json::object(), 26);
  ASSERT_TRUE(s.load_level(25)) << s.w.error_text();
  // The joystick is switched off beforehand, so that a son's clean that wrongly gave the controls
  // back would be seen.
  s.get<GameManager>("gm").CharacterControlsOff();
  s.put("son", kInside);
  s.w.run_for(2.1);
  EXPECT_TRUE(s.walking("son"));
  EXPECT_FALSE(s.on("joystick")) << "the player's controls are not the son's to give back";
  EXPECT_TRUE(s.on("spot"));
}

// Each case starts from the value its setting has to change: Pick from false to true, Drop from
// true to false. With neither, a pose already held has to survive.
TEST(SafaiProgram, TrayPoseComesAndGoesOnEveryEntry) {
  struct Case {
    const char* name;
    json fields;
    bool before;
    bool after;
  };
  for (const Case& c :
       {Case{"pick", {{"Pick", true}}, false, true}, Case{"drop", {{"Drop", true}}, true, false},
        Case{"neither", json::object(), true, true}}) {
    SCOPED_TRACE(c.name);
    Spot s("son", c.fields);
    ASSERT_TRUE(s.load_level(0)) << s.w.error_text();
    s.anim("son").set_bool("tray", c.before);
    s.put("son", kInside);
    EXPECT_EQ(s.anim("son").get_bool("tray"), c.after);
    // Busy, the spot still sets the pose on a second contact.
    s.anim("son").set_bool("tray", c.before);
    // Called directly because the spot's collider is off during a clean, so walking in again would
    // report no contact. The bool was put back just before, so this second call has to change it
    // anew.
    s.get<SafaiProgram>("spot").on_trigger_enter(s.get<CharacterMover>("son"));
    EXPECT_EQ(s.anim("son").get_bool("tray"), c.after);
  }
}

TEST(SafaiProgram, TheCleaningSoundFollowsTheSoundSetting) {
  for (const int pref : {1, 0}) {
    SCOPED_TRACE(pref);
    Spot s("son", {{"sound", "key"}});
    // Written before the level loads, so that the setting already holds when the scene starts.
    s.w.prefs().set_int("SoundOnPref", pref);
    ASSERT_TRUE(s.load_level(0)) << s.w.error_text();
    s.put("son", kInside);
    const auto played = s.w.runtime().service<Audio>().played("key");
    ASSERT_EQ(played.size(), pref == 1 ? 1u : 0u);
    if (!played.empty()) {
      EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
      // The sound is played on the game manager's object and not on the spot.
      EXPECT_EQ(played[0].object, s.obj("gm").path());
    }
  }
}

}  // namespace
}  // namespace hollyfen
