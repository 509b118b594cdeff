// A component with a field called "type" names its class with "component" instead.
#include <gtest/gtest.h>

#include "platform/data/reflect.h"
#include "platform/scene/scene_object.h"
#include "support/world.h"

namespace hollyfen {

// Its bool field has the same name as the JSON key that otherwise names a component's class, which
// is the clash these tests need.
class TypedThing : public Behaviour {
 public:
  bool type = false;
  int n = 0;
};
HOLLYFEN_COMPONENT(TypedThing, type, n);

namespace {

using testing::World;

TEST(ComponentClassKey, ComponentKeyFreesTheTypeFieldAndTypeStillNamesTheClass) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "a", "components": [ { "component": "TypedThing", "type": true, "n": 3 } ] },
    { "id": "b", "components": [ { "type": "TypedThing", "n": 4 } ] } ] })"))
      << w.error_text();
  // In "a" the class comes from "component", so "type" is free to set the field. In "b" the string
  // under "type" names the class and the field keeps its default of false.
  EXPECT_TRUE(w.component<TypedThing>("a")->type);
  EXPECT_EQ(w.component<TypedThing>("a")->n, 3);
  EXPECT_FALSE(w.component<TypedThing>("b")->type);
  EXPECT_EQ(w.component<TypedThing>("b")->n, 4);
}

TEST(ComponentClassKey, AnUnknownClassUnderComponentIsReportedThere) {
  World w;
  EXPECT_FALSE(w.load(R"({ "objects": [
    { "id": "a", "components": [ { "component": "NoSuchThing", "type": true } ] } ] })"));
  // The reported path ends in the key that was used to name the class, "component", although a
  // "type" key is present too.
  EXPECT_NE(w.error_text().find(
                "/objects/0/components/0/component: unknown component type \"NoSuchThing\""),
            std::string::npos)
      << w.error_text();
}

}  // namespace
}  // namespace hollyfen
