/*
 * Runs the calls of an Event, and reads, writes and copies its bound calls as a component field.
 * Reading parses "@id.Operation", finds the target object and looks up the operation at once, so a
 * wrong name is a load error; invoke() looks it up again each time, since components may have gone
 * meanwhile. Run-time listeners are closures, so a dump shows only their number and a copy leaves
 * them out.
 */
#include "platform/data/event.h"

#include "platform/data/field_codec.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

namespace {

// Operations every object offers to bound calls, whatever its components.
bool is_object_operation(const std::string& op) { return op == "SetActive"; }

void run_object_operation(SceneObject& target, const std::string& op, const OperationArg& arg) {
  if (op == "SetActive") target.set_active(arg.integer != 0);
}

}  // namespace

// Takes the first match in component order. An empty type accepts each component with type
// information, and a component that lacks the operation is passed over for the next one. info is
// written only on a match.
Component* find_operation_target(const SceneObject& target, const std::string& type,
                                 const std::string& operation, const OperationInfo** info) {
  for (const auto& c : target.components()) {
    if (c->destroy_pending()) continue;
    const TypeInfo* t = c->type_info();
    if (!t || (!type.empty() && t->name != type)) continue;
    if (const OperationInfo* op = t->operation(operation)) {
      if (info) *info = op;
      return c.get();
    }
  }
  return nullptr;
}

void Event::add_listener(const Component& owner, std::function<void()> call) {
  // has_owner tells a listener that never had an owner from one whose owner is gone: invoke() runs
  // the first and skips the second.
  listeners_.push_back({Ref<Component>(const_cast<Component*>(&owner)), true, std::move(call)});
}

void Event::add_listener(std::function<void()> call) {
  listeners_.push_back({Ref<Component>(), false, std::move(call)});
}

void Event::invoke(Runtime& runtime, const Component* source, const OperationArg* value) const {
  // Copies: a call may add listeners or bindings to this very event.
  const std::vector<BoundCall> calls = bound;
  for (const BoundCall& b : calls) {
    SceneObject* target = b.target.try_get();
    if (!target) {
      runtime.report_fault(source, b.operation, "MissingReference: the bound object is gone");
      continue;
    }
    // An argument from the scene wins: a call bound with 3 gets 3 whatever the slider passes, and
    // one bound without an argument gets the value.
    const OperationArg& arg = (b.arg.kind == ArgKind::none && value) ? *value : b.arg;
    if (b.type.empty() && is_object_operation(b.operation)) {
      runtime.guard(source, b.operation, [&] { run_object_operation(*target, b.operation, arg); });
      continue;
    }
    const OperationInfo* op = nullptr;
    Component* c = find_operation_target(*target, b.type, b.operation, &op);
    if (!c) {
      runtime.report_fault(source, b.operation, "no component of " + target->path() + " offers it");
      continue;
    }
    runtime.guard(c, b.operation, [&] { op->call(*c, arg); });
  }
  // Listeners added during this run wait for the next invoke, as n is taken first. The second test
  // in the loop covers a call that leaves the list shorter.
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
    const Listener& l = listeners_[i];
    if (l.has_owner && !l.owner.valid()) continue;  // its component was destroyed
    // A copy, because a listener that adds another may make the vector move its elements while the
    // function is still running.
    auto call = l.call;
    runtime.guard(l.has_owner ? l.owner.try_get() : source, "listener", [&] { call(); });
  }
}

void Codec<Event>::read(const json& j, Event& out, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.error(std::string("expected an array of calls, found ") + json_kind(j));
    return;
  }
  // A value that is not an array leaves the old calls in place. From here on they are replaced,
  // and an entry with a faulty call or argument is dropped while the rest are read.
  out.bound.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.at(i);
    const json& e = j[i];
    if (!e.is_object() || !e.contains("call") || !e["call"].is_string()) {
      ctx.error("expected { \"call\": \"@id.Operation\", \"arg\": value }");
      continue;
    }
    for (const auto& [key, v] : e.items()) {
      if (key != "call" && key != "arg") {
        auto s = ctx.at(key);
        ctx.error("unknown field \"" + key + "\" of a bound call");
      }
    }
    const std::string text = e["call"].get<std::string>();
    auto call_scope = ctx.at("call");
    const auto dot = text.find('.');
    // The shortest form is "@a.B", 4 characters. "@levels.LevelSelect" has its dot at 7, so the id
    // is the 6 characters from 1 and the operation starts at 8. A dot at 1 means an empty id.
    if (text.size() < 4 || text[0] != '@' || dot == std::string::npos || dot == 1 ||
        dot + 1 == text.size()) {
      ctx.error("expected \"@id.Operation\" or \"@id.Type.Operation\", found \"" + text + "\"");
      continue;
    }
    BoundCall b;
    const std::string id = text.substr(1, dot - 1);
    std::string rest = text.substr(dot + 1);
    if (auto dot2 = rest.find('.'); dot2 != std::string::npos) {
      b.type = rest.substr(0, dot2);
      rest = rest.substr(dot2 + 1);
    }
    b.operation = rest;
    SceneObject* target = ctx.resolve ? ctx.resolve(id) : nullptr;
    if (!target) {
      ctx.error("dangling reference @" + id + ": no object has that id");
      continue;
    }
    b.target.reset(target);
    ArgKind wanted = ArgKind::integer;
    if (!(b.type.empty() && is_object_operation(b.operation))) {
      const OperationInfo* op = nullptr;
      // Needs the target's components in place already, so events can be read only after the
      // components of the objects they name exist.
      if (!find_operation_target(*target, b.type, b.operation, &op)) {
        ctx.error("no component of @" + id + (b.type.empty() ? "" : " of type " + b.type) +
                  " offers the operation \"" + b.operation + "\"");
        continue;
      }
      wanted = op->arg;
    }
    if (e.contains("arg")) {
      auto arg_scope = ctx.at("arg");
      const json& a = e["arg"];
      bool ok = true;
      switch (wanted) {
        case ArgKind::none:
          ctx.error("operation \"" + b.operation + "\" takes no argument");
          ok = false;
          break;
        case ArgKind::integer:
          if (a.is_boolean()) b.arg = OperationArg::of_int(a.get<bool>() ? 1 : 0);
          else if (a.is_number_integer()) b.arg = OperationArg::of_int(a.get<long long>());
          else ok = false;
          break;
        case ArgKind::number:
          if (a.is_number()) b.arg = OperationArg::of_number(a.get<double>());
          else ok = false;
          break;
        case ArgKind::text:
          if (a.is_string()) {
            b.arg.kind = ArgKind::text;
            b.arg.text = a.get<std::string>();
          } else {
            ok = false;
          }
          break;
        case ArgKind::object: {
          Ref<SceneObject> r;
          // The reference codec returns no status, so a grown error list is the sign of failure. A
          // null argument adds no error and binds an empty reference.
          const size_t before = ctx.errors ? ctx.errors->size() : 0;
          Codec<Ref<SceneObject>>::read(a, r, ctx);
          if (ctx.errors && ctx.errors->size() != before) continue;
          b.arg.kind = ArgKind::object;
          b.arg.object = r;
          break;
        }
      }
      if (!ok) {
        if (wanted != ArgKind::none) {
          // Indexed by ArgKind, so the order must follow its enumerators; "no" only fills the
          // first place.
          static const char* names[] = {"no", "an integer", "a number", "a string", "an object"};
          ctx.error("operation \"" + b.operation + "\" takes " + names[static_cast<int>(wanted)] +
                    " argument, found " + json_kind(a));
        }
        continue;
      }
    }
    out.bound.push_back(std::move(b));
  }
}

json Codec<Event>::write(const Event& v, WriteContext& w) {
  json a = json::array();
  for (const BoundCall& b : v.bound) {
    json e;
    const SceneObject* t = b.target.try_get();
    e["call"] = (t ? object_ref_text(*t) : std::string("@?")) + "." +
                (b.type.empty() ? "" : b.type + ".") + b.operation;
    switch (b.arg.kind) {
      case ArgKind::none: break;
      case ArgKind::integer: e["arg"] = b.arg.integer; break;
      case ArgKind::number: e["arg"] = b.arg.number; break;
      case ArgKind::text: e["arg"] = b.arg.text; break;
      case ArgKind::object: e["arg"] = Codec<Ref<SceneObject>>::write(b.arg.object, w); break;
    }
    a.push_back(std::move(e));
  }
  if (v.listener_count() > 0) a.push_back({{"listeners", v.listener_count()}});
  return a;
}

void Codec<Event>::copy(Event& d, const Event& s, CloneContext& ctx) {
  // Copies everything first, then turns the target and the object argument towards the clone where
  // they lie in the copied subtree. The listeners d already has are untouched.
  d.bound = s.bound;
  for (size_t i = 0; i < d.bound.size(); ++i) {
    Codec<Ref<SceneObject>>::copy(d.bound[i].target, s.bound[i].target, ctx);
    Codec<Ref<SceneObject>>::copy(d.bound[i].arg.object, s.bound[i].arg.object, ctx);
  }
}

}  // namespace hollyfen
