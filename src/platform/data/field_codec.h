/*
 * Ties each C++ field type to its scene-file form and offers the helpers that put components,
 * records, enumerations and operations into the TypeRegistry. make_field wraps a member pointer in
 * type-erased functions that forward to Codec<V>, so callers such as clone_object work on void
 * pointers and contexts without knowing the type. Arrays, lists and records recurse through the
 * codecs of their elements, sharing one context that carries the position and error list, or the
 * map of copied objects. Registration must come before the first read of a type, because lookups
 * happen by type_index at run time.
 */
#pragma once
// How each field type is read from a scene file, written to a state dump and copied by
// instantiate. One Codec<T> per kind of value; records and enumerations go through the
// registry, so nested records of any depth work without more code.

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/data/asset.h"
#include "platform/data/event.h"
#include "platform/data/type_registry.h"
#include "platform/scene/color.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace hollyfen {

using json = nlohmann::json;

// str() gives file:pointer: message, such as "scenes.json:/scenes/2: expected a scene name". An
// empty pointer means the whole document and is shown as "/".
struct LoadError {
  std::string file;
  std::string pointer;
  std::string message;
  [[nodiscard]] std::string str() const {
    return file + ":" + (pointer.empty() ? "/" : pointer) + ": " + message;
  }
};

// Declared only, because content.h includes this header; the codecs reach the manifest through
// asset_exists.
class AssetManifest;

// Travels through one read and is shared by the nested codecs. pointer follows the value being
// read, and at() and Scope keep it in step, so error() need not be told where it is.
struct ReadContext {
  std::vector<LoadError>* errors = nullptr;
  std::string file;
  std::string pointer;
  // Resolves an id written as "@id" (without the '@'); nullptr when it names nothing.
  std::function<SceneObject*(std::string_view id)> resolve;
  const AssetManifest* assets = nullptr;

  void error(std::string message) const {
    if (errors) errors->push_back({file, pointer, std::move(message)});
  }

  // Puts pointer back to its earlier length on leaving the block, also on continue, return or an
  // exception. Scopes must end in reverse order of their start, and each needs a name: an unnamed
  // one would undo its step at once.
  struct Scope {
    ReadContext* ctx;
    size_t length;
    ~Scope() { ctx->pointer.resize(length); }
  };
  [[nodiscard]] Scope at(std::string_view key);
  [[nodiscard]] Scope at(size_t index);
};

struct WriteContext {};

// Maps each object of the copied subtree to its copy. It must be complete before fields are
// copied: a reference to an object missing here is taken to lead outside the subtree and keeps
// pointing at the original.
struct CloneContext {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  [[nodiscard]] SceneObject* map(const SceneObject* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? nullptr : it->second;
  }
};

[[nodiscard]] bool asset_exists(const AssetManifest* assets, AssetKind kind,
                                const std::string& name);
[[nodiscard]] std::string object_ref_text(const SceneObject& o);
[[nodiscard]] const char* json_kind(const json& j);

// These take a type_index in place of T, so the registry work is compiled once in the source file
// and not for each field type. A void pointer passed here must be the address of an object of
// exactly that type.
void read_enum(const json& j, int& out, std::type_index type, ReadContext& ctx);
json write_enum(int v, std::type_index type);
void read_record(const json& j, void* out, std::type_index type, ReadContext& ctx);
json write_record(const void* v, std::type_index type, WriteContext& w);
void copy_record(void* d, const void* s, std::type_index type, CloneContext& ctx);

// Anything not specialised below is an enumeration or a record, found in the registry.
template <class T, class = void>
struct Codec {
  // Stops a raw pointer field, for example, at compile time. A class or enumeration that was never
  // registered still compiles and shows up as an error when it is read.
  static_assert(std::is_enum_v<T> || std::is_class_v<T>, "no codec for this field type");
  static void read(const json& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      // Starts from the present value, so a refused name writes the old one back.
      int v = static_cast<int>(out);
      read_enum(j, v, typeid(T), ctx);
      out = static_cast<T>(v);
    } else {
      read_record(j, &out, typeid(T), ctx);
    }
  }
  static json write(const T& v, WriteContext& w) {
    if constexpr (std::is_enum_v<T>) {
      return write_enum(static_cast<int>(v), typeid(T));
    } else {
      return write_record(&v, typeid(T), w);
    }
  }
  static void copy(T& d, const T& s, CloneContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      d = s;
    } else {
      copy_record(&d, &s, typeid(T), ctx);
    }
  }
};

// --- Plain values ------------------------------------------------------------------------

template <>
struct Codec<bool> {
  static void read(const json& j, bool& out, ReadContext& ctx) {
    if (j.is_boolean()) out = j.get<bool>();
    else ctx.error(std::string("expected true or false, found ") + json_kind(j));
  }
  static json write(const bool& v, WriteContext&) { return v; }
  static void copy(bool& d, const bool& s, CloneContext&) { d = s; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(const json& j, T& out, ReadContext& ctx) {
    // 3 and 3.0 are both taken as 3, while 3.5 is an error.
    if (j.is_number_integer() ||
        (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>())) {
      const double v = j.get<double>();
      // Checked before the cast, which would otherwise wrap: for an 8-bit unsigned field 300 would
      // become 44.
      if (v < static_cast<double>(std::numeric_limits<T>::lowest()) ||
          v > static_cast<double>(std::numeric_limits<T>::max())) {
        ctx.error("integer out of range");
        return;
      }
      // JSON integers are fetched again as long long, since a double holds each integer exactly
      // only up to 2^53: 9007199254740993 would arrive as 9007199254740992.
      out = static_cast<T>(j.is_number_integer() ? j.get<long long>() : static_cast<long long>(v));
    } else {
      ctx.error(std::string("expected an integer, found ") + json_kind(j));
    }
  }
  static json write(const T& v, WriteContext&) { return v; }
  static void copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(const json& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) {
      ctx.error(std::string("expected a number, found ") + json_kind(j));
      return;
    }
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
      ctx.error("number out of range");
      return;
    }
    out = static_cast<T>(v);
  }
  static json write(const T& v, WriteContext&) {
    // JSON has no NaN or infinity, so a dump shows null in their place; read does not accept that
    // null as a number.
    return std::isfinite(v) ? json(v) : json(nullptr);
  }
  static void copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <>
struct Codec<std::string> {
  static void read(const json& j, std::string& out, ReadContext& ctx) {
    if (j.is_string()) out = j.get<std::string>();
    else ctx.error(std::string("expected a string, found ") + json_kind(j));
  }
  static json write(const std::string& v, WriteContext&) { return v; }
  static void copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
};

// Vectors are arrays of N numbers.
bool read_floats(const json& j, float* out, size_t n, ReadContext& ctx);

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void read(const json& j, V& out, ReadContext& ctx) {
    float tmp[N];
    if (read_floats(j, tmp, N, ctx)) {
      for (int i = 0; i < N; ++i) out[i] = tmp[i];
    }
  }
  static json write(const V& v, WriteContext&) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void copy(V& d, const V& s, CloneContext&) { d = s; }
};

template <>
struct Codec<glm::quat> {  // written as Euler angles in degrees
  static void read(const json& j, glm::quat& out, ReadContext& ctx);
  static json write(const glm::quat& v, WriteContext&);
  static void copy(glm::quat& d, const glm::quat& s, CloneContext&) { d = s; }
};

template <>
struct Codec<Color> {
  static void read(const json& j, Color& out, ReadContext& ctx);
  static json write(const Color& v, WriteContext&) { return json::array({v.r, v.g, v.b, v.a}); }
  static void copy(Color& d, const Color& s, CloneContext&) { d = s; }
};

template <AssetKind K>
struct Codec<Asset<K>> {
  // null and "" both mean no asset. An unknown name is reported but stays in out, so the error
  // list, not the field, tells whether the read went well.
  static void read(const json& j, Asset<K>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out.name.clear();
      return;
    }
    if (!j.is_string()) {
      ctx.error(std::string("expected the name of an entry of \"") + std::string(asset_section(K)) +
                "\", found " + json_kind(j));
      return;
    }
    out.name = j.get<std::string>();
    if (!out.name.empty() && !asset_exists(ctx.assets, K, out.name)) {
      ctx.error("unknown asset \"" + out.name + "\" (not in \"" + std::string(asset_section(K)) +
                "\" of assets.json)");
    }
  }
  static json write(const Asset<K>& v, WriteContext&) { return v.name; }
  static void copy(Asset<K>& d, const Asset<K>& s, CloneContext&) { d = s; }
};

// --- References --------------------------------------------------------------------------

template <class T>
T* ref_target(SceneObject& o) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return &o;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &o.transform();
  } else {
    return o.get_component<T>();
  }
}

template <class T>
const SceneObject* ref_object(const T* t) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return t;
  } else {
    return &t->object();
  }
}

// A reference is written as the id of an object, even when T is a component: read picks the
// component by type on that object. A failed read leaves out as it was, while null clears it.
template <class T>
struct Codec<Ref<T>> {
  static void read(const json& j, Ref<T>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    // The type test must come first, as get_ref throws on a value that is not a string. An empty
    // string is an error; no reference is written as null.
    if (!j.is_string() || j.get_ref<const std::string&>().empty() ||
        j.get_ref<const std::string&>()[0] != '@') {
      ctx.error(std::string("expected a reference \"@id\" or null, found ") + json_kind(j));
      return;
    }
    const std::string& text = j.get_ref<const std::string&>();
    SceneObject* o = ctx.resolve ? ctx.resolve(std::string_view(text).substr(1)) : nullptr;
    if (!o) {
      ctx.error("dangling reference " + text + ": no object has that id");
      return;
    }
    T* t = ref_target<T>(*o);
    if (!t) {
      ctx.error("reference " + text + " has no " + std::string(type_name<T>()) + " component");
      return;
    }
    out.reset(t);
  }
  static json write(const Ref<T>& v, WriteContext&) {
    const T* t = v.try_get();
    return t ? json(object_ref_text(*ref_object<T>(t))) : json(nullptr);
  }
  // Three cases: a gone target gives an empty reference, one outside the copied subtree is shared
  // with the original, and one inside is looked up on the copy.
  static void copy(Ref<T>& d, const Ref<T>& s, CloneContext& ctx) {
    T* t = s.try_get();
    if (!t) {
      d.reset();
      return;
    }
    const SceneObject* original = ref_object<T>(t);
    SceneObject* copy = ctx.map(original);
    if (!copy) {
      d = s;  // outside the copied subtree: the copy points at the same thing
      return;
    }
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform>) {
      d.reset(ref_target<T>(*copy));
    } else {
      // The same component slot on the copy.
      const auto& from = original->components();
      const auto& to = copy->components();
      for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i].get() == t) {
          d.reset(dynamic_cast<T*>(to[i].get()));
          return;
        }
      }
      d.reset();
    }
  }
};

// --- Arrays ------------------------------------------------------------------------------

template <class T>
struct Codec<std::vector<T>> {
  static void read(const json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.error(std::string("expected an array, found ") + json_kind(j));
      return;
    }
    // Cleared first, so new elements start from their defaults and not from leftovers. A bad
    // element is reported under its index and keeps its place, so the later ones do not shift.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = ctx.at(i);
      Codec<T>::read(j[i], out[i], ctx);
    }
  }
  static json write(const std::vector<T>& v, WriteContext& w) {
    json a = json::array();
    for (const T& e : v) a.push_back(Codec<T>::write(e, w));
    return a;
  }
  static void copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& ctx) {
    // Clearing matters for elements whose copy leaves some members alone, such as unregistered
    // fields of a record or listeners of an Event.
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) Codec<T>::copy(d[i], s[i], ctx);
  }
};

template <class T>
struct Codec<List<T>> {
  static void read(const json& j, List<T>& out, ReadContext& ctx) {
    Codec<std::vector<T>>::read(j, out.items(), ctx);
  }
  static json write(const List<T>& v, WriteContext& w) {
    return Codec<std::vector<T>>::write(v.items(), w);
  }
  static void copy(List<T>& d, const List<T>& s, CloneContext& ctx) {
    Codec<std::vector<T>>::copy(d.items(), s.items(), ctx);
  }
};

// --- Bound operations --------------------------------------------------------------------

template <>
struct Codec<Event> {
  static void read(const json& j, Event& out, ReadContext& ctx);
  static json write(const Event& v, WriteContext& w);
  static void copy(Event& d, const Event& s, CloneContext& ctx);
};

// --- Registration helpers ----------------------------------------------------------------

template <class V>
struct RefTraits {
  // Only a Ref can be unset. Other kinds of field count as set, even an empty string or an asset
  // without a name.
  static bool is_set(const V&) { return true; }
};
template <class T>
struct RefTraits<Ref<T>> {
  static bool is_set(const Ref<T>& r) { return r.valid(); }
};

// `Declared` is the class the member is declared in: Owner itself or a base of it, so a
// registration may list inherited fields.
// Registration runs once, from static initialisers, before main: it is marked cold so that the
// compiler gathers all of it in one stretch of the program instead of touching a page of every
// source file's code at each start.
template <class Owner, class V, class Declared>
[[gnu::cold]] FieldInfo make_field(std::string name, V Declared::*member) {
  // &Owner::x has the type of the base when x is inherited, hence the separate Declared.
  static_assert(std::is_base_of_v<Declared, Owner>);
  FieldInfo f;
  f.name = std::move(name);
  // The lambdas keep only the member pointer. The void pointer is cast straight to Owner, so the
  // caller must pass an object of the type the field was registered for.
  f.read = [member](void* o, const json& j, ReadContext& ctx) {
    Codec<V>::read(j, static_cast<Owner*>(o)->*member, ctx);
  };
  f.write = [member](const void* o, WriteContext& w) {
    return Codec<V>::write(static_cast<const Owner*>(o)->*member, w);
  };
  f.copy = [member](void* d, const void* s, CloneContext& ctx) {
    Codec<V>::copy(static_cast<Owner*>(d)->*member, static_cast<const Owner*>(s)->*member, ctx);
  };
  f.is_set = [member](const void* o) {
    return RefTraits<V>::is_set(static_cast<const Owner*>(o)->*member);
  };
  return f;
}

template <class T>
[[gnu::cold]] bool register_component(const char* name, std::vector<FieldInfo> fields) {
  auto& reg = TypeRegistry::global();
  // The other register helpers reach the same entry without giving it fields, so its mere presence
  // does not count as registered.
  if (reg.find(typeid(T)) && !reg.find(typeid(T))->fields.empty()) return true;  // once
  TypeInfo& info = reg.component(typeid(T));
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  // A class that does not override a hook names Component's own member.
  info.hooks = static_cast<uint8_t>(
      (std::is_same_v<decltype(&T::update), void (Component::*)()> ? 0 : hook_update) |
      (std::is_same_v<decltype(&T::late_update), void (Component::*)()> ? 0 : hook_late_update) |
      (std::is_same_v<decltype(&T::physics_update), void (Component::*)()> ? 0
                                                                           : hook_physics_update));
  info.add_fields(std::move(fields));
  reg.name_component(typeid(T), name);
  return true;
}

template <class T>
[[gnu::cold]] bool register_record(const char* name, std::vector<FieldInfo> fields) {
  RecordInfo& info = TypeRegistry::global().record(typeid(T));
  if (!info.fields.empty()) return true;
  info.name = name;
  info.add_fields(std::move(fields));
  return true;
}

// The braced lists of the registration macros are moved in: copying them out of an
// initializer_list would copy every field's functions, a call into each (all over the program)
// at every start.
template <class Info>
[[gnu::cold]] std::vector<Info> moved_into_vector(Info* first, std::size_t n) {
  // first must point at n elements, which are left moved-from; the callers pass braced temporaries
  // that nobody reads again.
  return std::vector<Info>(std::make_move_iterator(first), std::make_move_iterator(first + n));
}
// N is deduced from the braced list. The inner call passes a vector and so reaches the vector
// overload, not this one; an empty list has no N to deduce and goes there directly.
template <class T, std::size_t N>
[[gnu::cold]] bool register_component(const char* name, FieldInfo (&&fields)[N]) {
  return register_component<T>(name, moved_into_vector(fields, N));
}
template <class T, std::size_t N>
[[gnu::cold]] bool register_record(const char* name, FieldInfo (&&fields)[N]) {
  return register_record<T>(name, moved_into_vector(fields, N));
}

template <class T>
[[gnu::cold]] bool register_enum(const char* name,
                                 std::vector<std::pair<std::string, int>> values) {
  EnumInfo& info = TypeRegistry::global().enumeration(typeid(T));
  info.name = name;
  info.values = std::move(values);
  return true;
}

template <class T>
[[gnu::cold]] bool register_required(std::vector<std::string> names) {
  TypeInfo& info = TypeRegistry::global().component(typeid(T));
  for (auto& n : names) {
    // Calls add up, and a name already there is not added twice; the order is that of first
    // mention.
    if (std::find(info.required.begin(), info.required.end(), n) == info.required.end()) {
      info.required.push_back(std::move(n));
    }
  }
  return true;
}

template <class T, class F>
[[gnu::cold]] bool register_lint(F fn) {
  TypeInfo& info = TypeRegistry::global().component(typeid(T));
  info.lint_rules.push_back(
      [fn](const Component& c, LintReport& r) { fn(static_cast<const T&>(c), r); });
  return true;
}

// Operations: no argument, or one int, float, string or object argument.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
  static constexpr ArgKind kind = ArgKind::none;
};
// kind tells the loader which JSON value to accept, and get picks the matching field of the
// argument.
#define HOLLYFEN_ARG_TRAIT(type, k, expr)                   \
  template <>                                               \
  struct ArgTraits<type> {                                  \
    static constexpr ArgKind kind = ArgKind::k;             \
    static type get(const OperationArg& a) { return expr; } \
  };
// A parameter type missing from this list does not compile in make_operation, as the general
// ArgTraits is only declared. bool shares the integer kind, so a bound call can give true or 1.
HOLLYFEN_ARG_TRAIT(int, integer, static_cast<int>(a.integer))
HOLLYFEN_ARG_TRAIT(long, integer, static_cast<long>(a.integer))
HOLLYFEN_ARG_TRAIT(bool, integer, a.integer != 0)
HOLLYFEN_ARG_TRAIT(float, number, static_cast<float>(a.number))
HOLLYFEN_ARG_TRAIT(double, number, a.number)
HOLLYFEN_ARG_TRAIT(std::string, text, a.text)
HOLLYFEN_ARG_TRAIT(const std::string&, text, a.text)
HOLLYFEN_ARG_TRAIT(SceneObject*, object, a.object.try_get())
HOLLYFEN_ARG_TRAIT(Ref<SceneObject>, object, a.object)
HOLLYFEN_ARG_TRAIT(SceneObject&, object, *a.object)
#undef HOLLYFEN_ARG_TRAIT

template <class Owner, class R, class Declared>
[[gnu::cold]] OperationInfo make_operation(std::string name, R (Declared::*fn)()) {
  // Any result of the function is dropped. The cast relies on the component being an Owner, which
  // find_operation_target sees to by taking the operation from the component's own type
  // information.
  return {std::move(name), ArgKind::none,
          [fn](Component& c, const OperationArg&) { (static_cast<Owner&>(c).*fn)(); }};
}

template <class Owner, class R, class A, class Declared>
[[gnu::cold]] OperationInfo make_operation(std::string name, R (Declared::*fn)(A)) {
  // With A = float and a bound "arg": 3, kind is number, the loader stores 3.0 and get passes
  // 3.0f.
  return {std::move(name), ArgTraits<A>::kind, [fn](Component& c, const OperationArg& a) {
            (static_cast<Owner&>(c).*fn)(ArgTraits<A>::get(a));
          }};
}

template <class T>
[[gnu::cold]] bool register_operations(std::vector<OperationInfo> ops) {
  TypeInfo& info = TypeRegistry::global().component(typeid(T));
  for (auto& op : ops) {
    // The first operation registered under a name wins, so repeating a registration changes
    // nothing.
    if (!info.operation(op.name)) info.operations.push_back(std::move(op));
  }
  return true;
}
template <class T, std::size_t N>
[[gnu::cold]] bool register_operations(OperationInfo (&&ops)[N]) {
  return register_operations<T>(moved_into_vector(ops, N));
}

}  // namespace hollyfen
