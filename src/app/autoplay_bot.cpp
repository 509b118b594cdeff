/*
 * Plays the game through its interface, deciding each tick from one view of the pressable
 * elements. The end panels are checked first, then cut scenes, settings, shop and buttons, then
 * driving, with walking last. A won or failed level is only reported: the caller answers with
 * leave_won_level, go_home or retry. Walking sets two input axes that keep their values between
 * ticks, so each branch that does something else releases them through stop_walking.
 */
#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/bot_cut_scenes.h"
#include "game/core/keys.h"
#include "platform/input/input.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/nav/navigation.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace hollyfen {

namespace {

// An entry may be an id or a name, so one entry can match several objects.
bool matches(const SceneObject& o, const std::string& name) {
  return o.id() == name || o.name() == name;
}

// Drops the height, so distances and headings are measured on the x-z plane: a marker straight
// overhead is at distance zero.
glm::vec2 ground(const glm::vec3& v) { return {v.x, v.z}; }

constexpr int kBotPointer = 0;  // the bot taps like a mouse

}  // namespace

std::optional<BotConfig> BotConfig::from_json(const nlohmann::json& j, std::string& why) {
  BotConfig c;
  try {
    // The required lists are checked before reading so that the message names the faulty key. A
    // wrong element type inside a list throws later and is reported by the catch below.
    for (const char* key : {"press", "won", "failed", "stick"}) {
      if (!j.contains(key) || !j.at(key).is_array()) {
        why = std::string("\"") + key + "\" must be a list of object ids or names";
        return std::nullopt;
      }
    }
    c.press = j.at("press").get<std::vector<std::string>>();
    c.won = j.at("won").get<std::vector<std::string>>();
    c.failed = j.at("failed").get<std::vector<std::string>>();
    c.stick = j.at("stick").get<std::vector<std::string>>();
    if (j.contains("home")) c.home = j.at("home").get<std::vector<std::string>>();
    if (j.contains("skip")) c.skip = j.at("skip").get<std::vector<std::string>>();
    if (j.contains("authored")) {
      const auto range = j.at("authored").get<std::vector<int>>();
      // [0, 4] and [3, 3] pass; [4, 0], [0, 40] and a list of three numbers are refused. Without
      // the key both ends stay 0.
      if (range.size() != 2 || range[0] < 0 || range[1] > 39 || range[0] > range[1]) {
        why = "\"authored\" must be [first, last] level numbers";
        return std::nullopt;
      }
      c.authored_first = range[0];
      c.authored_last = range[1];
    }
    if (j.contains("arriveRadius")) c.arrive_radius = j.at("arriveRadius").get<float>();
  } catch (const nlohmann::json::exception& e) {
    why = e.what();
    return std::nullopt;
  }
  return c;
}

std::optional<BotConfig> BotConfig::load(const std::filesystem::path& content_dir,
                                         std::string& why) {
  const std::filesystem::path file = content_dir / "autoplay.json";
  std::ifstream in(file);
  if (!in) {
    why = "cannot read " + file.string();
    return std::nullopt;
  }
  nlohmann::json j;
  try {
    in >> j;
  } catch (const nlohmann::json::exception& e) {
    why = file.string() + ": " + e.what();
    return std::nullopt;
  }
  auto config = from_json(j, why);
  // from_json does not know which file it reads, so the path is put in front here.
  if (!config) why = file.string() + ": " + why;
  return config;
}

AutoplayBot::AutoplayBot(Runtime& runtime, BotConfig config)
    : runtime_(runtime), config_(std::move(config)) {}

// A stick still pushed would leave its axes set after the bot is gone. Releasing it uses the
// runtime, which must therefore outlive the bot.
AutoplayBot::~AutoplayBot() { stop_walking(); }

const std::vector<PressableInfo>& AutoplayBot::look() {
  seen_ = runtime_.service<Ui>().visible_pressables();
  seen_fresh_ = true;
  return seen_;
}

AutoplayBot::Outcome AutoplayBot::tick() {
  // One look a frame: nothing changes on screen before the bot's own press, and after a press
  // it waits for the next frame.
  if (!seen_fresh_) look();
  // Cleared before the early returns below, so whichever branch ends this tick, the next one looks
  // again unless look() has run.
  seen_fresh_ = false;
  // The end panels come before every press below, so the bot does nothing else while one is up.
  if (visible(config_.won)) {
    stop_walking();
    driver_.let_go();
    return Outcome::won;
  }
  if (visible(config_.failed)) {
    stop_walking();
    return Outcome::failed;
  }
  if (config_.skip_scenes && skip_cut_scene(runtime_, config_.skip, seen_)) {
    stop_walking();
    return Outcome::playing;
  }
  if (settings_.tick(seen_, runtime_.time().unscaled_time(),
                     [this](const PressableInfo& p) { return press(p); })) {
    stop_walking();
    return Outcome::playing;
  }
  // When the shop acts, the short circuit skips press_a_button, so the same view is not used for a
  // second press after the screen may have changed.
  if (shop_.tick(runtime_.service<Ui>(), seen_, runtime_.time().unscaled_time(),
                 config_.decide_every) ||
      press_a_button()) {
    stop_walking();
    return Outcome::playing;
  }
  // In a car the nearest marker is measured from the car, not from the player object.
  if (SceneObject* car = driver_.driven_car()) {
    stop_walking();
    driver_.drive(*car, target(car->transform().position()), seen_, target_name_);
    return Outcome::playing;
  }
  driver_.let_go();
  walk();
  return Outcome::playing;
}

bool AutoplayBot::visible(const std::vector<std::string>& names) const {
  for (const PressableInfo& p : seen_) {
    // The view holds handles, so an object that no longer resolves is skipped rather than
    // dereferenced.
    const SceneObject* o = p.object.try_get();
    if (!o) continue;
    for (const std::string& n : names) {
      if (matches(*o, n)) return true;
    }
  }
  return false;
}

bool AutoplayBot::press_a_button() {
  const double now = runtime_.time().unscaled_time();
  // After a press at 10.00 s with a delay of 0.25, calls return here until 10.25 s. The clock is
  // the unscaled one.
  if (now < next_press_) return false;
  const std::vector<PressableInfo>& shown = seen_;
  // Tries the elements matching one name until a press succeeds. A failed press, such as on a
  // covered button, leaves next_press_ alone, and the search goes on to the next element, then the
  // next name.
  auto press_named = [&](const std::string& name) {
    for (const PressableInfo& p : shown) {
      SceneObject* o = p.object.try_get();
      if (!o || p.kind != PressableInfo::Kind::button || !matches(*o, name)) continue;
      if (press(p)) {
        if (std::getenv("HOLLYFEN_BOT_TRACE"))
          std::fprintf(stderr, "[bot] %.2f press %s (%s) %s\n", now, name.c_str(),
                       o->path().c_str(), last_seen().c_str());
        // Give the interface time to answer before the next press, as a player would.
        next_press_ = now + config_.decide_every;
        if (name == "dialog/close") settings_.after_talk();
        return true;
      }
    }
    return false;
  };
  // In the level selection the wanted level's button comes first.
  if (!shown.empty()) {
    if (press_named(level_button_)) return true;
    for (const std::string& name : config_.press) {
      if (press_named(name)) return true;
    }
  }
  // Reached only when no named button could be pressed; a minigame press starts the same delay.
  if (minigames_.press(runtime_, seen_)) {
    next_press_ = now + config_.decide_every;
    return true;
  }
  return false;
}

// Takes a new view and ignores the press delay. The order of the elements decides here, while
// press_a_button follows the order of the names.
bool AutoplayBot::press_one_of(const std::vector<std::string>& names) {
  Ui& ui = runtime_.service<Ui>();
  for (const PressableInfo& p : ui.visible_pressables()) {
    SceneObject* o = p.object.try_get();
    if (!o) continue;
    for (const std::string& n : names) {
      if (matches(*o, n) && press(p)) return true;
    }
  }
  return false;
}

// A player taps the middle of what they see of the button; one they cannot reach (under an ad
// or a panel) is not pressed.
bool AutoplayBot::press(const PressableInfo& p) {
  if (!p.reachable) {
    if (std::getenv("HOLLYFEN_BOT_TRACE")) {
      const Rect seen = p.rect.intersect({0.0f, 0.0f, p.reference.x, p.reference.y});
      SceneObject* h = runtime_.service<Ui>().hit_test(seen.center());
      std::fprintf(stderr, "[bot] cannot reach %s: %s there\n", p.object.try_get()->path().c_str(),
                   h ? h->path().c_str() : "nothing");
    }
    return false;
  }
  // Clipping to the canvas keeps the tap on the visible part: a button spanning x from -100 to 300
  // is tapped at 150, not at 100.
  const Rect seen = p.rect.intersect({0.0f, 0.0f, p.reference.x, p.reference.y});
  const glm::vec2 d = Canvas::kDefaultReference;
  const int w = static_cast<int>(d.x);
  const int h = static_cast<int>(d.y);
  // The element's canvas may have another reference size than the default one. Passing through a
  // window of exactly the default size converts the point between the two.
  const glm::vec2 point = Ui::to_reference(Ui::to_window(seen.center(), w, h, p.reference), w, h);
  if (presser_) return presser_(point);
  Ui& ui = runtime_.service<Ui>();
  ui.pointer_down(point, kBotPointer);
  return ui.pointer_up(point, kBotPointer);
}

bool AutoplayBot::leave_won_level() { return press_one_of(config_.won); }

bool AutoplayBot::go_home() { return press_one_of(config_.home); }

bool AutoplayBot::retry() { return press_one_of(config_.failed); }

// The first active object with the tag wins; with none, walk() releases the stick.
SceneObject* AutoplayBot::player() const {
  for (const auto& o : runtime_.scene().objects()) {
    if (o->compare_tag(tags::Player) && o->active_in_hierarchy()) return o.get();
  }
  return nullptr;
}

// The active step: the nearest marker on the minimap.
std::optional<glm::vec3> AutoplayBot::target(const glm::vec3& from) const {
  std::optional<glm::vec3> best;
  float best_d = std::numeric_limits<float>::max();
  for (MinimapMarker* m : runtime_.scene().find_all<MinimapMarker>()) {
    if (!m->listed()) continue;
    const glm::vec3 at = m->transform().position();
    const float d = glm::length(ground(at - from));
    // At equal distance the marker found first stays. If none is listed the result is empty.
    if (d < best_d) {
      best_d = d;
      best = at;
    }
  }
  return best;
}

bool AutoplayBot::stick_shown() const {
  const Scene& scene = runtime_.scene();
  for (const std::string& n : config_.stick) {
    // An id names one object, found without a walk of the scene; a name is looked up only in
    // scenes where no object carries it as its id.
    if (const SceneObject* o = scene.find_by_id(n)) {
      if (Ui::shown(*o)) return true;
      // An object found by id settles this entry even when hidden; the name search is not tried.
      continue;
    }
    for (const auto& o : scene.objects()) {
      if (o && o->name() == n && Ui::shown(*o)) return true;
    }
  }
  return false;
}

void AutoplayBot::walk() {
  SceneObject* me = player();
  if (!me || !stick_shown()) {
    stop_walking();
    return;
  }
  const glm::vec3 from = me->transform().position();
  const auto goal = target(from);
  // Arrival is measured to the marker itself, not to the next corner: with a radius of 0.8 the bot
  // stops at 0.7 m and still walks at 0.9 m.
  if (!goal || glm::length(ground(*goal - from)) < config_.arrive_radius) {
    target_name_ = goal ? "at the marker" : "no marker";
    stop_walking();
    return;
  }
  // Along the walkable mesh where there is a path; straight at it otherwise (the car, a goal
  // off the mesh).
  glm::vec3 next = *goal;
  if (auto path = runtime_.service<Navigation>().find_path(from, *goal)) {
    // Aim at the first corner not yet reached. Passing a corner early cuts it, and the
    // corners of a doorway sit next to its jambs: the character would walk into one.
    for (const glm::vec3& corner : path->corners) {
      // If every corner is within 0.1 m, the aim stays on the goal itself.
      if (glm::length(ground(corner - from)) > 0.1f) {
        next = corner;
        break;
      }
    }
  }
  glm::vec2 dir = ground(next - from);
  // Normalising a vector of zero length would put NaN on the axes.
  if (glm::length(dir) < 1e-4f) {
    stop_walking();
    return;
  }
  dir = glm::normalize(dir);
  // The stick moves the character relative to the camera's heading.
  float yaw = 0.0f;
  if (const Camera* cam = runtime_.service<RenderWorld>().active_camera()) {
    yaw = glm::radians(cam->transform().euler_angles().y);
  }
  // At a yaw of 90 degrees forward is (1, 0) and right is (0, -1) in x and z, so a goal along +x
  // gives vertical 1 and horizontal 0.
  const glm::vec2 forward(std::sin(yaw), std::cos(yaw));
  const glm::vec2 right(std::cos(yaw), -std::sin(yaw));
  stick_h_ = glm::dot(dir, right);
  stick_v_ = glm::dot(dir, forward);
  Input& in = runtime_.service<Input>();
  in.set_axis("Horizontal", stick_h_);
  in.set_axis("Vertical", stick_v_);
  target_name_ = "walking to (" + std::to_string(goal->x) + ", " + std::to_string(goal->z) + ")";
}

void AutoplayBot::stop_walking() {
  // With the stick already centred the axes are not written, so repeated calls do not overwrite
  // values set elsewhere.
  if (stick_h_ == 0.0f && stick_v_ == 0.0f) return;
  stick_h_ = stick_v_ = 0.0f;
  Input& in = runtime_.service<Input>();
  in.set_axis("Horizontal", 0.0f);
  in.set_axis("Vertical", 0.0f);
}

std::string AutoplayBot::last_seen() const {
  std::string out = "scene " + runtime_.scenes().active_scene_name() + "; " + target_name_;
  if (const SceneObject* me = player()) {
    const glm::vec3 p = me->transform().position();
    char at[96];
    std::snprintf(at, sizeof at, " from (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    out += at;
  }
  out += "; buttons:";
  // Queries the interface afresh and leaves seen_ alone, so a report made between look() and
  // tick() does not alter what tick() decides on.
  for (const PressableInfo& p : runtime_.service<Ui>().visible_pressables()) {
    if (const SceneObject* o = p.object.try_get())
      out += " " + (o->id().empty() ? o->name() : o->id());
  }
  out += "; texts:";
  int shown = 0;
  for (Text* t : runtime_.scene().find_all<Text>()) {
    // Keeps the report short: at most four visible texts, each cut to 60 bytes.
    if (t->text.empty() || !Ui::shown(t->object()) || shown == 4) continue;
    out += " \"" + t->text.substr(0, 60) + "\"";
    ++shown;
  }
  return out;
}

}  // namespace hollyfen
