/*
 * Turns one JSON controller entry into a ControllerDef, collecting a message for each problem
 * found instead of stopping. parse_controller() reads states, then bools, then adds the states
 * that only bools name, and checks "next" and "default" last, when the set of states is complete.
 * The Reader helpers report a bad value and return nothing, so the caller keeps its default. Poses
 * of states and bools share one list, and each pose carries the name of what holds it.
 */
#include "platform/anim/controller_asset.h"

#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace hollyfen {

namespace {

using nlohmann::json;

// An empty object stands in for a section of the wrong type (already reported).
const json& entries(const json& j) {
  // Static because a reference to it is returned and must outlive the call.
  static const json empty = json::object();
  return j.is_object() ? j : empty;
}

// Holds the caller's list by reference, which is why const methods can append to it.
struct Reader {
  std::vector<std::string>& problems;

  void problem(const std::string& where, const std::string& what) const {
    problems.push_back(where + ": " + what);
  }

  // Keys outside `known` are typos a designer wants to hear about.
  void only_keys(const json& j, const std::string& where,
                 std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : j.items()) {
      bool ok = false;
      for (std::string_view k : known) ok = ok || key == k;
      // At the top level `where` is empty and the key stands alone; deeper down it reads like
      // "states/walk/sped".
      if (!ok) problem(where.empty() ? key : where + "/" + key, "unknown key");
    }
  }

  std::optional<glm::vec3> vec3(const json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 3) {
      problem(where, "expected 3 numbers");
      return std::nullopt;
    }
    glm::vec3 v{0.0f};
    for (int i = 0; i < 3; ++i) {
      if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) {
        problem(where, "expected 3 numbers");
        return std::nullopt;
      }
      v[i] = j[i].get<float>();
    }
    return v;
  }

  std::optional<float> seconds(const json& j, const std::string& where) const {
    // The type is tested first because get() throws on a value that is not a number. Zero is
    // accepted: a pose with 0 seconds is reached at once.
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0.0) {
      problem(where, "expected a number of seconds, 0 or more");
      return std::nullopt;
    }
    return j.get<float>();
  }

  // Only a value that is not an object loses the pose; a bad field inside it is reported and keeps
  // its default. The holder's name is left for parse_controller() to fill in.
  std::optional<PoseDef> pose(const json& j, const std::string& where) const {
    if (!j.is_object()) {
      problem(where, "expected an object with rotation, position, seconds, ease");
      return std::nullopt;
    }
    only_keys(j, where, {"rotation", "position", "seconds", "ease"});
    PoseDef p;
    if (auto it = j.find("rotation"); it != j.end()) {
      if (auto v = vec3(*it, where + "/rotation")) p.rotation = *v;
    }
    if (auto it = j.find("position"); it != j.end()) {
      if (auto v = vec3(*it, where + "/position")) p.position = *v;
    }
    if (auto it = j.find("seconds"); it != j.end()) {
      if (auto s = seconds(*it, where + "/seconds")) p.seconds = *s;
    }
    if (auto it = j.find("ease"); it != j.end()) {
      std::optional<Ease> e = it->is_string() ? parse_ease(it->get<std::string>()) : std::nullopt;
      if (e) p.ease = *e;
      else problem(where + "/ease", "expected the name of an easing curve");
    }
    return p;
  }
};

}  // namespace

// The pointer leads into the map and is valid only while this definition lives and keeps the
// entry.
const StateDef* ControllerDef::state(std::string_view name) const {
  auto it = states.find(name);
  return it == states.end() ? nullptr : &it->second;
}

const BoolDef* ControllerDef::boolean(std::string_view name) const {
  auto it = bools.find(name);
  return it == bools.end() ? nullptr : &it->second;
}

ControllerDef parse_controller(const json& entry, std::vector<std::string>& problems) {
  ControllerDef def;
  const Reader r{problems};
  if (!entry.is_object()) {
    r.problem("", "expected an object with states, bools and default");
    return def;
  }
  r.only_keys(entry, "", {"states", "bools", "default"});

  if (auto it = entry.find("states"); it != entry.end()) {
    if (!it->is_object()) r.problem("states", "expected an object of states by name");
    for (const auto& [name, s] : entries(*it).items()) {
      const std::string where = "states/" + name;
      StateDef state;
      if (!s.is_object()) {
        r.problem(where, "expected an object");
        // A malformed state is still registered, so a bool, "next" or "default" that names it does
        // not cause a second report.
        def.states[name] = state;
        continue;
      }
      r.only_keys(s, where, {"rootMotion", "pose", "seconds", "next"});
      if (auto f = s.find("rootMotion"); f != s.end())
        state.root_motion = r.vec3(*f, where + "/rootMotion");
      if (auto f = s.find("pose"); f != s.end()) {
        if (auto p = r.pose(*f, where + "/pose")) {
          // The index is taken before the push, so it is the place the pose is about to get: the
          // first pose gets 0.
          state.pose = static_cast<int>(def.poses.size());
          p->state = name;
          def.poses.push_back(*p);
        }
      }
      if (auto f = s.find("seconds"); f != s.end()) {
        if (auto sec = r.seconds(*f, where + "/seconds")) state.seconds = *sec;
      }
      if (auto f = s.find("next"); f != s.end()) {
        if (f->is_string()) state.next = f->get<std::string>();
        else r.problem(where + "/next", "expected a state name");
      }
      def.states[name] = state;
    }
  }

  if (auto it = entry.find("bools"); it != entry.end()) {
    if (!it->is_object()) r.problem("bools", "expected an object of bool parameters by name");
    for (const auto& [name, b] : entries(*it).items()) {
      const std::string where = "bools/" + name;
      BoolDef boolean;
      if (!b.is_object()) {
        r.problem(where, "expected an object");
        def.bools[name] = boolean;
        continue;
      }
      r.only_keys(b, where, {"state", "rootMotion", "pose"});
      if (auto f = b.find("state"); f != b.end()) {
        if (f->is_string()) boolean.state = f->get<std::string>();
        else r.problem(where + "/state", "expected a state name");
      }
      if (auto f = b.find("rootMotion"); f != b.end())
        boolean.root_motion = r.vec3(*f, where + "/rootMotion");
      if (auto f = b.find("pose"); f != b.end()) {
        if (auto p = r.pose(*f, where + "/pose")) {
          boolean.pose = static_cast<int>(def.poses.size());
          // Naming the bool and leaving `state` empty makes the controller follow the bool's value
          // for this pose.
          p->boolean = name;
          def.poses.push_back(*p);
        }
      }
      def.bools[name] = boolean;
    }
  }
  // A state named only by a bool is a plain state (no motion, no pose of its own).
  for (const auto& [name, b] : def.bools) {
    // Done before the checks below, so "next" and "default" may name a state that appears only in
    // a bool.
    if (!b.state.empty() && !def.states.contains(b.state)) def.states[b.state] = StateDef{};
  }

  for (const auto& [name, s] : def.states) {
    if (!s.next.empty() && !def.states.contains(s.next)) {
      r.problem("states/" + name + "/next", "no state \"" + s.next + "\"");
    }
    // Seconds default to 0, so a "next" without "seconds" is reported here as well. One state can
    // get both messages.
    if (!s.next.empty() && s.seconds <= 0.0f) {
      r.problem("states/" + name + "/seconds", "a state with \"next\" needs seconds above 0");
    }
  }
  for (auto& [name, s] : def.states) {
    // Afterwards a non-empty `next` names an existing state and has seconds above 0. The
    // controller's tick() relies on this: with 0 seconds it would leave the state on the very
    // frame it entered it.
    if (!def.states.contains(s.next) || s.seconds <= 0.0f) s.next.clear();
  }

  if (auto it = entry.find("default"); it != entry.end()) {
    if (!it->is_string()) {
      r.problem("default", "expected a state name");
    } else if (!def.states.contains(it->get<std::string>())) {
      // After a bad default, default_state stays empty, and a controller using the asset starts
      // with an empty state name.
      r.problem("default", "no state \"" + it->get<std::string>() + "\"");
    } else {
      def.default_state = it->get<std::string>();
    }
  }
  return def;
}

}  // namespace hollyfen
