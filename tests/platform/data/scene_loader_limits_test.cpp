// Scene files shaped to exhaust whoever loads them: nesting deep enough to overflow the stack,
// prefabs that multiply, long chains of "parent" references, more objects than any scene needs,
// huge files, keys written twice, scene names that climb out of the content folder. Each is
// refused with the file and JSON pointer of the fault, and nothing is built.
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/content.h"
#include "platform/data/json_file.h"
#include "platform/data/scene_loader.h"
#include "support/world.h"

namespace hollyfen {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using testing::World;

// `levels` objects, each the only child of the one before.
std::string nested_children(int levels) {
  std::string open;
  std::string close;
  for (int i = 0; i < levels; ++i) {
    open += R"({ "id": "n)" + std::to_string(i) + R"(", "children": [ )";
    close += " ] }";
  }
  return R"({ "objects": [ )" + open + R"({ "id": "leaf" })" + close + " ] }";
}

// The pointer of the object nested `depth` deep in nested_children().
std::string nested_pointer(int depth) {
  std::string p = "/objects/0";
  for (int i = 0; i < depth; ++i) p += "/children/0";
  return p;
}

// `count` top-level objects, each naming the one before as its parent.
std::string parent_chain(int count) {
  std::string objects = R"({ "id": "o0" })";
  for (int i = 1; i < count; ++i) {
    objects += R"(, { "id": "o)" + std::to_string(i) + R"(", "parent": "@o)" +
               std::to_string(i - 1) + R"(" })";
  }
  return R"({ "objects": [ )" + objects + " ] }";
}

struct Refusal {
  std::string pointer;
  std::string message;
};

void expect_refused(World& w, const std::string& scene, const Refusal& expected) {
  EXPECT_FALSE(w.load(scene));
  ASSERT_FALSE(w.errors().empty());
  const LoadError& e = w.errors().front();
  EXPECT_EQ(e.pointer, expected.pointer) << w.error_text().substr(0, 2000);
  EXPECT_THAT(e.message, HasSubstr(expected.message));
  EXPECT_LE(w.errors().size(), 2u)
      << "one fault, one or two lines: " << w.error_text().substr(0, 2000);
  EXPECT_EQ(w.scene().objects().size(), 0u);
}

TEST(SceneLoaderLimits, NestingIsRefusedAtTheLimitHoweverDeepTheFile) {
  World at_limit;
  expect_refused(at_limit, nested_children(kMaxNestingDepth),
                 {nested_pointer(kMaxNestingDepth), "objects nested deeper than"});
  // Such files used to overflow the stack of the recursive reader, even without sanitizers.
  // The JSON reader's own limit may speak first, a little further in.
  for (int levels : {2000, 10000}) {
    SCOPED_TRACE(levels);
    World w;
    EXPECT_FALSE(w.load(nested_children(levels)));
    ASSERT_EQ(w.errors().size(), 1u);
    EXPECT_THAT(w.errors()[0].pointer, ::testing::StartsWith(nested_pointer(kMaxNestingDepth)));
    EXPECT_THAT(w.errors()[0].message, HasSubstr("nested deeper than"));
  }
  World w;
  ASSERT_TRUE(w.load(nested_children(kMaxNestingDepth - 1))) << w.error_text();
  EXPECT_TRUE(w.by_id("leaf"));
  EXPECT_EQ(w.scene().objects().size(), static_cast<size_t>(kMaxNestingDepth));
}

TEST(SceneLoaderLimits, ParentChainsCountTowardsTheDepthAndCyclesAreRefused) {
  World w;
  ASSERT_TRUE(w.load(parent_chain(kMaxNestingDepth))) << w.error_text();
  SceneObject* last = w.by_id("o" + std::to_string(kMaxNestingDepth - 1));
  ASSERT_TRUE(last);
  EXPECT_EQ(&last->transform().root().object(), w.by_id("o0"));

  // Long flat chains used to take seconds to minutes to link, one ancestor walk per object.
  for (int count : {kMaxNestingDepth + 1, 20000}) {
    SCOPED_TRACE(count);
    World big;
    expect_refused(
        big, parent_chain(count),
        {"/objects/" + std::to_string(kMaxNestingDepth) + "/parent", "nested deeper than"});
  }

  // Nested children below a chain count too: the child is the one too deep.
  World mixed;
  std::string chain = parent_chain(kMaxNestingDepth);
  chain.insert(chain.rfind(" ] }") - 2, R"(, "children": [ { "id": "kid" } ])");
  expect_refused(
      mixed, chain,
      {"/objects/" + std::to_string(kMaxNestingDepth - 1) + "/children/0", "nested deeper than"});

  World loop;
  expect_refused(loop,
                 R"({ "objects": [ { "id": "a", "parent": "@c" }, { "id": "b", "parent": "@a" },
                                         { "id": "c", "parent": "@b" } ] })",
                 {"/objects/0/parent", "form a cycle"});
  World self;
  expect_refused(self, R"({ "objects": [ { "id": "a", "parent": "@a" } ] })",
                 {"/objects/0/parent", "form a cycle"});
}

TEST(SceneLoaderLimits, PrefabsThatMultiplyStopAtTheLimits) {
  // Thirty small files, each with two instances of the next: 2^30 objects if expanded.
  World w;
  for (int i = 0; i < 30; ++i) {
    const std::string next = "p" + std::to_string(i + 1);
    w.write_file("prefabs/p" + std::to_string(i) + ".json",
                 i == 29 ? R"({ "id": "r" })"
                         : R"({ "id": "r", "children": [ { "prefab": ")" + next +
                               R"(" }, { "prefab": ")" + next + R"(" } ] })");
  }
  EXPECT_FALSE(w.load(R"({ "objects": [ { "prefab": "p0", "id": "top" } ] })"));
  EXPECT_THAT(w.errors().front().message, HasSubstr("prefab instances nested deeper than"));
  EXPECT_LE(w.errors().size(), 500u) << "the report stops after a few hundred lines";

  // Shallow but wide: 250 instances of 251 objects each.
  World wide;
  std::string kids = "{}";
  for (int i = 1; i < 250; ++i) kids += ", {}";
  wide.write_file("prefabs/wide.json", R"({ "id": "r", "children": [ )" + kids + " ] }");
  std::string instances = R"({ "prefab": "wide" })";
  for (int i = 1; i < 250; ++i) instances += R"(, { "prefab": "wide" })";
  EXPECT_FALSE(wide.load(R"({ "objects": [ )" + instances + " ] }"));
  ASSERT_EQ(wide.errors().size(), 1u) << wide.error_text().substr(0, 2000);
  EXPECT_THAT(wide.errors()[0].file, EndsWith("wide.json"));
  EXPECT_THAT(wide.errors()[0].message,
              HasSubstr("more than " + std::to_string(kMaxSceneObjects) + " objects"));

  // Nesting alone, one instance per file, stops at its own limit with the file that goes too far.
  World chain;
  for (int i = 0; i < 30; ++i) {
    chain.write_file(
        "prefabs/q" + std::to_string(i) + ".json",
        R"({ "id": "r", "children": [ { "prefab": "q)" + std::to_string(i + 1) + R"(" } ] })");
  }
  chain.write_file("prefabs/q30.json", R"({ "id": "r" })");
  EXPECT_FALSE(chain.load(R"({ "objects": [ { "prefab": "q0" } ] })"));
  ASSERT_EQ(chain.errors().size(), 1u) << chain.error_text();
  EXPECT_THAT(chain.errors()[0].file,
              EndsWith("q" + std::to_string(kMaxPrefabNesting - 1) + ".json"));
  EXPECT_EQ(chain.errors()[0].pointer, "/children/0/prefab");
  EXPECT_THAT(chain.errors()[0].message, HasSubstr("prefab instances nested deeper than"));
}

TEST(SceneLoaderLimits, ObjectsBeyondTheLimitAreRefusedAtTheFirstOneTooMany) {
  std::string objects = "{}";
  for (size_t i = 1; i <= kMaxSceneObjects; ++i) objects += ", {}";
  World w;
  expect_refused(w, R"({ "objects": [ )" + objects + " ] }",
                 {"/objects/" + std::to_string(kMaxSceneObjects), "more than"});
}

TEST(SceneLoaderLimits, HugeFilesAreRefusedUnread) {
  World w;
  w.write_file("scenes/huge.json", "");
  // Sparse: costs no disk, and would cost 200 MB of memory if it were read.
  fs::resize_file(w.folder() / "scenes" / "huge.json", 200u << 20);
  EXPECT_FALSE(w.load(R"({ "objects": [ { "include": "huge.json" } ] })"));
  ASSERT_EQ(w.errors().size(), 1u) << w.error_text();
  EXPECT_THAT(w.errors()[0].file, EndsWith("huge.json"));
  EXPECT_THAT(w.errors()[0].message, HasSubstr("holds 209715200 bytes"));
}

TEST(JsonFile, KeysWrittenTwiceAndDeepNestingAreRefusedWithTheirPointer) {
  struct Case {
    const char* text;
    const char* pointer;
    const char* message;
  };
  const Case cases[] = {
      {R"({ "a": 1, "a": 2 })", "/a", "duplicate key \"a\""},
      {R"({ "objects": [ { "id": "x" }, { "id": "y", "name": "n", "id": "z" } ] })",
       "/objects/1/id", "duplicate key \"id\""},
      {R"({ "x": [ 0, [ 1, { "k/~": 1, "k/~": 2 } ] ] })", "/x/1/1/k~1~0", "duplicate key"},
      {R"([[[[[1]]]]])", "/0/0/0/0", "nested deeper than 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<LoadError> errors;
    EXPECT_EQ(parse_json_text(c.text, "f.json", JsonLimits{1024, 4}, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].pointer, c.pointer);
    EXPECT_THAT(errors[0].message, HasSubstr(c.message));
  }
  std::vector<LoadError> errors;
  auto same_key_apart =
      parse_json_text(R"({ "a": { "k": 1 }, "b": { "k": 2 }, "k": [ { "k": 3 } ] })", "f.json",
                      JsonLimits{1024, 4}, errors);
  ASSERT_NE(same_key_apart, nullptr) << "a key may repeat in different objects";
  EXPECT_EQ((*same_key_apart)["k"][0]["k"], 3);
}

TEST(SceneLoaderLimits, DuplicateKeysInASceneFileAreRefused) {
  World w;
  expect_refused(
      w,
      R"({ "objects": [ { "id": "a", "components": [ { "type": "Probe", "Count": 1, "Count": 2 } ] } ] })",
      {"/objects/0/components/0/Count", "duplicate key \"Count\""});
}

TEST(ContentScenes, NamesThatLeaveTheScenesFolderAreRefusedAndReported) {
  World w;
  const fs::path dir = w.folder() / "escape";
  fs::create_directories(dir / "scenes" / "levels");
  fs::create_directories(dir / "outside");
  std::ofstream(dir / "outside" / "x.json") << R"({ "objects": [] })";
  std::ofstream(dir / "scenes" / "levels" / "a.json") << R"({ "objects": [] })";
  std::ofstream(dir / "scenes.json")
      << R"({ "scenes": [ "../outside/x", "/tmp/x", "levels/a", "./a", "a//b", "", "Good" ] })";
  std::vector<LoadError> errors;
  const Content content = Content::open(dir, errors);
  EXPECT_EQ(content.scene_names(), (std::vector<std::string>{"levels/a", "Good"}));
  std::vector<std::string> pointers;
  for (const auto& e : errors) {
    EXPECT_THAT(e.file, EndsWith("scenes.json"));
    EXPECT_THAT(e.message, HasSubstr("leaves the scenes folder"));
    pointers.push_back(e.pointer);
  }
  EXPECT_EQ(pointers, (std::vector<std::string>{"/scenes/0", "/scenes/1", "/scenes/3", "/scenes/4",
                                                "/scenes/5"}));
  EXPECT_FALSE(content.scene_file("../outside/x"));
  EXPECT_TRUE(content.scene_file("levels/a"));
}

}  // namespace
}  // namespace hollyfen
