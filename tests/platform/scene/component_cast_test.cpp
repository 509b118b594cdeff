// component_cast answers what dynamic_cast answers, from memory after the first question: for
// base classes, unrelated classes, classes whose Component part does not start the object
// (the answer is a pointer moved by an offset), const components, and many classes at once.
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

struct CastShape : Behaviour {};
struct CastRound : CastShape {};
struct CastSquare : CastShape {};
// An interface beside the component: in Marked it follows the Component part, in Flipped it
// comes first, so the Component part sits at an offset inside the object.
struct Tagged {
  virtual ~Tagged() = default;
  int mark = 7;
};
struct Marked : CastShape, Tagged {};
struct Flipped : Tagged, CastRound {};
template <int N>
struct CastNumbered : CastSquare {};

template <class T>
void expect_as_dynamic_cast(Component* c, const char* what) {
  T* expected = dynamic_cast<T*>(c);
  // Twice: the first answer is worked out, the second remembered.
  EXPECT_EQ(component_cast<T>(c), expected) << what;
  EXPECT_EQ(component_cast<T>(c), expected) << what << " (remembered)";
  const Component* k = c;
  EXPECT_EQ(component_cast<T>(k), expected) << what << " (const)";
}

void expect_all(Component* c, const char* what) {
  expect_as_dynamic_cast<Component>(c, what);
  expect_as_dynamic_cast<Behaviour>(c, what);
  expect_as_dynamic_cast<CastShape>(c, what);
  expect_as_dynamic_cast<CastRound>(c, what);
  expect_as_dynamic_cast<CastSquare>(c, what);
  expect_as_dynamic_cast<Tagged>(c, what);
  expect_as_dynamic_cast<Marked>(c, what);
  expect_as_dynamic_cast<Flipped>(c, what);
  expect_as_dynamic_cast<const CastShape>(c, what);
}

TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfClasses) {
  World w;
  SceneObject& o = w.make("O");
  const std::pair<Component*, const char*> cases[] = {
      {&o.add_component<CastShape>(), "CastShape"},   {&o.add_component<CastRound>(), "CastRound"},
      {&o.add_component<CastSquare>(), "CastSquare"}, {&o.add_component<Marked>(), "Marked"},
      {&o.add_component<Flipped>(), "Flipped"},       {&o.add_component<Behaviour>(), "Behaviour"},
  };
  // Asked in turns, so that answers for one class never leak into another's.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [c, what] : cases) expect_all(c, what);
  }
  Tagged* t = component_cast<Tagged>(cases[4].first);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(static_cast<void*>(t), static_cast<void*>(cases[4].first))
      << "the fixture should put the Component part of Flipped at an offset";
  EXPECT_EQ(t->mark, 7);
  EXPECT_EQ(component_cast<CastShape>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, KeepsItsAnswersAsItLearnsManyClasses) {
  World w;
  SceneObject& o = w.make("O");
  std::vector<Component*> all;
  [&]<int... N>(std::integer_sequence<int, N...>) {
    (all.push_back(&o.add_component<CastNumbered<N>>()), ...);
  }
  (std::make_integer_sequence<int, 40>{});
  all.push_back(&o.add_component<CastRound>());
  for (int round = 0; round < 2; ++round) {
    for (Component* c : all) {
      EXPECT_EQ(component_cast<CastSquare>(c), dynamic_cast<CastSquare*>(c));
      EXPECT_EQ(component_cast<CastRound>(c), dynamic_cast<CastRound*>(c));
      EXPECT_EQ(component_cast<CastNumbered<13>>(c), dynamic_cast<CastNumbered<13>*>(c));
    }
  }
  // The object's own lookups go through it too.
  EXPECT_EQ(o.get_components<CastSquare>().size(), 40u);
  EXPECT_EQ(o.get_component<CastRound>(), all.back());
  EXPECT_EQ(o.get_component<CastNumbered<13>>(), all[13]);
}

}  // namespace
}  // namespace hollyfen
