/*
 * Copies a scene object and its subtree in three passes: first the bare objects with name, tag and
 * local transform, then their components, then the component fields. The first pass fills the
 * CloneContext, which the field codecs consult in the last pass to turn references inside the
 * subtree towards the copies. The root stays inactive from before the first component is attached
 * until the fields are set.
 */
#include "platform/data/clone.h"

#include "platform/data/field_codec.h"
#include "platform/data/type_registry.h"
#include "platform/runtime/runtime.h"

namespace hollyfen {

namespace {

void copy_tree(const SceneObject& original, Scene& scene, SceneObject* parent, CloneContext& ctx,
               std::vector<std::pair<const SceneObject*, SceneObject*>>& order) {
  SceneObject& copy = scene.create_object(original.name(), parent);
  copy.set_tag(original.tag());
  copy.transform().set_local_position(original.transform().local_position());
  copy.transform().set_local_rotation(original.transform().local_rotation());
  copy.transform().set_local_scale(original.transform().local_scale());
  ctx.objects[&original] = &copy;
  // Parents come before their children, so the root is the front entry.
  order.emplace_back(&original, &copy);
  for (const Transform* child : original.transform().children()) {
    copy_tree(child->object(), scene, &copy, ctx, order);
  }
}

}  // namespace

SceneObject& clone_object(const SceneObject& original, Scene& scene, SceneObject* parent) {
  // Build the copy inactive, so no hook sees a half-made object; then switch it on.
  CloneContext ctx;
  std::vector<std::pair<const SceneObject*, SceneObject*>> order;
  copy_tree(original, scene, parent, ctx, order);
  SceneObject& root = *order.front().second;
  root.set_active(false);
  // Components first, then fields: a field may refer to a component of a later object.
  std::vector<std::tuple<const Component*, Component*, const TypeInfo*>> pairs;
  for (auto [from, to] : order) {
    // The root takes its own state last, since switching it on here would run hooks before the
    // fields are filled.
    if (from != &original) to->set_active(from->active_self());
    for (const auto& c : from->components()) {
      const TypeInfo* info = c->type_info();
      if (!info || !info->create) {
        scene.runtime().log().errorf(
            "instantiate {}: component {} cannot be copied (not registered)", original.path(),
            c->type_name());
        continue;
      }
      Component& made = to->attach(info->create());
      pairs.emplace_back(c.get(), &made, info);
    }
  }
  for (auto [from, to, info] : pairs) {
    for (const auto& f : info->fields) f.copy(to, from, ctx);
    // The cast relies on a disabled component being a Behaviour.
    if (!from->enabled()) static_cast<Behaviour*>(to)->set_enabled(false);
  }
  root.set_active(original.active_self());
  return root;
}

}  // namespace hollyfen
