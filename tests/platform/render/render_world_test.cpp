// What the client is told to draw: matrices, material slots, visibility, projection.
#include "platform/render/render_world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// Builds small worlds and checks the snapshot that RenderWorld makes of them: which items it
// holds, where they are, and how they look. Tests about items mostly pass in a fixed top-down
// view, so they need no camera; tests of projection and culling make a Camera and step the world
// first. Material names and the walking controller come from this manifest, which the fixture
// installs before each test. Changes made between two snapshots must show in the second.
const char* kAssets = R"({
  "materials": {
    "body":  { "color": "#202020" },
    "glass": { "color": [0.6, 0.8, 1.0, 0.5] },
    "red":   { "color": "#ff0000" },
    "green": { "color": "#00ff00", "pattern": "checks", "color2": "#ffffff", "scale": 2 },
    "blue":  { "color": "#0000ff" }
  },
  "controllers": {
    "person": { "default": "Idle", "states": { "Idle": {}, "Walking": {}, "run": {} } }
  }
})";

class RenderWorldTest : public ::testing::Test {
 protected:
  void SetUp() override { w.set_assets(nlohmann::json::parse(kAssets)); }
  RenderWorld& render() { return w.runtime().service<RenderWorld>(); }
  // Items of one renderer, in order.
  std::vector<RenderItem> items_of(const RenderSnapshot& s, const MeshRenderer& r) {
    // One renderer can give several items, one for its own mesh and one for each part, so they are
    // picked out by the renderer's address.
    std::vector<RenderItem> out;
    for (const RenderItem& i : s.items) {
      if (i.renderer == &r) out.push_back(i);
    }
    return out;
  }
  World w;
};

TEST_F(RenderWorldTest, ReplacedMaterialSlotShowsInTheNextSnapshot) {
  // A car body: the chassis wears slot 6 (the paint), the windows slot 1.
  SceneObject& car = w.make("car");
  auto& body = car.add_component<MeshRenderer>();
  // With no mesh of its own the renderer yields only its two parts, so before[0] is the chassis
  // and before[1] the windows.
  body.mesh = MeshShape::none;
  // Seven entries, slots 0 to 6; "red" is in the last one.
  body.materials =
      List<Material>{Material("body"), Material("glass"), Material("body"), Material("body"),
                     Material("body"), Material("body"),  Material("red")};
  // The fields are mesh, position, rotation, scale and slot. glm::quat takes w first, so (1, 0, 0,
  // 0) means no rotation.
  body.parts.push_back({MeshShape::box, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0), {2, 1, 4}, 6});
  body.parts.push_back({MeshShape::box, {0, 1.2f, 0}, glm::quat(1, 0, 0, 0), {1.8f, 0.5f, 2}, 1});
  w.step();
  auto before = items_of(render().snapshot_from(top_down_view({}, 10, 1), false), body);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[0].look.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(before[0].slot, 6);
  EXPECT_FLOAT_EQ(before[1].look.color.a, 0.5f);

  // Read the list, replace a slot, write it back: the way the game repaints the car.
  auto mats = body.materials;
  mats[6] = Material("blue");
  body.materials = mats;
  // No step comes between the change and this snapshot, so looks have to be resolved when the
  // snapshot is taken.
  auto after = items_of(render().snapshot_from(top_down_view({}, 10, 1), false), body);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].look.color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(after[1].look, before[1].look);
}

TEST_F(RenderWorldTest, PartsArePlacedInTheObjectsSpace) {
  SceneObject& o = w.make("o");
  o.transform().set_position({10, 0, 0});
  o.transform().set_euler_angles({0, 90, 0});  // +Z of the object points along world +X
  auto& r = o.add_component<MeshRenderer>();
  r.materials = List<Material>{Material("red")};
  r.parts.push_back({MeshShape::sphere, {0, 0, 2}, glm::quat(1, 0, 0, 0), {0.5f, 0.5f, 0.5f}, 0});
  const auto items = items_of(render().snapshot_from(top_down_view({}, 50, 1), false), r);
  // The renderer's own mesh, a box by default, comes first and the sphere part second.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].mesh, MeshShape::box);
  EXPECT_NEAR(items[0].center.x, 10.0f, 1e-4f);
  EXPECT_EQ(items[1].mesh, MeshShape::sphere);
  // Local (0, 0, 2) turned by 90 degrees becomes (2, 0, 0); added to the object's x of 10 this
  // gives 12.
  EXPECT_NEAR(items[1].center.x, 12.0f, 1e-4f);
  EXPECT_NEAR(items[1].center.z, 0.0f, 1e-4f);
  // A scale of 0.5 gives half sizes of 0.25, and the radius is the diagonal of those, about 0.433.
  // It encloses the part's box, so it is larger than the sphere itself.
  EXPECT_NEAR(items[1].radius, glm::length(glm::vec3(0.25f)), 1e-4f);
}

TEST_F(RenderWorldTest, SlotLooksForEmptyMissingAndUnknownMaterials) {
  SceneObject& o = w.make("o");
  auto& r = o.add_component<MeshRenderer>();
  // Set in code because loading a scene refuses a material name the manifest lacks.
  r.materials = List<Material>{Material(""), Material("nonexistent")};
  r.parts.push_back({MeshShape::box, {}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 1});
  r.parts.push_back({MeshShape::box, {}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 9});
  // A negative slot has to be caught like one past the end, or it would read before the start of
  // the list.
  r.parts.push_back({MeshShape::box, {}, glm::quat(1, 0, 0, 0), {1, 1, 1}, -1});
  const auto items = items_of(render().snapshot_from(top_down_view({}, 10, 1), false), r);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].look, default_material_look());  // an empty slot
  EXPECT_EQ(items[1].look, missing_material_look());  // a name the manifest lacks
  EXPECT_EQ(items[2].look, default_material_look());  // past the end of the list
  EXPECT_EQ(items[3].look, default_material_look());
}

TEST_F(RenderWorldTest, HiddenRenderersAreLeftOut) {
  SceneObject& shown = w.make("shown");
  shown.add_component<MeshRenderer>();
  SceneObject& off = w.make("off");
  off.add_component<MeshRenderer>().set_enabled(false);
  SceneObject& parent = w.make("parent");
  SceneObject& child = w.make("child", &parent);
  child.add_component<MeshRenderer>();
  // The child's own flag is still on; it is hidden through its parent alone.
  parent.set_active(false);
  SceneObject& none = w.make("none");
  none.add_component<MeshRenderer>().mesh = MeshShape::none;
  const RenderSnapshot s = render().snapshot_from(top_down_view({}, 10, 1), false);
  ASSERT_EQ(s.items.size(), 1u);
  EXPECT_EQ(&s.items[0].renderer->object(), &shown);
}

TEST_F(RenderWorldTest, ViewKeepsTheAuthoredHandedness) {
  SceneObject& cam = w.make("cam");
  cam.add_component<Camera>();
  w.step();
  const RenderSnapshot s = render().snapshot(16.0f / 9.0f);
  ASSERT_TRUE(s.camera);
  // Straight ahead is the middle; +X is right, +Y is up; behind the camera is nowhere.
  const auto ahead = s.camera->to_ndc({0, 0, 5});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead->y, 0.0f, 1e-5f);
  // x and y are 1 at depth 5 here and below, so only the sign is checked and the lens angle does
  // not matter.
  EXPECT_GT(s.camera->to_ndc({1, 0, 5})->x, 0.0f);
  EXPECT_GT(s.camera->to_ndc({0, 1, 5})->y, 0.0f);
  // A point behind the camera has a negative w, and dividing by it would put the point back on the
  // screen, flipped. An empty result prevents that.
  EXPECT_FALSE(s.camera->to_ndc({0, 0, -5}));
  // Turning the camera to look along +X brings that point to the middle.
  cam.transform().set_euler_angles({0, 90, 0});
  // Taken without another step, so the view follows the camera's transform as it is now.
  const auto turned = render().snapshot(1.0f).camera->to_ndc({5, 0, 0});
  ASSERT_TRUE(turned);
  EXPECT_NEAR(turned->x, 0.0f, 1e-5f);
}

TEST_F(RenderWorldTest, CullingDropsWhatTheCameraCannotSee) {
  w.make("cam").add_component<Camera>();
  SceneObject& front = w.make("front");
  front.transform().set_position({0, 0, 10});
  front.add_component<MeshRenderer>();
  SceneObject& behind = w.make("behind");
  behind.transform().set_position({0, 0, -10});
  behind.add_component<MeshRenderer>();
  SceneObject& edge = w.make("edge");  // centre outside the view, but reaching into it
  edge.transform().set_position({8.0f, 0, 10});
  // Six units wide around x = 8, the box spans 5 to 11 at depth 10. A test of the centre alone
  // would drop it.
  edge.transform().set_local_scale({6, 1, 1});
  edge.add_component<MeshRenderer>();
  SceneObject& far = w.make("far");
  // Straight ahead, so only its distance can rule it out.
  far.transform().set_position({0, 0, 900});
  far.add_component<MeshRenderer>();
  w.step();
  const RenderSnapshot s = render().snapshot(1.0f);
  std::vector<std::string> names;
  for (const RenderItem& i : s.items) names.push_back(i.renderer->object().name());
  EXPECT_EQ(names, (std::vector<std::string>{"front", "edge"}));
  // With culling off all four objects come back, which shows that the view removed the other two
  // and nothing else did.
  EXPECT_EQ(render().snapshot(1.0f, false).items.size(), 4u);
}

TEST_F(RenderWorldTest, NonsenseLensValuesStillGiveAUsableView) {
  SceneObject& cam = w.make("cam");
  Camera& c = cam.add_component<Camera>();
  // A zero angle and the zero aspect ratio passed below would each put a division by zero in the
  // projection, so the values have to be corrected before use.
  c.fieldOfView = 0.0f;
  c.near = -1.0f;
  c.far = 0.0f;
  w.step();
  const RenderSnapshot s = render().snapshot(0.0f);
  ASSERT_TRUE(s.camera);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(s.camera->projection[i][j]));
  }
  // Finite numbers are not enough: a point in front must still land somewhere.
  EXPECT_TRUE(s.camera->to_ndc({0, 0, 5}));
}

TEST_F(RenderWorldTest, MirroredObjectsAreMarked) {
  SceneObject& o = w.make("o");
  o.transform().set_local_scale({-1, 1, 1});
  o.add_component<MeshRenderer>();
  SceneObject& p = w.make("p");
  // Two flipped axes cancel out: -1 * -1 * 1 is 1, the same as half a turn about Z. One flipped
  // axis gives -1, which reverses the winding of triangles.
  p.transform().set_local_scale({-1, -1, 1});
  p.add_component<MeshRenderer>();
  const RenderSnapshot s = render().snapshot_from(top_down_view({}, 10, 1), false);
  ASSERT_EQ(s.items.size(), 2u);
  EXPECT_TRUE(s.items[0].mirrored);
  EXPECT_FALSE(s.items[1].mirrored);
}

TEST_F(RenderWorldTest, SunComesFromTheFirstActiveLightOrTheDefault) {
  // With no light in the world the values of a default SunView apply.
  EXPECT_EQ(render().sun().intensity, SunView{}.intensity);
  SceneObject& off = w.make("off");
  // Made first and bright, so it would win if inactive lights were counted.
  off.add_component<Light>().intensity = 7.0f;
  off.set_active(false);
  SceneObject& sun = w.make("sun");
  Light& l = sun.add_component<Light>();
  l.intensity = 0.5f;
  sun.transform().set_euler_angles({90, 0, 0});  // pitched down: shining straight down
  const SunView v = render().sun();
  EXPECT_FLOAT_EQ(v.intensity, 0.5f);
  EXPECT_NEAR(v.direction.y, -1.0f, 1e-5f);
  // Negative intensity is raised to 0, so a light cannot take light away.
  l.intensity = -3.0f;
  EXPECT_FLOAT_EQ(render().sun().intensity, 0.0f);
}

TEST_F(RenderWorldTest, CharactersBobOnlyWhileWalkingOrRunning) {
  // The controller sits on the mother and the mesh on her child, so the bob has to be found
  // through the parent.
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "mother", "transform": { "position": [0, 0, 0] },
      "components": [ { "type": "AnimationController", "controller": "person" } ],
      "children": [
        { "id": "body", "components": [ { "type": "MeshRenderer", "mesh": "capsule" } ] } ] }
  ] })"))
      << w.error_text();
  auto* anim = w.component<AnimationController>("mother");
  ASSERT_NE(anim, nullptr);
  auto height = [&] {
    const RenderSnapshot s = render().snapshot_from(top_down_view({}, 10, 1), false);
    // The body is the only item. at() throws if it is missing, where [] would read outside the
    // list.
    return s.items.at(0).center.y;
  };
  w.step(10);
  EXPECT_FLOAT_EQ(height(), 0.0f);
  anim->play("Walking");
  // Starting values that the first samples replace, as long as the height lies between 0 and 1.
  float highest = 0.0f, lowest = 1.0f;
  for (int i = 0; i < 60; ++i) {
    w.step();
    highest = std::max(highest, height());
    lowest = std::min(lowest, height());
  }
  // Over 60 steps the peak must pass 0.03 but stay under 0.1, and the low point must come back to
  // below 0.01.
  EXPECT_GT(highest, 0.03f);
  EXPECT_LT(highest, 0.1f);
  EXPECT_LT(lowest, 0.01f);
  anim->play("Idle");
  w.step();
  // One step after returning to Idle the offset is gone completely; it does not fade out.
  EXPECT_FLOAT_EQ(height(), 0.0f);
  // The bob is drawn only: the object's transform stays where the game put it.
  anim->play("run");
  // Seven steps carry the run cycle away from its low point, so the drawn height is above 0 while
  // the transform still reads 0.
  w.step(7);
  EXPECT_FLOAT_EQ(w.by_id("body")->transform().position().y, 0.0f);
  EXPECT_GT(height(), 0.0f);
}

TEST_F(RenderWorldTest, MeshRendererReadsPartsAndMaterialsFromTheScene) {
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "car", "components": [ { "type": "MeshRenderer", "mesh": "none",
        "materials": ["body", "glass"], "castShadows": false,
        "parts": [ { "mesh": "box", "position": [0, 0.5, 0], "scale": [2, 1, 4], "slot": 0 },
                   { "mesh": "cylinder", "rotation": [0, 0, 90], "slot": 1 } ] } ] }
  ] })"))
      << w.error_text();
  auto* r = w.component<MeshRenderer>("car");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mesh, MeshShape::none);
  ASSERT_EQ(r->parts.size(), 2u);
  EXPECT_EQ(r->parts[1].mesh, MeshShape::cylinder);
  EXPECT_FALSE(r->castShadows);
  EXPECT_EQ(r->material_at(1).name, "glass");
  // Slot 2 is past the two materials given and yields an empty name, which is drawn with the
  // default look.
  EXPECT_EQ(r->material_at(2).name, "");
  // A material name the manifest lacks is refused at load.
  EXPECT_FALSE(w.load(R"({ "objects": [
    { "id": "x", "components": [ { "type": "MeshRenderer", "materials": ["chrome"] } ] } ] })"));
}

}  // namespace
}  // namespace hollyfen
