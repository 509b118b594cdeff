// The car workshop: the arrival, the order of new parts, the paints and their stored number;
// and the one-object material swap.
#include "game/car/car_design.h"

#include <gtest/gtest.h>

#include "../tasks/task_scene.h"
#include "game/car/change_material.h"
#include "game/core/game_manager.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "platform/audio/audio.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::kInside;
using testing::TaskScene;
using testing::thing;
using testing::volume;

// The family car, driven (tagged "Player", with a solid box), parked beside the workshop.
void make_driven_car(TaskScene& t) {
  // Edits the scene data, so it has to run before load. The tag is what the workshop reacts to.
  t.g.object("car")["tag"] = "Player";
  t.g.object("car")["components"].push_back({{"type", "BoxCollider"}, {"size", {1.8, 1, 4}}});
}

// Builds the scene data first, loads it once, and only then touches live components. Objects added
// after load would not be in the World.
struct Workshop : TaskScene {
  Workshop() {
    make_driven_car(*this);
    // These start hidden so that a test can see the workshop bring them up; the two markers below
    // start shown because arrival must hide them.
    for (const char* id : {"parts", "tyres", "canvas", "partsPanel", "paintPanel"})
      add(thing(id, false));
    add(thing("marker0"));
    add(thing("marker1"));
    add(volume("workshop", kInside,
               json::array({{{"type", "CarDesign"},
                             {"Car", "@car"},
                             {"CarBody", "@carBody"},
                             {"CarMergedParts", "@parts"},
                             {"Tire", "@tyres"},
                             {"GM", "@gm"},
                             {"Particles", {"@marker0", "@marker1"}},
                             {"NewMat", {"paint0", "paint1", "paint2"}},
                             {"CarDesignCanvas", "@canvas"},
                             {"PartsPanel", "@partsPanel"},
                             {"PaintPanel", "@paintPanel"},
                             {"CarPartsMergeSound", "click"}}})));
    // The scene starts as if the drive were under way, with the car's camera and the vehicle
    // canvas on, so that arrival has something to switch off.
    g.object("carCam")["active"] = true;
    EXPECT_TRUE(load()) << w.error_text();
    w.component<Canvas>("vehicleCanvas")->set_enabled(true);
  }
  CarDesign& shop() { return get<CarDesign>("workshop"); }
  // Slot 6 is the one the workshop paints; before any press it holds "car_body".
  std::string paint() { return get<MeshRenderer>("carBody").materials[6].name; }
  // Drives in and waits for the parts panel.
  void arrive() {
    // The parts panel comes up between 4.9 s and 5.1 s after entry, so a wait of 5.1 s is just
    // enough.
    put("car", kInside);
    w.run_for(5.1);
  }
};

TEST(CarDesign, TheCarHaltsAndIsPresentedBeforeThePartsPanelShows) {
  Workshop t;
  // The son stands in the same place the car will, and the collider staying on shows that the
  // entry was ignored. He is moved out again before the car comes.
  t.put("son", kInside);
  EXPECT_TRUE(t.get<BoxCollider>("workshop").enabled()) << "only the player sets it off";
  t.put("son", {0, 0, 0});

  t.put("car", kInside);
  EXPECT_FALSE(t.on("marker0"));
  EXPECT_FALSE(t.on("marker1"));
  // With its collider off the workshop can't be set off a second time.
  EXPECT_FALSE(t.get<BoxCollider>("workshop").enabled());
  EXPECT_FLOAT_EQ(t.get<RigidBody>("car").drag, 5.0f);
  EXPECT_FALSE(t.get<Canvas>("vehicleCanvas").enabled());
  EXPECT_FALSE(t.on("pauseBtn"));
  // The waits bracket each change from both sides. The camera switches between 0.9 s and 1.1 s,
  // and the panel shows between 4.9 s and 5.1 s.
  t.w.run_for(0.9);
  EXPECT_TRUE(t.on("carCam"));
  t.w.run_for(0.2);
  EXPECT_FALSE(t.on("carCam"));
  EXPECT_TRUE(t.on("successCam"));
  t.w.run_for(3.8);
  EXPECT_FALSE(t.on("partsPanel"));
  t.w.run_for(0.2);
  EXPECT_TRUE(t.on("canvas"));
  EXPECT_TRUE(t.on("partsPanel"));
  EXPECT_FALSE(t.on("paintPanel"));
}

TEST(CarDesign, OrderedPartsShowSevenSecondsLaterAndThePaintsSixAfterThat) {
  Workshop t;
  t.arrive();
  Audio& audio = t.w.runtime().service<Audio>();
  t.shop().CarParts();
  EXPECT_FALSE(t.on("partsPanel"));
  // The waits below are counted from this step. The sound falls between 2.9 s and 3.1 s, the parts
  // between 6.8 s and 7.0 s, and the paints between 12.8 s and 13.0 s.
  t.w.step();
  EXPECT_TRUE(t.on("eye"));
  EXPECT_EQ(t.get<EyeCutScene>("eye").Statement, "Modifying Car");
  EXPECT_FLOAT_EQ(t.get<EyeCutScene>("eye").TextTime, 6.0f);
  t.w.run_for(2.9);
  EXPECT_TRUE(audio.played("click").empty());
  t.w.run_for(0.2);
  const auto played = audio.played("click");
  ASSERT_EQ(played.size(), 1u) << "the fitting sound plays with sound effects off too";
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
  t.w.run_for(3.7);
  EXPECT_FALSE(t.on("parts"));
  t.w.run_for(0.2);
  EXPECT_TRUE(t.on("parts"));
  EXPECT_TRUE(t.on("tyres"));
  t.w.run_for(5.8);
  EXPECT_FALSE(t.on("paintPanel"));
  t.w.run_for(0.2);
  EXPECT_TRUE(t.on("paintPanel"));
}

TEST(CarDesign, EveryPaintPressRepaintsAndTheLastOneIsStored) {
  Workshop t;
  // Painting works without arriving first, so the test skips the drive and the waits.
  t.shop().CarPaint(2);
  EXPECT_EQ(t.paint(), "paint2");
  t.shop().CarPaint(1);
  EXPECT_EQ(t.paint(), "paint1");
  // The default of -1 tells a missing pref apart from paint 0.
  EXPECT_EQ(t.w.prefs().get_int("CarPaint", -1), 1);
  EXPECT_EQ(t.get<MeshRenderer>("carBody").materials[5].name, "car_body") << "only slot 6 changes";
}

TEST(CarDesign, AnUnknownPaintChangesNothingAndStoresNothing) {
  Workshop t;
  t.w.prefs().set_int("CarPaint", 2);
  // There are three paints, so 0 to 2 are valid; 3 is the first past the end and -1 the first
  // below. Each call has its own guard, so a fault in one does not keep the other from running.
  t.w.runtime().guard(&t.shop(), "CarPaint", [&] { t.shop().CarPaint(3); });
  t.w.runtime().guard(&t.shop(), "CarPaint", [&] { t.shop().CarPaint(-1); });
  EXPECT_EQ(t.paint(), "car_body");
  EXPECT_EQ(t.w.prefs().get_int("CarPaint", -1), 2);
}

TEST(CarDesign, ConfirmingWinsTheLevelWithThePaintAsStored) {
  Workshop t;
  t.w.prefs().set_int("CarPaint", 2);
  t.arrive();
  // Shown by hand to skip the thirteen seconds that ordering parts would take.
  t.obj("paintPanel").set_active(true);
  t.shop().CarPaintOk();
  EXPECT_FALSE(t.on("paintPanel"));
  t.w.run_for(3.0);
  EXPECT_TRUE(t.on("win"));
  // No paint was pressed in this run, so confirming must leave the earlier choice of 2 as it was.
  EXPECT_EQ(t.w.prefs().get_int("CarPaint", -1), 2);
}

TEST(CarDesign, LintWantsTheSamePaintsAsTheGameManager) {
  // Lint reads the scene as text, so nothing is loaded, and the single object "x" can fill the
  // references that don't matter here.
  TaskScene t;
  t.add(thing("x"));
  t.add(volume("workshop", kInside,
               json::array({{{"type", "CarDesign"},
                             {"Car", "@car"},
                             {"CarBody", "@carBody"},
                             {"CarMergedParts", "@x"},
                             {"Tire", "@x"},
                             {"GM", "@gm"},
                             {"NewMat", {"paint0", "paint2", "paint1"}},
                             {"CarDesignCanvas", "@x"},
                             {"PartsPanel", "@x"},
                             {"PaintPanel", "@x"}}})));
  t.w.set_assets(testing::GameplayScene::assets());
  const auto problems = t.w.lint(t.g.data().dump());
  // Other problems may be reported for this sparse scene, so only a message that names CarMats
  // counts. The list above holds the right paints with the last two swapped, so order matters, not
  // just membership.
  bool found = false;
  for (const auto& p : problems) found |= p.message.find("CarMats") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST(ChangeMaterial, OnlyTheGivenObjectRepaintsTheSlotWhateverItsTag) {
  TaskScene t;
  // Slot 3 is used so that a swap that ignored MeshIndex and painted the workshop's slot 6 would
  // be caught.
  t.add(volume("swap", kInside,
               json::array({{{"type", "ChangeMaterial"},
                             {"Character", "@son"},
                             {"Body", "@carBody"},
                             {"MeshIndex", 3},
                             {"mat", "paint1"}}})));
  ASSERT_TRUE(t.load()) << t.w.error_text();
  MeshRenderer& body = t.get<MeshRenderer>("carBody");
  // She carries the tag that sets off the workshop, yet the swap must ignore her, because it looks
  // for the object given as Character.
  t.put("mother", kInside);  // the player, tagged "Player"
  EXPECT_EQ(body.materials[3].name, "car_body");
  t.put("son", kInside);
  EXPECT_EQ(body.materials[3].name, "paint1");
  EXPECT_EQ(body.materials[6].name, "car_body");
}

}  // namespace
}  // namespace hollyfen
