// Scene::find and find_all answer from indexes kept as components come and go; they must give
// what a walk of the scene would: objects in creation order, each object's components in the
// order they were added, only live ones, active ones unless asked.
#include <gtest/gtest.h>

#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

struct Shape : Behaviour {};
struct Round : Shape {};
struct Square : Shape {};
struct Other : Behaviour {};

// What the scene holds, by walking it.
template <class T>
std::vector<T*> walk(const Scene& s, bool include_inactive) {
  std::vector<T*> out;
  for (const auto& o : s.objects()) {
    if (o->destroy_pending() || (!include_inactive && !o->active_in_hierarchy())) continue;
    for (const auto& c : o->components()) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) out.push_back(t);
    }
  }
  return out;
}

template <class T>
void expect_same_as_walk(const Scene& s, const std::string& when) {
  for (bool inactive : {false, true}) {
    const auto expected = walk<T>(s, inactive);
    EXPECT_EQ(s.find_all<T>(inactive), expected) << when << (inactive ? " (with inactive)" : "");
    if (expected.empty()) continue;
    // find() of a base class is the first in scene order; of a concrete class, the first of
    // that class added.
    if constexpr (std::is_same_v<T, Shape>) {
      EXPECT_EQ(s.find<T>(inactive), expected.front()) << when;
    }
  }
}

void expect_all(const Scene& s, const std::string& when) {
  expect_same_as_walk<Shape>(s, when);
  expect_same_as_walk<Round>(s, when);
  expect_same_as_walk<Square>(s, when);
  expect_same_as_walk<Other>(s, when);
  expect_same_as_walk<Behaviour>(s, when);
}

TEST(FindByType, IndexFollowsEveryChangeInSceneOrder) {
  World w;
  Scene& s = w.scene();
  auto& a = w.make("A");
  auto& b = w.make("B", &a);
  a.add_component<Round>();
  b.add_component<Square>();
  expect_all(s, "at first");  // builds the indexes

  auto& c = w.make("C");
  c.add_component<Square>();
  a.add_component<Square>();  // an older object gains one: it sorts before C's
  b.add_component<Other>();
  c.add_component<Round>();
  expect_all(s, "after adding to old and new objects");

  b.set_active(false);
  expect_all(s, "with B inactive");
  a.set_active(false);
  expect_all(s, "with A and its child inactive");
  a.set_active(true);

  s.destroy(*a.components().front());
  expect_all(s, "with a destroy pending");
  w.step();
  expect_all(s, "after the destroy");

  s.destroy(b);
  w.step();
  expect_all(s, "after destroying an object");

  auto& d = w.make("D");
  d.add_component<Round>();
  w.runtime().keep_across_loads(c);
  expect_all(s, "after moving C out");
  expect_all(w.runtime().persistent_scene(), "in the kept scene");
  c.add_component<Other>();
  expect_all(w.runtime().persistent_scene(), "in the kept scene after adding");
}

TEST(FindByType, ConcreteTypeFindsTheFirstAddedAndThenSubclasses) {
  World w;
  auto& a = w.make("A");
  auto& old_round = a.add_component<Round>();
  EXPECT_EQ(w.scene().find<Round>(), &old_round);
  EXPECT_EQ(w.scene().find<Square>(), nullptr);
  a.set_active(false);
  EXPECT_EQ(w.scene().find<Shape>(), nullptr);
  EXPECT_EQ(w.scene().find<Shape>(true), &old_round);
}

}  // namespace
}  // namespace hollyfen
