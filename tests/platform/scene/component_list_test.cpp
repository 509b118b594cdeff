// An object's component list keeps one component inline and spills into a pooled block from the
// second on: order, removal and teardown must not depend on which of the two it is in.
#include "platform/scene/component_list.h"

#include <numeric>

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {
namespace {

struct Numbered : Behaviour {
  explicit Numbered(int n = 0, std::vector<int>* gone = nullptr) : n(n), gone(gone) {}
  ~Numbered() override {
    if (gone) gone->push_back(n);
  }
  int n;
  std::vector<int>* gone;
};

std::vector<int> numbers(const ComponentList& list) {
  std::vector<int> out;
  for (const auto& c : list) out.push_back(static_cast<const Numbered&>(*c).n);
  return out;
}

TEST(ComponentList, EraseKeepsTheOrderOfTheRestInlineAndSpilled) {
  // {components held, position removed}: the inline one alone, the first and last of a spilled
  // list, and the middle after two growths.
  const std::vector<std::pair<int, int>> cases{{1, 0}, {2, 0}, {2, 1}, {3, 1}, {5, 2}, {5, 4}};
  for (const auto& [count, at] : cases) {
    std::vector<int> gone;
    {
      ComponentList list;
      std::vector<int> expected;
      for (int i = 0; i < count; ++i) {
        list.push_back(std::make_unique<Numbered>(i, &gone));
        expected.push_back(i);
      }
      ASSERT_EQ(numbers(list), expected) << count;
      auto next = list.erase(list.begin() + at);
      expected.erase(expected.begin() + at);
      EXPECT_EQ(numbers(list), expected) << count << " without " << at;
      EXPECT_EQ(next, list.begin() + at);
      EXPECT_EQ(gone, std::vector<int>{at}) << "the removed one is freed at once";
      // Still usable after the removal: the freed place is taken again.
      list.push_back(std::make_unique<Numbered>(99, &gone));
      expected.push_back(99);
      EXPECT_EQ(numbers(list), expected);
      EXPECT_EQ(list.back().get(), list[list.size() - 1].get());
    }
    EXPECT_EQ(gone.size(), static_cast<size_t>(count) + 1) << "teardown frees every component";
  }
}

TEST(ComponentList, ObjectsWithOneOrManyComponentsDestroyAndReportInOrder) {
  std::vector<int> gone;
  {
    testing::World w;
    for (int count : {1, 2, 4}) {
      SceneObject& o = w.make("o" + std::to_string(count));
      for (int i = 0; i < count; ++i) o.add_component<Numbered>(i, &gone);
      EXPECT_EQ(numbers(o.components()), [&] {
        std::vector<int> v(static_cast<size_t>(count));
        std::iota(v.begin(), v.end(), 0);
        return v;
      }());
      if (count > 1) {
        o.scene().destroy(*o.components().front());
        w.runtime().step();
        EXPECT_EQ(numbers(o.components()).front(), 1) << "the second moves up";
        EXPECT_EQ(o.components().size(), static_cast<size_t>(count - 1));
      }
      o.scene().destroy(o);
      w.runtime().step();
    }
  }
  EXPECT_EQ(gone.size(), 1u + 2u + 4u) << "every component freed by the end";
}

}  // namespace
}  // namespace hollyfen
