// Frames per second of the desktop client's drawing at 1280 × 720 on a demo scene: a house of
// boxes, a garden with trees, the family of four, the car and a full interface. Needs a display
// (under CI: xvfb-run with Mesa's software renderer).
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "client/frame_capture.h"
#include "client/frame_renderer.h"
#include "client/gl_window.h"
#include "platform/data/content.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace hollyfen {
namespace {

// Measures how fast the client draws whole frames, on a scene put together in code from the asset
// table here and on the content's gameplay scene. Either case opens a Drawing (window, off-screen
// target and renderer), then makes a Runtime, fills its scene and sets a render hook. The timed
// loops draw nothing themselves: step() reaches the renderer through the hook, and glFinish()
// waits for the result. The Drawing must exist before the Runtime and outlive it, because the hook
// keeps a pointer to it.
const char* kAssets = R"({
  "materials": {
    "grass": { "color": "#5aa04a" }, "wall": { "color": "#efe6d2" }, "roof": { "color": "#a84432" },
    "floor": { "color": "#b08a5a", "pattern": "checks", "color2": "#9a764a", "scale": 1 },
    "trunk": { "color": "#6b4a2a" }, "leaves": { "color": "#3f8a3a" },
    "skin": { "color": "#f0c8a0", "pattern": "face", "color2": "#2a1a10" },
    "shirt": { "color": "#d04050", "pattern": "stripes", "color2": "#ffffff", "scale": 6 },
    "pants": { "color": "#304070" }, "paint": { "color": "#2060c0", "gloss": 0.8 },
    "glass": { "color": [0.6, 0.8, 0.95, 0.5], "gloss": 1 }, "tyre": { "color": "#202020" }
  },
  "sprites": { "button": { "shape": "rounded", "radius": 24 }, "ring": { "shape": "ring" },
               "knob": { "shape": "circle" } }
})";

// For a box, pos is the centre and scale the full size: a wall 3 high at y 1.5 stands from 0 to 3,
// and the roof, 0.4 thick at y 3.2, rests on it.
void box(Runtime& rt, const char* material, glm::vec3 pos, glm::vec3 scale,
         MeshShape mesh = MeshShape::box) {
  SceneObject& o = rt.scene().create_object("part");
  o.transform().set_position(pos);
  o.transform().set_local_scale(scale);
  auto& r = o.add_component<MeshRenderer>();
  r.mesh = mesh;
  r.materials = List<Material>{Material(material)};
}

// One renderer draws the whole figure from three parts, its own mesh being none. The last number
// of a part is its index into materials, so the order of that list matters.
void person(Runtime& rt, glm::vec3 at, float height) {
  SceneObject& o = rt.scene().create_object("person");
  o.transform().set_position(at);
  auto& r = o.add_component<MeshRenderer>();
  r.mesh = MeshShape::none;
  r.materials = List<Material>{Material("shirt"), Material("pants"), Material("skin")};
  // The measures below fit a height of 1.8, where k is 1. At 1.1, k is about 0.61 and the head's
  // centre drops from 1.6 to about 0.98.
  const float k = height / 1.8f;
  r.parts.push_back({MeshShape::capsule,
                     {0, 1.15f * k, 0},
                     glm::quat(1, 0, 0, 0),
                     glm::vec3(0.45f, 0.3f, 0.3f) * k,
                     0});
  r.parts.push_back({MeshShape::capsule,
                     {0, 0.45f * k, 0},
                     glm::quat(1, 0, 0, 0),
                     glm::vec3(0.35f, 0.45f, 0.25f) * k,
                     1});
  r.parts.push_back(
      {MeshShape::sphere, {0, 1.6f * k, 0}, glm::quat(1, 0, 0, 0), glm::vec3(0.32f) * k, 2});
}

void demo_scene(Runtime& rt) {
  rt.content()->set_assets(AssetManifest(nlohmann::json::parse(kAssets)));
  SceneObject& cam = rt.scene().create_object("camera");
  cam.add_component<Camera>();
  cam.transform().set_position({0, 6, -14});
  cam.transform().look_at({0, 1, 4});
  SceneObject& sun = rt.scene().create_object("sun");
  sun.add_component<Light>();
  sun.transform().set_euler_angles({50, -30, 0});
  box(rt, "grass", {0, 0, 0}, {8, 1, 8}, MeshShape::plane);
  // The house: floor, four walls with windows left as gaps, a roof.
  box(rt, "floor", {0, 0.05f, 6}, {10, 0.1f, 8});
  for (int i = 0; i < 5; ++i) {
    // Pieces 1.2 long every 1.6 leave gaps of 0.4: the first covers z 2.2 to 3.4, the next starts
    // at 3.8. The side at z 2 gets no pieces and stays open.
    box(rt, "wall", {-5, 1.5f, 2.8f + 1.6f * static_cast<float>(i)}, {0.2f, 3, 1.2f});
    box(rt, "wall", {5, 1.5f, 2.8f + 1.6f * static_cast<float>(i)}, {0.2f, 3, 1.2f});
    box(rt, "wall", {-4 + 2.0f * static_cast<float>(i), 1.5f, 10}, {1.6f, 3, 0.2f});
  }
  box(rt, "roof", {0, 3.2f, 6}, {10.4f, 0.4f, 8.4f});
  // Trees around the garden.
  for (int i = 0; i < 24; ++i) {
    // The last tree stands at 23 × 0.26 = 5.98 radians, short of the full circle's 6.28, so it
    // doesn't land on the first.
    const float a = static_cast<float>(i) * 0.26f;
    const glm::vec3 p(std::cos(a) * 18.0f, 0, std::sin(a) * 18.0f + 4.0f);
    box(rt, "trunk", p + glm::vec3(0, 1, 0), {0.3f, 2, 0.3f}, MeshShape::cylinder);
    box(rt, "leaves", p + glm::vec3(0, 2.6f, 0), {1.8f, 1.8f, 1.8f}, MeshShape::sphere);
  }
  // The family and the car.
  person(rt, {-2, 0, 0}, 1.8f);
  person(rt, {-0.8f, 0, 0}, 1.85f);
  person(rt, {0.4f, 0, 0}, 1.3f);
  person(rt, {1.4f, 0, 0}, 1.1f);
  SceneObject& car = rt.scene().create_object("car");
  car.transform().set_position({5, 0, -3});
  auto& body = car.add_component<MeshRenderer>();
  body.mesh = MeshShape::none;
  body.materials =
      List<Material>{Material("tyre"), Material("glass"), Material("tyre"), Material("tyre"),
                     Material("tyre"), Material("tyre"),  Material("paint")};
  body.parts.push_back({MeshShape::box, {0, 0.6f, 0}, glm::quat(1, 0, 0, 0), {1.8f, 0.6f, 4}, 6});
  body.parts.push_back(
      {MeshShape::box, {0, 1.15f, -0.2f}, glm::quat(1, 0, 0, 0), {1.6f, 0.5f, 2}, 1});
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the side and i / 2 the end, which gives the four corners. The quarter turn about
    // z lays the cylinder along x like an axle, so 0.25 becomes the wheel's width, and a centre at
    // 0.35, half of 0.7, sets it on the ground.
    const glm::vec3 p((i % 2 ? 0.9f : -0.9f), 0.35f, (i / 2 ? 1.3f : -1.3f));
    body.parts.push_back({MeshShape::cylinder,
                          p,
                          glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)),
                          {0.7f, 0.25f, 0.7f},
                          0});
  }
  // The play interface: a dozen buttons with labels, an instruction line, the joystick.
  SceneObject& canvas = rt.scene().create_object("canvas");
  canvas.add_component<Canvas>();
  // With both anchors and the pivot on one point, size is the element's full size and pos runs
  // from that corner of the canvas to the same corner of the element. Hence the negative offsets
  // at the top right and positive ones at the bottom left.
  auto element = [&](const char* name, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size) -> SceneObject& {
    SceneObject& o = rt.scene().create_object(name, &canvas);
    auto& l = o.add_component<RectLayout>();
    l.anchorMin = l.anchorMax = l.pivot = anchor;
    l.anchoredPosition = pos;
    l.sizeDelta = size;
    return o;
  };
  for (int i = 0; i < 12; ++i) {
    SceneObject& b =
        element("button", {1, 1}, {-30.0f, -30.0f - 80.0f * static_cast<float>(i)}, {260, 70});
    auto& img = b.add_component<Image>();
    img.sprite = Sprite("button");
    img.color = {0.2f, 0.5f, 0.9f, 0.9f};
    auto& t = b.add_component<Text>();
    t.text = "Button " + std::to_string(i);
    t.fontSize = 36;
    t.color = {1, 1, 1, 1};
    t.alignment = TextAlignment::middle_center;
  }
  SceneObject& line = element("instruction", {0.5f, 1}, {0, -30}, {1200, 90});
  line.add_component<Image>().color = {0, 0, 0, 0.5f};
  auto& t = line.add_component<Text>();
  t.text = "Walk to the kitchen and help with breakfast. Then take the plates to the table.";
  t.fontSize = 34;
  t.color = {1, 1, 1, 1};
  t.alignment = TextAlignment::middle_center;
  SceneObject& stick = element("stick", {0, 0}, {80, 80}, {300, 300});
  auto& ring = stick.add_component<Image>();
  ring.sprite = Sprite("ring");
  ring.color = {1, 1, 1, 0.6f};
  // The knob is a child of the canvas, not of the ring, so its numbers have to match the ring's
  // centre: 80 + 300 / 2 = 155 + 150 / 2 = 230.
  SceneObject& knob = element("knob", {0, 0}, {155, 155}, {150, 150});
  auto& k = knob.add_component<Image>();
  k.sprite = Sprite("knob");
  k.color = {1, 1, 1, 0.8f};
}

// A hidden window, an off-screen 1280 x 720 target and the renderer: what every case draws with.
struct Drawing {
  static constexpr int w = 1280;
  static constexpr int h = 720;
  // Declared first so that it is destroyed last: the target and the renderer are torn down while
  // the window still exists.
  std::unique_ptr<GlWindow> window;
  OffscreenTarget target;
  FrameRenderer renderer;

  // False (and the benchmark skipped) when there is no display or no OpenGL.
  bool open(benchmark::State& state) {
    std::string error;
    WindowOptions wo;
    wo.hidden = true;
    // With vsync on, a frame could wait for the display's refresh and the time would show that
    // wait.
    wo.vsync = false;
    window = GlWindow::open(wo, error);
    // The order counts: the target and the renderer need the open window, and && stops at the
    // first failure, so error holds that step's message. On false the caller must return without
    // drawing.
    if (window && target.create(w, h, error) && renderer.init({}, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
  }
  void draw_on(Runtime& rt) {
    rt.set_render_hook([this, &rt] {
      target.bind();
      renderer.draw(rt, w, h, AdSources{});
    });
  }
};

void BM_ClientFrame(benchmark::State& state) {
  Drawing d;
  if (!d.open(state)) return;
  RuntimeOptions ro;
  ro.echo_level = LogLevel::off;
  Runtime rt(ro);
  demo_scene(rt);
  const bool shadows = state.range(0) != 0;
  // Safe to dereference because demo_scene always adds a Light, the sun.
  if (!shadows) rt.scene().find<Light>()->shadows = false;
  d.draw_on(rt);
  Transform& cam = rt.scene().find<Camera>()->transform();
  long frames = 0;
  for (auto _ : state) {
    // The camera circles the garden so every frame sees something new.
    const float a = static_cast<float>(frames) * 0.01f;
    // The circle has radius 14 around x 0, z 4, inside the ring of trees at 18. At 0.01 radians a
    // frame, a full round takes about 628 frames.
    cam.set_position({std::sin(a) * 14.0f, 6.0f, -std::cos(a) * 14.0f + 4.0f});
    cam.look_at({0, 1, 4});
    rt.step();
    glFinish();  // the software renderer draws behind the call; count the finished frame
    ++frames;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // This is the count of the last frame drawn, not an average over the run.
  state.counters["draw_calls"] = d.renderer.last_draw_calls();
  state.SetLabel(d.window->renderer_name() + (shadows ? ", shadows" : ", no shadows"));
}
// Argument 1 runs with shadows, 0 without. Real time is used because drawing may go on outside the
// calling thread, where its CPU time would miss it; the fps rate is divided by the same clock.
BENCHMARK(BM_ClientFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The gameplay scene of the content with level 2 set up: the house, the street and the town,
// the family, the follow camera and the interface, shadows on.
void BM_ClientGameplayFrame(benchmark::State& state) {
  Drawing d;
  if (!d.open(state)) return;
  RuntimeOptions ro;
  ro.echo_level = LogLevel::off;
  ro.content_dir = HOLLYFEN_CONTENT_DIR;
  Runtime rt(ro);
  rt.prefs().set_int("Level", 2);
  std::vector<LoadError> errors;
  if (!rt.scenes().load_file_now(std::string(HOLLYFEN_CONTENT_DIR) + "/scenes/Gameplay.json",
                                 errors)) {
    state.SkipWithError("the gameplay scene does not load");
    return;
  }
  rt.run_for(1.5);  // past the start cover
  // Set only after the 1.5 seconds of warm-up, so those steps run without drawing.
  d.draw_on(rt);
  long frames = 0;
  for (auto _ : state) {
    rt.step();
    glFinish();
    ++frames;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = d.renderer.last_draw_calls();
  state.SetLabel(d.window->renderer_name());
}
BENCHMARK(BM_ClientGameplayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hollyfen
