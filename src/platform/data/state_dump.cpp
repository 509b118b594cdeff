/*
 * Builds a JSON snapshot of a runtime by reading it piece by piece into one object. dump_state
 * writes the clock values and the scene name, hands each object of the persistent and the current
 * scene to dump_object, then adds log, sounds and preferences. Component fields come from the
 * writers in the type registry, while state beyond those fields comes from the component's own
 * dump_state.
 */
#include "platform/data/state_dump.h"

#include "platform/audio/audio.h"
#include "platform/data/field_codec.h"
#include "platform/data/type_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

namespace {

nlohmann::json vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json dump_object(const SceneObject& o) {
  nlohmann::json j;
  j["id"] = o.id();
  j["name"] = o.name();
  j["path"] = o.path();
  j["tag"] = o.tag();
  j["active_self"] = o.active_self();
  j["active_in_hierarchy"] = o.active_in_hierarchy();
  j["position"] = vec(o.transform().position());
  j["rotation"] = vec(o.transform().euler_angles());
  nlohmann::json comps = nlohmann::json::array();
  // One write context serves all components of this object; the next object starts with a fresh
  // one.
  WriteContext w;
  for (const auto& c : o.components()) {
    nlohmann::json cj;
    cj["type"] = c->type_name();
    cj["enabled"] = c->enabled();
    nlohmann::json fields = nlohmann::json::object();
    // A component without type info still appears, with "fields" as an empty object.
    if (const TypeInfo* info = c->type_info()) {
      for (const auto& f : info->fields) fields[f.name] = f.write(c.get(), w);
    }
    cj["fields"] = std::move(fields);
    nlohmann::json state = nlohmann::json::object();
    c->dump_state(state);
    // "state" is left out when the component added nothing, unlike "fields", which is present even
    // when empty.
    if (!state.empty()) cj["state"] = std::move(state);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  return j;
}

}  // namespace

nlohmann::json dump_state(Runtime& runtime) {
  nlohmann::json j;
  j["frame"] = runtime.time().frame_count();
  j["time"] = runtime.time().time();
  j["time_scale"] = runtime.time().time_scale();
  j["scene"] = runtime.scene().name();
  nlohmann::json objects = nlohmann::json::array();
  // Persistent objects come first in the array, and nothing in an entry tells which of the two
  // scenes it came from.
  for (Scene* s : {&runtime.persistent_scene(), &runtime.scene()}) {
    for (const auto& o : s->objects()) {
      // The object list can hold empty slots, which must be skipped before the dereference.
      if (o) objects.push_back(dump_object(*o));
    }
  }
  j["objects"] = std::move(objects);
  j["log"] = runtime.log().texts();
  nlohmann::json sounds = nlohmann::json::array();
  // Without an audio service "sounds" stays an empty array, so the key is there either way.
  if (Audio* audio = runtime.find_service<Audio>()) {
    for (const auto& p : audio->played()) {
      sounds.push_back({{"clip", p.clip},
                        {"volume", p.volume},
                        {"object", p.object},
                        {"time", p.time},
                        {"one_shot", p.one_shot},
                        {"loop", p.loop},
                        {"muted", p.muted}});
    }
  }
  j["sounds"] = std::move(sounds);
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& e : runtime.prefs().entries()) {
    // The entry's type picks which value member is read, so integers stay integers in the JSON.
    if (e.type == PrefType::integer) prefs[e.key] = e.int_value;
    else prefs[e.key] = e.float_value;
  }
  j["prefs"] = std::move(prefs);
  return j;
}

}  // namespace hollyfen
