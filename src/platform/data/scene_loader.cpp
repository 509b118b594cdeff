#include "platform/data/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <unordered_map>

#include "platform/data/json_file.h"
#include "platform/data/lint_report.h"
#include "platform/data/type_registry.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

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
    if (!doc->is_object()) {
      error(file.string(), "", "expected an object with \"objects\"");
      return;
    }
    for (const auto& [k, v] : doc->items()) {
      // "generated" names the tool that wrote the file; the game reads nothing from it.
      if (k == "generated") {
        if (!v.is_string()) error(file.string(), "/generated", "expected a string naming the tool that wrote the file");
      } else if (k != "objects") {
        error(file.string(), "/" + k, "unknown field \"" + k + "\"");
      }
    }
    auto objects = doc->find("objects");
    if (objects == doc->end() || !objects->is_array()) {
      error(file.string(), "/objects", "expected an array of objects");
      return;
    }
    stack_.insert(key);
    for (size_t i = 0; i < objects->size(); ++i) {
      parse_entry((*objects)[i], file.string(), "/objects/" + std::to_string(i), scope, parent,
                  depth);
    }
    stack_.erase(key);
  }

 private:
  std::shared_ptr<const json> load(const fs::path& file) {
    if (total_bytes_ > kMaxSceneTotalBytes) {
      error(file.string(), "", "the scene reads more than " +
                                   std::to_string(kMaxSceneTotalBytes) + " bytes of files");
      stopped_ = true;
      return nullptr;
    }
    auto doc = read_json_file(file, JsonLimits{kMaxSceneFileBytes, kMaxJsonDepth}, out_.errors,
                              &total_bytes_);
    if (!doc) return nullptr;
    out_.documents.push_back(doc);
    ++out_.files;
    if (progress_) {
      // The number of files is only known at the end; creep towards 0.9 as they come.
      const float p = progress_->load();
      progress_->store(p + (0.9f - p) * 0.5f);
    }
    return doc;
  }

  void error(const std::string& file, const std::string& pointer, std::string message) {
    out_.errors.push_back({file, pointer, std::move(message)});
    // A generated file can hold a problem per entry; a few hundred lines say enough.
    if (out_.errors.size() >= kMaxReportedProblems) stopped_ = true;
  }

  void parse_entry(const json& e, const std::string& file, const std::string& pointer,
                   const std::string& scope, int parent, int depth) {
    if (stopped_) return;
    if (!e.is_object()) {
      error(file, pointer, "expected an object");
      return;
    }
    if (auto inc = e.find("include"); inc != e.end()) {
      if (e.size() != 1) error(file, pointer, "an include entry has only \"include\"");
      if (!inc->is_string()) {
        error(file, pointer + "/include", "expected a file name");
        return;
      }
      auto path = content_.inside(content_.dir() / "scenes", inc->get<std::string>());
      if (!path) {
        error(file, pointer + "/include",
              "\"" + inc->get<std::string>() + "\" is not a .json file inside the scenes folder");
        return;
      }
      if (!fs::is_regular_file(*path)) {
        error(file, pointer + "/include", "no such file: " + path->string());
        return;
      }
      parse_file(*path, scope, parent, depth);
      return;
    }
    if (auto pf = e.find("prefab"); pf != e.end()) {
      if (!pf->is_string()) {
        error(file, pointer + "/prefab", "expected a prefab name");
        return;
      }
      const std::string name = pf->get<std::string>();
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
      if (!doc->is_object()) {
        error(path->string(), "", "expected an object (the prefab's root)");
        return;
      }
      std::string id;
      if (auto i = e.find("id"); i != e.end() && !i->is_string()) {
        error(file, pointer + "/id", "expected the id as a string");
        return;
      }
      if (auto i = e.find("id"); i != e.end()) {
        id = scope + i->get<std::string>();
      } else {
        id = scope + name + "#" + std::to_string(++anonymous_);
      }
      SceneSource::Object o;
      o.desc = doc.get();
      o.instance = &e;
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
    o.desc = &e;
    o.file = file;
    o.pointer = pointer;
    if (auto i = e.find("id"); i != e.end()) {
      if (i->is_string()) {
        o.id = scope + i->get<std::string>();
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

  void parse_children(const json& e, const std::string& file, const std::string& pointer,
                      const std::string& scope, int index, int depth) {
    auto kids = e.find("children");
    if (kids == e.end()) return;
    if (!kids->is_array()) {
      error(file, pointer + "/children", "expected an array of objects");
      return;
    }
    for (size_t i = 0; i < kids->size(); ++i) {
      parse_entry((*kids)[i], file, pointer + "/children/" + std::to_string(i), scope, index,
                  depth);
    }
  }

  std::shared_ptr<const json> prefab(const fs::path& path) {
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
  std::unordered_map<std::string, std::shared_ptr<const json>> prefabs_;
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
// A prefab file's root may also say which tool wrote it ("generated"); the game reads nothing from it.
constexpr std::string_view kPrefabRootKeys[] = {"id",        "name",   "tag",        "active",  "transform",
                                  "parent",    "components", "children", "generated"};
constexpr std::string_view kInstanceKeys[] = {"prefab",    "id",     "name",       "tag", "active",
                                "transform", "parent", "components", "set"};

struct PendingComponent {
  Component* component;
  const TypeInfo* info;
  const json* desc;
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
    scene_ = std::make_unique<Scene>(runtime, source.name);
    ids_.reserve(source.objects.size());
    index_.reserve(source.objects.size());
  }

  std::unique_ptr<Scene> build(const BuildOptions& options) {
    const size_t before = errors_.size();
    create_objects();
    link_parents();
    read_fields();
    apply_overrides();
    check_required();
    if (options.lint) run_lint_rules();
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

  // A scope made on the way (an instance's own), kept as long as the builder.
  const std::string& keep(std::string scope) {
    if (scope.empty()) return kNoScope;
    return *scopes_.insert(std::move(scope)).first;
  }

  // "@x" written in a file of scope "door/leaf/" tries "door/leaf/x", "door/x", then "x".
  SceneObject* resolve(const std::string& scope, std::string_view id) const {
    if (scope.empty()) {
      auto it = ids_.find(id);
      return it == ids_.end() ? nullptr : it->second;
    }
    std::string prefix = scope;
    while (true) {
      auto it = ids_.find(prefix + std::string(id));
      if (it != ids_.end()) return it->second;
      if (prefix.empty()) return nullptr;
      prefix.pop_back();
      const auto slash = prefix.rfind('/');
      prefix = slash == std::string::npos ? "" : prefix.substr(0, slash + 1);
    }
  }

  void read_common(SceneObject& o, const json& d, ReadContext& ctx) {
    if (auto v = d.find("name"); v != d.end()) {
      auto s = ctx.at("name");
      std::string name;
      Codec<std::string>::read(*v, name, ctx);
      o.set_name(name);
    }
    if (auto v = d.find("tag"); v != d.end()) {
      auto s = ctx.at("tag");
      std::string tag;
      Codec<std::string>::read(*v, tag, ctx);
      if (!tag.empty()) o.set_tag(tag);
    }
    if (auto v = d.find("active"); v != d.end()) {
      auto s = ctx.at("active");
      bool active = true;
      Codec<bool>::read(*v, active, ctx);
      o.set_active(active);
    }
    if (auto v = d.find("transform"); v != d.end()) {
      auto s = ctx.at("transform");
      if (!v->is_object()) {
        ctx.error(std::string("expected an object, found ") + json_kind(*v));
        return;
      }
      for (const auto& [k, value] : v->items()) {
        auto sk = ctx.at(k);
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
          ctx.error("unknown field \"" + k + "\" of a transform (position, rotation, scale)");
        }
      }
    }
  }

  void check_keys(const json& d, Keys allowed, ReadContext& ctx) {
    for (const auto& [k, v] : d.items()) {
      if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) {
        auto s = ctx.at(k);
        ctx.error("unknown field \"" + k + "\" of an object");
      }
    }
  }

  void add_components(SceneObject& o, const json& d, ReadContext& ctx, const std::string* scope) {
    auto list = d.find("components");
    if (list == d.end()) return;
    auto s = ctx.at("components");
    if (!list->is_array()) {
      ctx.error("expected an array of components");
      return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      auto si = ctx.at(i);
      const json& c = (*list)[i];
      // A component whose own field is called "type" names its class with "component".
      const char* class_key = c.is_object() && c.contains("component") ? "component" : "type";
      auto type = c.is_object() ? c.find(class_key) : c.end();
      if (!c.is_object() || type == c.end() || !type->is_string()) {
        ctx.error("expected a component { \"type\": \"Name\", fields... }");
        continue;
      }
      const TypeInfo* info = TypeRegistry::global().find(type->get<std::string>());
      if (!info || !info->create) {
        auto st = ctx.at(class_key);
        ctx.error("unknown component type \"" + type->get<std::string>() + "\"");
        continue;
      }
      Component& made = o.attach(info->create());
      pending_.push_back({&made, info, &c, ctx.file, ctx.pointer, scope});
    }
  }

  void create_objects() {
    objects_.reserve(source_.objects.size());
    ReadContext ctx;
    ReadContext ictx;
    for (const auto& src : source_.objects) {
      SceneObject* parent = src.parent >= 0 ? objects_[static_cast<size_t>(src.parent)] : nullptr;
      SceneObject& o = scene_->create_object("Object", parent);
      index_.emplace(&o, static_cast<int>(objects_.size()));
      objects_.push_back(&o);
      fill(ctx, src.file, src.pointer, src.scope);
      const bool prefab_root = src.instance != nullptr;
      check_keys(*src.desc, prefab_root ? Keys(kPrefabRootKeys) : Keys(kObjectKeys), ctx);
      if (auto g = src.desc->find("generated"); prefab_root && g != src.desc->end() && !g->is_string()) {
        auto s = ctx.at("generated");
        ctx.error("expected a string naming the tool that wrote the file");
      }
      std::string fallback_name = src.id.substr(src.id.rfind('/') == std::string::npos ? 0 : src.id.rfind('/') + 1);
      o.set_name(fallback_name.empty() ? "Object" : fallback_name);
      read_guarded(ctx, [&] { read_common(o, *src.desc, ctx); });
      add_components(o, *src.desc, ctx, &src.scope);
      if (src.instance) {
        const std::string& outer = keep(parent_scope(src));
        fill(ictx, src.instance_file, src.instance_pointer, outer);
        check_keys(*src.instance, kInstanceKeys, ictx);
        read_guarded(ictx, [&] { read_common(o, *src.instance, ictx); });
        add_components(o, *src.instance, ictx, &outer);
      }
      if (!src.id.empty()) {
        if (ids_.emplace(src.id, &o).second) {
          o.set_id(src.id);
        } else {
          ReadContext dctx = src.instance ? context(src.instance_file, src.instance_pointer, kNoScope)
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
      const json* d = src.instance && src.instance->contains("parent") ? src.instance : src.desc;
      auto p = d->find("parent");
      if (p == d->end() || p->is_null()) continue;
      parent_context(ctx, i, d == src.instance);
      auto s = ctx.at("parent");
      if (src.parent >= 0) {
        ctx.error("an object nested in \"children\" cannot also name a \"parent\"");
        continue;
      }
      Ref<SceneObject> target;
      Codec<Ref<SceneObject>>::read(*p, target, ctx);
      if (!target) continue;
      auto found = index_.find(target.try_get());
      if (found == index_.end()) continue;
      parent[i] = found->second;
      links.push_back({i, found->second, d == src.instance});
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
    const std::string class_key = p.desc->contains("component") ? "component" : "type";
    for (const auto& [key, value] : p.desc->items()) {
      if (key == class_key) continue;
      auto s = ctx.at(key);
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
        ctx.error("unknown field \"" + key + "\" of " + p.info->name);
        continue;
      }
      const json& v = value;  // a structured binding cannot be captured (clang 14)
      read_guarded(ctx, [&] { f->read(p.component, v, ctx); });
    }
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
      if (!src.instance) continue;
      auto set = src.instance->find("set");
      if (set == src.instance->end()) continue;
      fill(ctx, src.instance_file, src.instance_pointer, keep(parent_scope(src)));
      auto s = ctx.at("set");
      if (!set->is_object()) {
        ctx.error("expected an object of \"[inner id/]Type.Field\": value");
        continue;
      }
      for (const auto& [key, value] : set->items()) {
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
        const std::string field = rest.substr(dot + 1);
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
        const FieldInfo* f = comp->type_info()->field(field);
        if (!f) {
          ctx.error("unknown field \"" + field + "\" of " + type);
          continue;
        }
        // References in overrides are written in the instance's scope.
        const json& v = value;
        read_guarded(ctx, [&] { f->read(comp, v, ctx); });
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
  const Content& content_;
  std::vector<LoadError>& errors_;
  std::unique_ptr<Scene> scene_;
  std::vector<SceneObject*> objects_;
  std::unordered_map<std::string, SceneObject*, IdHash, std::equal_to<>> ids_;
  std::set<std::string> scopes_;  // made by `keep`
  inline static const std::string kNoScope;
  std::unordered_map<const SceneObject*, int> index_;
  std::vector<PendingComponent> pending_;
};

}  // namespace

SceneSource parse_scene(const fs::path& file, const Content& content,
                        std::atomic<float>* progress) {
  SceneSource out;
  out.name = file.stem().string();
  Parser parser(content, out, progress);
  parser.parse_file(file, "", -1, 0);
  if (progress) progress->store(0.9f);
  return out;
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
