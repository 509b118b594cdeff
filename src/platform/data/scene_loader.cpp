#include "platform/data/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <limits>
#include <set>
#include <span>
#include <sstream>
#include <unordered_map>

#include <simdjson.h>

#include "platform/data/json_file.h"
#include "platform/data/lint_report.h"
#include "platform/data/type_registry.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

namespace fs = std::filesystem;
using nlohmann::json;
using simdjson::dom::element;
using simdjson::dom::element_type;

// The scene's files stay in simdjson's compact form; the loader walks them there, and only the
// values it hands to a codec become nlohmann trees, one at a time.
struct SceneText {
  std::vector<std::shared_ptr<const simdjson::dom::document>> documents;
  std::vector<element> nodes;  // the objects' and the instances' entries
  // The component fields' values, in the order a build reads them, each with its key's place
  // in the text; complete once a build read them all without a problem (SceneSource::
  // keep_values).
  struct Value {
    const char* key;
    json value;
  };
  mutable std::deque<Value> values;
  mutable bool values_complete = false;
};

namespace {

bool is_object(element e) { return e.type() == element_type::OBJECT; }
bool is_array(element e) { return e.type() == element_type::ARRAY; }
bool is_string(element e) { return e.type() == element_type::STRING; }
std::string_view text_of(element e) { return e.get_string().value_unsafe(); }

// Field `key` of the object `e`.
std::optional<element> field(element e, std::string_view key) {
  const simdjson::dom::object o = e.get_object().value_unsafe();
  for (simdjson::dom::key_value_pair f : o) {
    if (f.key == key) return f.value;
  }
  return std::nullopt;
}

size_t size_of(element e) {
  if (is_array(e)) return e.get_array().value_unsafe().size();
  return e.get_object().value_unsafe().size();
}

// Three numbers a float holds, read straight from the text: the common case of a position or
// a scale. Anything else goes to the codec, which says what is wrong.
bool plain_vec3(element e, glm::vec3& out) {
  if (!is_array(e)) return false;
  const simdjson::dom::array a = e.get_array().value_unsafe();
  if (a.size() != 3) return false;
  int i = 0;
  for (element n : a) {
    double v = 0.0;
    if (n.type() == element_type::DOUBLE) {
      v = n.get_double().value_unsafe();
    } else if (n.type() == element_type::INT64) {
      v = static_cast<double>(n.get_int64().value_unsafe());
    } else if (n.type() == element_type::UINT64) {
      v = static_cast<double>(n.get_uint64().value_unsafe());
    } else {
      return false;
    }
    if (!std::isfinite(v) ||
        std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
      return false;
    }
    out[i++] = static_cast<float>(v);
  }
  return true;
}

// The fields of an object in the order of their keys, whatever order the file writes them in:
// fields are read, and problems listed, in one order for every file.
using Fields = std::vector<std::pair<std::string_view, element>>;
const Fields& sorted_fields(element e, Fields& out) {
  out.clear();
  const simdjson::dom::object o = e.get_object().value_unsafe();
  for (simdjson::dom::key_value_pair f : o) out.emplace_back(f.key, f.value);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// --- Parsing -----------------------------------------------------------------------------

constexpr size_t kMaxReportedProblems = 500;

class Parser {
 public:
  Parser(const Content& content, SceneSource& out, std::atomic<float>* progress)
      : content_(content), out_(out), progress_(progress) {}

  // `depth`: how many objects the entries of this file are nested in.
  void parse_file(const fs::path& file, const std::string& scope, int parent, int depth) {
    if (stopped_) return;
    const std::string key = fs::weakly_canonical(file).string();
    if (stack_.count(key)) {
      error(file.string(), "", "include cycle: the file includes itself");
      return;
    }
    auto doc = load(file);
    if (!doc) return;
    if (!is_object(*doc)) {
      error(file.string(), "", "expected an object with \"objects\"");
      return;
    }
    Fields fields;
    for (const auto& [k, v] : sorted_fields(*doc, fields)) {
      // "generated" names the tool that wrote the file; the game reads nothing from it.
      if (k == "generated") {
        if (!is_string(v))
          error(file.string(), "/generated",
                "expected a string naming the tool that wrote the file");
      } else if (k != "objects") {
        error(file.string(), "/" + std::string(k), "unknown field \"" + std::string(k) + "\"");
      }
    }
    auto objects = field(*doc, "objects");
    if (!objects || !is_array(*objects)) {
      error(file.string(), "/objects", "expected an array of objects");
      return;
    }
    stack_.insert(key);
    out_.objects.reserve(out_.objects.size() + size_of(*objects));
    size_t i = 0;
    const simdjson::dom::array objects_items = objects->get_array().value_unsafe();
    for (element entry : objects_items) {
      parse_entry(entry, file.string(), "/objects/" + std::to_string(i++), scope, parent, depth);
    }
    stack_.erase(key);
  }

  std::shared_ptr<SceneText> text() const { return text_; }

 private:
  std::optional<element> load(const fs::path& file) {
    if (total_bytes_ > kMaxSceneTotalBytes) {
      error(file.string(), "",
            "the scene reads more than " + std::to_string(kMaxSceneTotalBytes) + " bytes of files");
      stopped_ = true;
      return std::nullopt;
    }
    // Stamped before the read: a file changed while it is read counts as changed later.
    std::error_code ec;
    SceneSource::FileStamp stamp{file, fs::file_size(file, ec), {}};
    if (!ec) stamp.time = fs::last_write_time(file, ec);
    if (!ec) out_.read.push_back(std::move(stamp));
    auto doc = read_json_document(file, JsonLimits{kMaxSceneFileBytes, kMaxJsonDepth}, out_.errors,
                                  &total_bytes_);
    if (!doc) return std::nullopt;
    text_->documents.push_back(doc);
    ++out_.files;
    if (progress_) {
      // The number of files is only known at the end; creep towards 0.9 as they come.
      const float p = progress_->load();
      progress_->store(p + (0.9f - p) * 0.5f);
    }
    return doc->root();
  }

  int node(element e) {
    text_->nodes.push_back(e);
    return static_cast<int>(text_->nodes.size()) - 1;
  }

  void error(const std::string& file, const std::string& pointer, std::string message) {
    out_.errors.push_back({file, pointer, std::move(message)});
    // A generated file can hold a problem per entry; a few hundred lines say enough.
    if (out_.errors.size() >= kMaxReportedProblems) stopped_ = true;
  }

  void parse_entry(element e, const std::string& file, const std::string& pointer,
                   const std::string& scope, int parent, int depth) {
    if (stopped_) return;
    if (!is_object(e)) {
      error(file, pointer, "expected an object");
      return;
    }
    if (auto inc = field(e, "include")) {
      if (size_of(e) != 1) error(file, pointer, "an include entry has only \"include\"");
      if (!is_string(*inc)) {
        error(file, pointer + "/include", "expected a file name");
        return;
      }
      const std::string name(text_of(*inc));
      auto path = content_.inside(content_.dir() / "scenes", name);
      if (!path) {
        error(file, pointer + "/include",
              "\"" + name + "\" is not a .json file inside the scenes folder");
        return;
      }
      if (!fs::is_regular_file(*path)) {
        error(file, pointer + "/include", "no such file: " + path->string());
        return;
      }
      parse_file(*path, scope, parent, depth);
      return;
    }
    if (auto pf = field(e, "prefab")) {
      if (!is_string(*pf)) {
        error(file, pointer + "/prefab", "expected a prefab name");
        return;
      }
      const std::string name(text_of(*pf));
      auto path = content_.inside(content_.dir() / "prefabs", name + ".json");
      if (!path) {
        error(file, pointer + "/prefab", "\"" + name + "\" is not a prefab name");
        return;
      }
      if (!fs::is_regular_file(*path)) {
        error(file, pointer + "/prefab", "no such prefab: " + path->string());
        return;
      }
      const std::string pkey = path->string();
      if (stack_.count(pkey)) {
        error(file, pointer + "/prefab", "prefab \"" + name + "\" contains itself");
        return;
      }
      if (prefab_nesting_ >= kMaxPrefabNesting) {
        error(file, pointer + "/prefab",
              "prefab instances nested deeper than " + std::to_string(kMaxPrefabNesting));
        return;
      }
      auto doc = prefab(*path);
      if (!doc) return;
      if (!is_object(*doc)) {
        error(path->string(), "", "expected an object (the prefab's root)");
        return;
      }
      auto given = field(e, "id");
      if (given && !is_string(*given)) {
        error(file, pointer + "/id", "expected the id as a string");
        return;
      }
      const std::string id = given ? scope + std::string(text_of(*given))
                                   : scope + name + "#" + std::to_string(++anonymous_);
      SceneSource::Object o;
      o.desc = node(*doc);
      o.instance = node(e);
      o.file = path->string();
      o.pointer = "";
      o.instance_file = file;
      o.instance_pointer = pointer;
      o.id = id;
      o.scope = id + "/";
      o.parent = parent;
      if (!admit(file, pointer, depth)) return;
      const int index = static_cast<int>(out_.objects.size());
      out_.objects.push_back(std::move(o));
      stack_.insert(pkey);
      ++prefab_nesting_;
      parse_children(*doc, path->string(), "", id + "/", index, depth + 1);
      --prefab_nesting_;
      stack_.erase(pkey);
      return;
    }
    SceneSource::Object o;
    o.desc = node(e);
    o.file = file;
    o.pointer = pointer;
    if (auto i = field(e, "id")) {
      if (is_string(*i)) {
        o.id = scope + std::string(text_of(*i));
      } else {
        error(file, pointer + "/id", "expected the id as a string");
      }
    }
    o.scope = scope;
    o.parent = parent;
    if (!admit(file, pointer, depth)) return;
    const int index = static_cast<int>(out_.objects.size());
    out_.objects.push_back(std::move(o));
    parse_children(e, file, pointer, scope, index, depth + 1);
  }

  // Whether one more object, nested `depth` deep, stays within the limits; says why not.
  bool admit(const std::string& file, const std::string& pointer, int depth) {
    if (depth >= kMaxNestingDepth) {
      error(file, pointer,
            "objects nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
      return false;
    }
    if (out_.objects.size() >= kMaxSceneObjects) {
      error(file, pointer,
            "the scene holds more than " + std::to_string(kMaxSceneObjects) + " objects");
      // Every further entry would say the same: stop reading.
      stopped_ = true;
      return false;
    }
    return true;
  }

  void parse_children(element e, const std::string& file, const std::string& pointer,
                      const std::string& scope, int index, int depth) {
    auto kids = field(e, "children");
    if (!kids) return;
    if (!is_array(*kids)) {
      error(file, pointer + "/children", "expected an array of objects");
      return;
    }
    size_t i = 0;
    const simdjson::dom::array kids_items = kids->get_array().value_unsafe();
    for (element kid : kids_items) {
      parse_entry(kid, file, pointer + "/children/" + std::to_string(i++), scope, index, depth);
    }
  }

  // Each prefab file is read once per scene, however many instances it has.
  std::optional<element> prefab(const fs::path& path) {
    auto it = prefabs_.find(path.string());
    if (it != prefabs_.end()) return it->second;
    auto doc = load(path);
    prefabs_[path.string()] = doc;
    return doc;
  }

  const Content& content_;
  SceneSource& out_;
  std::atomic<float>* progress_;
  std::set<std::string> stack_;
  std::unordered_map<std::string, std::optional<element>> prefabs_;
  std::shared_ptr<SceneText> text_ = std::make_shared<SceneText>();
  int anonymous_ = 0;
  int prefab_nesting_ = 0;
  std::uintmax_t total_bytes_ = 0;
  // Set at a limit that every further entry would also meet.
  bool stopped_ = false;
};

// --- Building ----------------------------------------------------------------------------

using Keys = std::span<const std::string_view>;
constexpr std::string_view kObjectKeys[] = {"id",        "name",   "tag",        "active",
                                            "transform", "parent", "components", "children"};
// A prefab file's root may also say which tool wrote it ("generated"); the game reads nothing from
// it.
constexpr std::string_view kPrefabRootKeys[] = {
    "id", "name", "tag", "active", "transform", "parent", "components", "children", "generated"};
constexpr std::string_view kInstanceKeys[] = {"prefab",    "id",     "name",       "tag", "active",
                                              "transform", "parent", "components", "set"};

struct PendingComponent {
  Component* component;
  const TypeInfo* info;
  element desc;
  std::string file;
  std::string pointer;
  const std::string* scope;
};

// Ids are looked up by views into the file's text, without a copy of each.
struct IdHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

class Builder {
 public:
  Builder(const SceneSource& source, Runtime& runtime, const Content& content,
          std::vector<LoadError>& errors)
      : source_(source), content_(content), errors_(errors) {
    static const SceneText kNothing;
    text_ = source.text ? source.text.get() : &kNothing;
    scene_ = std::make_unique<Scene>(runtime, source.name);
    ids_.reserve(source.objects.size());
  }

  std::unique_ptr<Scene> build(const BuildOptions& options) {
    const size_t before = errors_.size();
    create_objects();
    link_parents();
    read_fields();
    apply_overrides();
    check_required();
    if (options.lint) run_lint_rules();
    if (source_.keep_values && !text_->values_complete) {
      // Kept only from a build that read every value.
      text_->values_complete = errors_.size() == before && values_read_ == text_->values.size();
      if (!text_->values_complete) text_->values.clear();
    }
    if (errors_.size() != before) return nullptr;
    return std::move(scene_);
  }

 private:
  // `scope` must outlive the context: one of the source's own, or one kept by `keep`.
  ReadContext context(const std::string& file, const std::string& pointer,
                      const std::string& scope) {
    ReadContext ctx;
    fill(ctx, file, pointer, scope);
    return ctx;
  }

  // Points `ctx` at another place; a context used for one object after another keeps its
  // buffers.
  void fill(ReadContext& ctx, const std::string& file, const std::string& pointer,
            const std::string& scope) {
    ctx.errors = &errors_;
    ctx.file.assign(file);
    ctx.pointer.assign(pointer);
    ctx.assets = &content_.assets();
    ctx.resolve = [this, scope = &scope](std::string_view id) { return resolve(*scope, id); };
  }

  SceneObject* found(int index) {
    resolved_ = index;
    return objects_[static_cast<size_t>(index)];
  }

  // A scope made on the way (an instance's own), kept as long as the builder.
  const std::string& keep(std::string scope) {
    if (scope.empty()) return kNoScope;
    return *scopes_.insert(std::move(scope)).first;
  }

  // "@x" written in a file of scope "door/leaf/" tries "door/leaf/x", "door/x", then "x".
  SceneObject* resolve(const std::string& scope, std::string_view id) {
    if (scope.empty()) {
      auto it = ids_.find(id);
      return it == ids_.end() ? nullptr : found(it->second);
    }
    std::string prefix = scope;
    while (true) {
      auto it = ids_.find(prefix + std::string(id));
      if (it != ids_.end()) return found(it->second);
      if (prefix.empty()) return nullptr;
      prefix.pop_back();
      const auto slash = prefix.rfind('/');
      prefix = slash == std::string::npos ? "" : prefix.substr(0, slash + 1);
    }
  }

  element node(int index) const { return text_->nodes[static_cast<size_t>(index)]; }

  void read_common(SceneObject& o, element d, ReadContext& ctx) {
    if (auto v = field(d, "name")) {
      auto s = ctx.at("name");
      std::string name;
      if (is_string(*v)) {
        name = text_of(*v);
      } else {
        Codec<std::string>::read(to_json(*v), name, ctx);
      }
      o.set_name(std::move(name));
    }
    if (auto v = field(d, "tag")) {
      auto s = ctx.at("tag");
      std::string tag;
      Codec<std::string>::read(to_json(*v), tag, ctx);
      if (!tag.empty()) o.set_tag(tag);
    }
    if (auto v = field(d, "active")) {
      auto s = ctx.at("active");
      bool active = true;
      Codec<bool>::read(to_json(*v), active, ctx);
      o.set_active(active);
    }
    if (auto v = field(d, "transform")) {
      auto s = ctx.at("transform");
      if (!is_object(*v)) {
        ctx.error(std::string("expected an object, found ") + json_kind(to_json(*v)));
        return;
      }
      for (const auto& [k, e] : sorted_fields(*v, transform_fields_)) {
        auto sk = ctx.at(k);
        glm::vec3 plain;
        if ((k == "position" || k == "scale") && plain_vec3(e, plain)) {
          if (k == "position") {
            o.transform().set_local_position(plain);
          } else {
            o.transform().set_local_scale(plain);
          }
          continue;
        }
        const json value = to_json(e);
        if (k == "position") {
          glm::vec3 p = o.transform().local_position();
          Codec<glm::vec3>::read(value, p, ctx);
          o.transform().set_local_position(p);
        } else if (k == "rotation") {
          glm::quat q = o.transform().local_rotation();
          Codec<glm::quat>::read(value, q, ctx);
          o.transform().set_local_rotation(q);
        } else if (k == "scale") {
          glm::vec3 sc = o.transform().local_scale();
          if (value.is_number()) {
            float uniform = 1.0f;
            Codec<float>::read(value, uniform, ctx);
            sc = glm::vec3(uniform);
          } else {
            Codec<glm::vec3>::read(value, sc, ctx);
          }
          o.transform().set_local_scale(sc);
        } else {
          ctx.error("unknown field \"" + std::string(k) +
                    "\" of a transform (position, rotation, scale)");
        }
      }
    }
  }

  void check_keys(element d, Keys allowed, ReadContext& ctx) {
    auto known = [&](std::string_view k) {
      return std::find(allowed.begin(), allowed.end(), k) != allowed.end();
    };
    const simdjson::dom::object o = d.get_object().value_unsafe();
    bool all_known = true;
    for (simdjson::dom::key_value_pair f : o) all_known = all_known && known(f.key);
    if (all_known) return;
    Fields fields;
    for (const auto& [k, v] : sorted_fields(d, fields)) {
      if (!known(k)) {
        auto s = ctx.at(k);
        ctx.error("unknown field \"" + std::string(k) + "\" of an object");
      }
    }
  }

  void add_components(SceneObject& o, element d, ReadContext& ctx, const std::string* scope) {
    auto list = field(d, "components");
    if (!list) return;
    auto s = ctx.at("components");
    if (!is_array(*list)) {
      ctx.error("expected an array of components");
      return;
    }
    size_t i = 0;
    const simdjson::dom::array list_items = list->get_array().value_unsafe();
    for (element c : list_items) {
      auto si = ctx.at(i++);
      // A component whose own field is called "type" names its class with "component".
      const char* class_key = is_object(c) && field(c, "component") ? "component" : "type";
      auto type = is_object(c) ? field(c, class_key) : std::nullopt;
      if (!type || !is_string(*type)) {
        ctx.error("expected a component { \"type\": \"Name\", fields... }");
        continue;
      }
      const std::string type_name(text_of(*type));
      const TypeInfo* info = TypeRegistry::global().find(type_name);
      if (!info || !info->create) {
        auto st = ctx.at(class_key);
        ctx.error("unknown component type \"" + type_name + "\"");
        continue;
      }
      Component& made = o.attach(info->create());
      pending_.push_back({&made, info, c, ctx.file, ctx.pointer, scope});
    }
  }

  void create_objects() {
    objects_.reserve(source_.objects.size());
    ReadContext ctx;
    ReadContext ictx;
    for (const auto& src : source_.objects) {
      SceneObject* parent = src.parent >= 0 ? objects_[static_cast<size_t>(src.parent)] : nullptr;
      // Named after its id until the file names it.
      const size_t slash = src.id.rfind('/');
      std::string fallback_name = src.id.substr(slash == std::string::npos ? 0 : slash + 1);
      SceneObject& o = scene_->create_object(
          fallback_name.empty() ? std::string("Object") : std::move(fallback_name), parent);
      objects_.push_back(&o);
      fill(ctx, src.file, src.pointer, src.scope);
      const bool prefab_root = src.instance >= 0;
      const element desc = node(src.desc);
      check_keys(desc, prefab_root ? Keys(kPrefabRootKeys) : Keys(kObjectKeys), ctx);
      if (auto g = prefab_root ? field(desc, "generated") : std::nullopt; g && !is_string(*g)) {
        auto s = ctx.at("generated");
        ctx.error("expected a string naming the tool that wrote the file");
      }
      read_guarded(ctx, [&] { read_common(o, desc, ctx); });
      add_components(o, desc, ctx, &src.scope);
      if (prefab_root) {
        const element instance = node(src.instance);
        const std::string& outer = keep(parent_scope(src));
        fill(ictx, src.instance_file, src.instance_pointer, outer);
        check_keys(instance, kInstanceKeys, ictx);
        read_guarded(ictx, [&] { read_common(o, instance, ictx); });
        add_components(o, instance, ictx, &outer);
      }
      if (!src.id.empty()) {
        if (ids_.emplace(src.id, static_cast<int>(objects_.size()) - 1).second) {
          o.set_id(src.id);
        } else {
          ReadContext dctx = prefab_root
                                 ? context(src.instance_file, src.instance_pointer, kNoScope)
                                 : context(src.file, src.pointer, kNoScope);
          auto s = dctx.at("id");
          dctx.error("duplicate id \"" + src.id + "\"");
        }
      }
    }
  }

  // The scope the instance entry itself was written in (its own id's prefix).
  static std::string parent_scope(const SceneSource::Object& src) {
    std::string s = src.scope;  // "<id>/"
    s.pop_back();
    const auto slash = s.rfind('/');
    return slash == std::string::npos ? "" : s.substr(0, slash + 1);
  }

  // "parent" references are resolved and checked as a whole before any is applied: a cycle or
  // a chain deeper than the limit is refused, so applying them costs at most the limit per
  // object however long a chain the file writes.
  void link_parents() {
    const size_t n = source_.objects.size();
    std::vector<int> parent(n);
    struct Link {
      size_t child;
      int parent;
      bool on_instance;  // written on the prefab instance, not in the object's own file
    };
    std::vector<Link> links;
    ReadContext ctx;
    for (size_t i = 0; i < n; ++i) {
      const auto& src = source_.objects[i];
      parent[i] = src.parent;
      const bool on_instance = src.instance >= 0 && field(node(src.instance), "parent");
      auto p = field(node(on_instance ? src.instance : src.desc), "parent");
      if (!p || p->type() == element_type::NULL_VALUE) continue;
      parent_context(ctx, i, on_instance);
      auto s = ctx.at("parent");
      if (src.parent >= 0) {
        ctx.error("an object nested in \"children\" cannot also name a \"parent\"");
        continue;
      }
      Ref<SceneObject> target;
      resolved_ = -1;
      Codec<Ref<SceneObject>>::read(to_json(*p), target, ctx);
      if (!target || resolved_ < 0) continue;
      parent[i] = resolved_;
      links.push_back({i, resolved_, on_instance});
    }
    if (!check_hierarchy(parent, links)) return;
    for (auto& link : links) {
      try {
        objects_[link.child]->transform().set_parent(
            &objects_[static_cast<size_t>(link.parent)]->transform(), false);
      } catch (const Fault& f) {
        link_error(link, f.what());
      }
    }
  }

  // Where the "parent" of object `i` is written: on its prefab instance or in its own entry.
  void parent_context(ReadContext& ctx, size_t i, bool on_instance) {
    const auto& src = source_.objects[i];
    if (on_instance) {
      fill(ctx, src.instance_file, src.instance_pointer, keep(parent_scope(src)));
    } else {
      fill(ctx, src.file, src.pointer, src.scope);
    }
  }

  template <class Link>
  void link_error(const Link& link, const std::string& message) {
    ReadContext ctx;
    parent_context(ctx, link.child, link.on_instance);
    auto s = ctx.at("parent");
    ctx.error(message);
  }

  // Depth of every object over nested and referenced parents, each object visited once.
  template <class Link>
  bool check_hierarchy(const std::vector<int>& parent, std::vector<Link>& links) {
    const size_t n = parent.size();
    constexpr int kUnknown = -1;
    constexpr int kOnPath = -2;
    std::vector<int> depth(n, kUnknown);
    std::vector<size_t> path;
    size_t first_cycle = n;
    size_t first_deep = n;
    for (size_t i = 0; i < n; ++i) {
      path.clear();
      size_t j = i;
      int base = 0;
      while (true) {
        if (depth[j] == kOnPath) {  // back on this walk: a cycle
          if (first_cycle == n) first_cycle = j;
          base = kMaxNestingDepth;  // refused anyway; keeps the objects on it from walking again
          break;
        }
        if (depth[j] != kUnknown) {
          base = depth[j] + 1;
          break;
        }
        depth[j] = kOnPath;
        path.push_back(j);
        if (parent[j] < 0) {
          base = 0;
          break;
        }
        j = static_cast<size_t>(parent[j]);
      }
      for (auto it = path.rbegin(); it != path.rend(); ++it) {
        depth[*it] = std::min(base, kMaxNestingDepth);
        if (base >= kMaxNestingDepth && first_deep == n && first_cycle == n) first_deep = *it;
        ++base;
      }
    }
    std::vector<Link*> link_of(n, nullptr);
    for (auto& link : links) link_of[link.child] = &link;
    auto report = [&](size_t object, const std::string& message) {
      if (link_of[object]) {
        link_error(*link_of[object], message);
        return;
      }
      const auto& src = source_.objects[object];
      errors_.push_back({src.file, src.pointer, message});
    };
    if (first_cycle != n) {
      // Name an object whose own "parent" closes the cycle (every cycle has one: nesting alone
      // cannot make a cycle).
      size_t on_cycle = first_cycle;
      for (size_t k = 0; k < n && !link_of[on_cycle] && parent[on_cycle] >= 0; ++k) {
        on_cycle = static_cast<size_t>(parent[on_cycle]);
      }
      report(on_cycle, "the \"parent\" references form a cycle through \"" +
                           source_.objects[on_cycle].id + "\"");
      return false;
    }
    if (first_deep != n) {
      report(first_deep, "objects nested deeper than " + std::to_string(kMaxNestingDepth) +
                             " levels through \"parent\" references");
      return false;
    }
    return true;
  }

  void read_component(const PendingComponent& p, ReadContext& ctx) {
    fill(ctx, p.file, p.pointer, *p.scope);
    const std::string_view class_key = field(p.desc, "component") ? "component" : "type";
    for (const auto& [key, element_value] : sorted_fields(p.desc, component_fields_)) {
      if (key == class_key) continue;
      auto s = ctx.at(key);
      const json& value = value_of(key, element_value);
      if (key == "enabled") {
        auto* behaviour = dynamic_cast<Behaviour*>(p.component);
        if (!behaviour) {
          ctx.error(p.info->name + " cannot be switched off: it has no \"enabled\"");
          continue;
        }
        bool enabled = true;
        Codec<bool>::read(value, enabled, ctx);
        if (!enabled) behaviour->set_enabled(false);
        continue;
      }
      const FieldInfo* f = p.info->field(key);
      if (!f) {
        ctx.error("unknown field \"" + std::string(key) + "\" of " + p.info->name);
        continue;
      }
      read_guarded(ctx, [&] { f->read(p.component, value, ctx); });
    }
  }

  // A component field's value as the field readers take it: kept from an earlier build of the
  // same source when there is one (see SceneText::values), else converted now.
  const json& value_of(std::string_view key, element e) {
    if (!source_.keep_values) return scratch_ = to_json(e);
    auto& values = text_->values;
    if (text_->values_complete) {
      if (values_read_ < values.size() && values[values_read_].key == key.data()) {
        return values[values_read_++].value;
      }
      // Not the order the first build read them in: this build converts its own.
      values_read_ = values.size() + 1;
      return scratch_ = to_json(e);
    }
    if (values_read_ != values.size()) return scratch_ = to_json(e);
    values.push_back({key.data(), to_json(e)});
    ++values_read_;
    return values.back().value;
  }

  // A value a type refuses by throwing (a setter guarding its range) is a problem of the file,
  // reported like any other.
  template <class F>
  static void read_guarded(ReadContext& ctx, F&& read) {
    try {
      read();
    } catch (const std::exception& e) {
      ctx.error(e.what());
    }
  }

  void read_fields() {
    ReadContext ctx;
    for (const auto& p : pending_) read_component(p, ctx);
  }

  // "set": { "Type.Field": v, "inner/id/Type.Field": v } on a prefab instance.
  void apply_overrides() {
    ReadContext ctx;
    for (size_t i = 0; i < source_.objects.size(); ++i) {
      const auto& src = source_.objects[i];
      if (src.instance < 0) continue;
      auto set = field(node(src.instance), "set");
      if (!set) continue;
      fill(ctx, src.instance_file, src.instance_pointer, keep(parent_scope(src)));
      auto s = ctx.at("set");
      if (!is_object(*set)) {
        ctx.error("expected an object of \"[inner id/]Type.Field\": value");
        continue;
      }
      Fields fields;
      for (const auto& [key_view, element_value] : sorted_fields(*set, fields)) {
        const std::string key(key_view);
        auto sk = ctx.at(key);
        const auto slash = key.rfind('/');
        const std::string target_id = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string rest = slash == std::string::npos ? key : key.substr(slash + 1);
        const auto dot = rest.find('.');
        if (dot == std::string::npos) {
          ctx.error("expected \"[inner id/]Type.Field\"");
          continue;
        }
        SceneObject* target = target_id.empty() ? objects_[i] : resolve(src.scope, target_id);
        if (!target || (!target_id.empty() && target->id().rfind(src.scope, 0) != 0)) {
          ctx.error("the prefab has no object \"" + target_id + "\"");
          continue;
        }
        const std::string type = rest.substr(0, dot);
        const std::string field_name = rest.substr(dot + 1);
        Component* comp = nullptr;
        for (const auto& c : target->components()) {
          if (c->type_name() == type) {
            comp = c.get();
            break;
          }
        }
        if (!comp) {
          ctx.error("object \"" + target->id() + "\" has no " + type + " component");
          continue;
        }
        const FieldInfo* f = comp->type_info()->field(field_name);
        if (!f) {
          ctx.error("unknown field \"" + field_name + "\" of " + type);
          continue;
        }
        // References in overrides are written in the instance's scope.
        const json value = to_json(element_value);
        read_guarded(ctx, [&] { f->read(comp, value, ctx); });
      }
    }
  }

  void check_required() {
    for (const auto& p : pending_) {
      for (const auto& name : p.info->required) {
        const FieldInfo* f = p.info->field(name);
        if (f && !f->is_set(p.component)) {
          errors_.push_back({p.file, p.pointer + "/" + name,
                             "missing required reference " + name + " of " + p.info->name});
        }
      }
    }
  }

  void run_lint_rules() {
    for (const auto& p : pending_) {
      if (p.info->lint_rules.empty()) continue;
      LintReport report(errors_, p.file, p.pointer);
      for (const auto& rule : p.info->lint_rules) {
        try {
          rule(*p.component, report);
        } catch (const std::exception& e) {
          report.problem("", std::string("check failed: ") + e.what());
        }
      }
    }
  }

  const SceneSource& source_;
  const SceneText* text_;
  size_t values_read_ = 0;   // of text_->values, by value_of
  json scratch_;             // a value converted for one field's read
  Fields transform_fields_;  // reused from one object, or component, to the next
  Fields component_fields_;
  const Content& content_;
  std::vector<LoadError>& errors_;
  std::unique_ptr<Scene> scene_;
  std::vector<SceneObject*> objects_;
  std::unordered_map<std::string, int, IdHash, std::equal_to<>> ids_;  // index in objects_
  int resolved_ = -1;             // the index of the object `resolve` found last
  std::set<std::string> scopes_;  // made by `keep`
  inline static const std::string kNoScope;
  std::vector<PendingComponent> pending_;
};

}  // namespace

SceneSource parse_scene(const fs::path& file, const Content& content,
                        std::atomic<float>* progress) {
  SceneSource out;
  out.name = file.stem().string();
  Parser parser(content, out, progress);
  parser.parse_file(file, "", -1, 0);
  out.text = parser.text();
  if (progress) progress->store(0.9f);
  return out;
}

bool files_unchanged(const SceneSource& source) {
  if (source.read.size() != source.files) return false;  // one could not be stamped
  for (const SceneSource::FileStamp& f : source.read) {
    std::error_code ec;
    if (fs::file_size(f.path, ec) != f.size || ec) return false;
    if (fs::last_write_time(f.path, ec) != f.time || ec) return false;
  }
  return true;
}

std::unique_ptr<Scene> build_scene(const SceneSource& source, Runtime& runtime,
                                   const Content& content, std::vector<LoadError>& errors,
                                   BuildOptions options) {
  const size_t before = errors.size();
  errors.insert(errors.end(), source.errors.begin(), source.errors.end());
  // Lint goes on past broken files, to list every problem at once.
  if (errors.size() != before && !options.lint) return nullptr;
  Builder builder(source, runtime, content, errors);
  auto scene = builder.build(options);
  if (errors.size() != before) return nullptr;
  return scene;
}

}  // namespace hollyfen
