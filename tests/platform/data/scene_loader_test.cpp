/*
 * Builds small scenes from JSON text and checks the live objects, the error reports and the scene
 * swaps that result. The namespace-level types are registered through the HOLLYFEN macros, which
 * lets the scene texts name them and their members as strings. Each test makes its own World and
 * writes the prefabs and includes it needs before loading. Text given to w.load() is built at once
 * and its problems land in w.errors(). Loading by name goes through the scene manager instead: the
 * name must first be in set_scenes(), the swap shows only after w.step(), and refusals are read
 * from the log or the returned operation.
 */
#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/reflect.h"
#include "support/world.h"

namespace hollyfen {

// The bad_enum case spells out these names in this order as part of the expected message, so
// adding, renaming or reordering a value means changing that text as well.
enum class Mood { calm, busy };

// Held by value inside Probe::Lines, so it shows that references and nested lists are also read
// within a list element. Errors inside it carry the element's index, as in /Lines/0/Txt.
struct Line {
  std::string Text;
  Ref<SceneObject> Speaker;
  std::vector<int> Codes;
};

// Carries the kinds of field the tests load. The member names are the JSON keys, letter for
// letter, so renaming one breaks the scene texts that set it.
class Probe : public Behaviour {
 public:
  int Count = 0;
  float Speed = 1.0f;
  bool Flag = false;
  std::string Label;
  glm::vec3 Offset{0.0f};
  Color Tint;
  Mood State = Mood::calm;
  Ref<SceneObject> Target;
  // A reference is always written as an object id, and the declared type picks what it binds to:
  // "@b" gives the object for Target, its transform for Pivot and its Probe for Peer. An object
  // without the wanted component is refused.
  Ref<Transform> Pivot;
  Ref<Probe> Peer;
  List<Ref<SceneObject>> Items;
  List<Line> Lines;
  AudioClip Sound;
  Event OnUse;

  // This and said are left out of the HOLLYFEN_COMPONENT list, so only the operations below write
  // them. The -1 tells "never called" apart from the 7 that the test passes.
  int picked = -1;
  std::string said;
  // The parameter type decides which "arg" a scene may give: the wrong_arg case passes "x" here
  // and is refused while loading, before anything is invoked.
  void Pick(int n) { picked = n; }
  void Say(std::string s) { said = std::move(s); }
};

HOLLYFEN_ENUM(Mood, calm, busy);
HOLLYFEN_RECORD(Line, Text, Speaker, Codes);
HOLLYFEN_COMPONENT(Probe, Count, Speed, Flag, Label, Offset, Tint, State, Target, Pivot, Peer,
                   Items, Lines, Sound, OnUse);
// Makes these methods callable from an event's "call" string. A name that no list offers, such as
// Jump in the unknown_operation case, is refused at load.
HOLLYFEN_OPERATIONS(Probe, Pick, Say);

class Needy : public Behaviour {
 public:
  Ref<SceneObject> GM;
};
HOLLYFEN_COMPONENT(Needy, GM);
// Leaving GM out of the file is then an error, reported at the pointer the key would have had,
// /objects/0/components/0/GM, though no such key is written.
HOLLYFEN_REQUIRED(Needy, GM);

namespace {

using testing::World;

// The object a refers to b before b appears, so references can only be bound once the whole file
// is read. The hierarchy is written both ways: b names its parent, d is nested in c. The three
// calls cover an operation found by name alone, one qualified by component type, and SetActive,
// which belongs to the object itself since c has no components. For the position check, a's yaw of
// 90 degrees turns b's local (0, 0, 1) into (1, 0, 0), and adding a's (1, 2, 3) gives (2, 2, 3).
const char* kGood = R"({ "objects": [
  { "id": "a", "name": "Alpha", "tag": "Player", "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0] },
    "components": [ { "type": "Probe", "Count": 3, "Speed": 2.5, "Flag": true, "Label": "hi",
      "Offset": [0, 1, 0], "Tint": "#ff000080", "State": "busy", "Target": "@b", "Pivot": "@b",
      "Peer": "@b", "Items": ["@a", "@b", null], "Sound": "click",
      "Lines": [ { "Text": "Hello", "Speaker": "@b", "Codes": [1, 2] } ],
      "OnUse": [ { "call": "@b.Pick", "arg": 7 }, { "call": "@b.Probe.Say", "arg": "yes" }, { "call": "@c.SetActive", "arg": 0 } ] } ] },
  { "id": "b", "name": "Beta", "parent": "@a", "transform": { "position": [0, 0, 1] },
    "components": [ { "type": "Probe", "enabled": false } ] },
  { "id": "c", "name": "Gamma", "active": false, "children": [ { "id": "d", "name": "Delta" } ] }
] })";

TEST(SceneLoader, ReadsEveryKindOfFieldAndTheHierarchy) {
  World w;
  // Must come before the load: "Sound": "click" is looked up among the assets, and a name not
  // found there refuses the scene, as the unknown_asset case shows.
  w.set_assets({{"sounds", {{"click", {{"wave", "square"}}}}}});
  ASSERT_TRUE(w.load(kGood)) << w.error_text();
  auto* a = w.by_id("a");
  auto* b = w.by_id("b");
  ASSERT_TRUE(a && b);
  auto* p = a->get_component<Probe>();
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_EQ(p->Count, 3);
  EXPECT_FLOAT_EQ(p->Speed, 2.5f);
  EXPECT_TRUE(p->Flag);
  EXPECT_EQ(p->Label, "hi");
  EXPECT_EQ(p->Offset, glm::vec3(0, 1, 0));
  // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->Tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(p->State, Mood::busy);
  EXPECT_EQ(p->Target.try_get(), b);
  EXPECT_EQ(p->Pivot.try_get(), &b->transform());
  EXPECT_EQ(p->Peer.try_get(), b->get_component<Probe>());
  ASSERT_EQ(p->Items.size(), 3u);
  // A null in the list keeps its place as an empty reference instead of being dropped, hence the
  // size of 3 above.
  EXPECT_FALSE(p->Items[2]);
  EXPECT_EQ(p->Lines[0].Speaker.try_get(), b);
  EXPECT_EQ(p->Lines[0].Codes, (std::vector<int>{1, 2}));
  EXPECT_EQ(p->Sound.name, "click");
  EXPECT_FALSE(b->get_component<Probe>()->enabled());
  // b is a child of a: its local position is rotated by a's yaw of 90 degrees.
  EXPECT_NEAR(glm::distance(b->transform().position(), glm::vec3(2, 2, 3)), 0.0f, 1e-4f);
  // d sets no "active" of its own; it is inactive only because its parent c is.
  EXPECT_FALSE(w.by_id("d")->active_in_hierarchy());

  // Both calls on b take effect although its Probe was loaded with "enabled": false, so disabling
  // a component does not stop events from reaching its operations.
  p->OnUse.invoke(w.runtime(), p);
  EXPECT_EQ(b->get_component<Probe>()->picked, 7);
  EXPECT_EQ(b->get_component<Probe>()->said, "yes");
}

// The pointer must match exactly, while the message need only contain the given part. The name
// becomes the suffix of the gtest name, so it must be unique and hold only letters, digits and
// underscores.
struct BadCase {
  const char* name;
  const char* scene;
  const char* pointer;
  const char* message;
};

class SceneLoaderErrors : public ::testing::TestWithParam<BadCase> {};

// Looks only at the first error, since one bad scene may report several. A case with more than one
// fault must therefore expect whichever the loader lists first.
TEST_P(SceneLoaderErrors, RefusesTheSceneNamingFilePointerAndProblem) {
  World w;
  EXPECT_FALSE(w.load(GetParam().scene));
  ASSERT_FALSE(w.errors().empty());
  const LoadError& e = w.errors().front();
  EXPECT_THAT(e.file, ::testing::EndsWith("fixture.json"));
  EXPECT_EQ(e.pointer, GetParam().pointer) << w.error_text();
  EXPECT_THAT(e.message, ::testing::HasSubstr(GetParam().message)) << w.error_text();
  EXPECT_EQ(w.scene().objects().size(), 0u) << "a refused scene leaves nothing behind";
}

// The number cases fail at different stages. 1e400 does not fit a double, so the parser refuses
// the whole text and the pointer is empty. 1e39 and -1e300 are valid doubles beyond the float
// limit of about 3.4e38, so they are reported at their own field or element. 1e12 is a whole
// number, so it is refused for its range and not for its type. In no_objects the stray key is what
// comes first, so the pointer is /things.
INSTANTIATE_TEST_SUITE_P(
    EachKind, SceneLoaderErrors,
    ::testing::Values(
        BadCase{"malformed", R"({ "objects": [ { "id": "a" )", "", "malformed JSON"},
        BadCase{"number_too_big_to_parse",
                R"({ "objects": [ { "transform": { "scale": 1e400 } } ] })", "", "malformed JSON"},
        BadCase{"id_not_a_string", R"({ "objects": [ { "id": 5 } ] })", "/objects/0/id",
                "expected the id as a string"},
        BadCase{"no_objects", R"({ "things": [] })", "/things", "unknown field"},
        BadCase{"unknown_type", R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })",
                "/objects/0/components/0/type", "unknown component type \"Nope\""},
        BadCase{"unknown_field",
                R"({ "objects": [ { "components": [ { "type": "Probe", "Cuont": 1 } ] } ] })",
                "/objects/0/components/0/Cuont", "unknown field \"Cuont\" of Probe"},
        BadCase{"wrong_type",
                R"({ "objects": [ { "components": [ { "type": "Probe", "Count": "3" } ] } ] })",
                "/objects/0/components/0/Count", "expected an integer"},
        BadCase{"wrong_vector",
                R"({ "objects": [ { "components": [ { "type": "Probe", "Offset": [1, 2] } ] } ] })",
                "/objects/0/components/0/Offset", "array of 3 numbers"},
        BadCase{
            "dangling",
            R"({ "objects": [ { "components": [ { "type": "Probe", "Target": "@ghost" } ] } ] })",
            "/objects/0/components/0/Target", "dangling reference @ghost"},
        BadCase{
            "not_a_ref",
            R"({ "objects": [ { "components": [ { "type": "Probe", "Target": "ghost" } ] } ] })",
            "/objects/0/components/0/Target", "expected a reference"},
        BadCase{
            "wrong_component",
            R"({ "objects": [ { "id": "x" }, { "components": [ { "type": "Probe", "Peer": "@x" } ] } ] })",
            "/objects/1/components/0/Peer", "has no Probe component"},
        BadCase{"missing_required",
                R"({ "objects": [ { "components": [ { "type": "Needy" } ] } ] })",
                "/objects/0/components/0/GM", "missing required reference GM"},
        BadCase{"bad_enum",
                R"({ "objects": [ { "components": [ { "type": "Probe", "State": "angry" } ] } ] })",
                "/objects/0/components/0/State", "expected one of Mood (calm, busy)"},
        BadCase{
            "record_field",
            R"({ "objects": [ { "components": [ { "type": "Probe", "Lines": [ { "Txt": "x" } ] } ] } ] })",
            "/objects/0/components/0/Lines/0/Txt", "unknown field \"Txt\" of Line"},
        BadCase{"unknown_asset",
                R"({ "objects": [ { "components": [ { "type": "Probe", "Sound": "boom" } ] } ] })",
                "/objects/0/components/0/Sound", "unknown asset \"boom\""},
        BadCase{
            "unknown_operation",
            R"({ "objects": [ { "id": "a", "components": [ { "type": "Probe", "OnUse": [ { "call": "@a.Jump" } ] } ] } ] })",
            "/objects/0/components/0/OnUse/0/call", "offers the operation \"Jump\""},
        BadCase{
            "wrong_arg",
            R"({ "objects": [ { "id": "a", "components": [ { "type": "Probe", "OnUse": [ { "call": "@a.Pick", "arg": "x" } ] } ] } ] })",
            "/objects/0/components/0/OnUse/0/call/arg", "takes an integer argument"},
        BadCase{"duplicate_id", R"({ "objects": [ { "id": "a" }, { "id": "a" } ] })",
                "/objects/1/id", "duplicate id \"a\""},
        BadCase{"bad_include", R"({ "objects": [ { "include": "../../etc/passwd.json" } ] })",
                "/objects/0/include", "not a .json file inside the scenes folder"},
        BadCase{"missing_include", R"({ "objects": [ { "include": "nothere.json" } ] })",
                "/objects/0/include", "no such file"},
        BadCase{"missing_prefab", R"({ "objects": [ { "prefab": "ghost" } ] })",
                "/objects/0/prefab", "no such prefab"},
        BadCase{"unknown_object_key", R"({ "objects": [ { "id": "a", "colour": 1 } ] })",
                "/objects/0/colour", "unknown field \"colour\" of an object"},
        BadCase{"position_beyond_float",
                R"({ "objects": [ { "transform": { "position": [1e39, 0, 0] } } ] })",
                "/objects/0/transform/position/0", "within float range"},
        BadCase{"float_field_beyond_float",
                R"({ "objects": [ { "components": [ { "type": "Probe", "Speed": -1e300 } ] } ] })",
                "/objects/0/components/0/Speed", "number out of range"},
        BadCase{"int_field_beyond_int",
                R"({ "objects": [ { "components": [ { "type": "Probe", "Count": 1e12 } ] } ] })",
                "/objects/0/components/0/Count", "integer out of range"},
        BadCase{"transform_key", R"({ "objects": [ { "transform": { "pos": [0, 0, 0] } } ] })",
                "/objects/0/transform/pos", "unknown field \"pos\" of a transform"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two faults in one component and one in the next object make three: reading goes on after a bad
// field and after a bad object. The exact count also catches a fault reported twice.
TEST(SceneLoader, ListsEveryProblemNotJustTheFirst) {
  World w;
  EXPECT_FALSE(w.load(R"({ "objects": [
    { "components": [ { "type": "Probe", "Count": "x", "Speed": "y" } ] },
    { "components": [ { "type": "Nope" } ] } ] })"));
  EXPECT_EQ(w.errors().size(), 3u) << w.error_text();
}

// Generated files say which tool wrote them in a top-level "generated" string; it changes nothing.
TEST(SceneLoader, AGeneratedMarkerIsAcceptedAtTheTopOfScenesIncludesAndPrefabs) {
  World w;
  w.write_file("prefabs/lamp.json",
               R"({ "generated": "tools/x.py", "id": "root", "name": "Lamp" })");
  w.write_file("scenes/part.json",
               R"({ "generated": "tools/x.py", "objects": [ { "id": "b" } ] })");
  ASSERT_TRUE(w.load(R"({ "generated": "tools/x.py", "objects": [
    { "id": "a" }, { "include": "part.json" }, { "prefab": "lamp", "id": "lamp" } ] })"))
      << w.error_text();
  EXPECT_NE(w.by_id("a"), nullptr);
  EXPECT_NE(w.by_id("b"), nullptr);
  ASSERT_NE(w.by_id("lamp"), nullptr);
  EXPECT_EQ(w.by_id("lamp")->name(), "Lamp");

  struct Case {
    const char* what;
    const char* scene;
    const char* pointer;
  };
  // The marker is accepted only at the top of a file and only as a string; on an object inside
  // "objects" it is an unknown field. In the last case the pointer is /generated with no
  // /objects/0 before it, because it is relative to the prefab's file and not to the scene that
  // places it.
  for (const Case& c :
       {Case{"not a string", R"({ "generated": true, "objects": [] })", "/generated"},
        Case{"on a plain object", R"({ "objects": [ { "generated": "x" } ] })",
             "/objects/0/generated"},
        Case{"a prefab's marker not a string", R"({ "objects": [ { "prefab": "bad" } ] })",
             "/generated"}}) {
    SCOPED_TRACE(c.what);
    World v;
    // Written for each case, though only the last one places this prefab; a prefab that no object
    // names does not affect the load.
    v.write_file("prefabs/bad.json", R"({ "generated": 3, "id": "root" })");
    EXPECT_FALSE(v.load(c.scene));
    ASSERT_FALSE(v.errors().empty());
    EXPECT_EQ(v.errors().front().pointer, c.pointer) << v.error_text();
  }
}

// The instance's id replaces the prefab root's own id, and the ids below it get that id as a
// prefix: "leaf" becomes "front/leaf" and "back/leaf". A "set" key is an optional path inside the
// prefab, then component and field, so "Probe.Count" means the root and "leaf/Probe.Target" the
// child. "@leaf" written in the prefab resolves within its instance, while "@other" written in the
// override resolves in the scene.
TEST(SceneLoader, PrefabInstancesPrefixIdsAndTakeOverrides) {
  World w;
  w.write_file("prefabs/door.json", R"({ "id": "root", "name": "Door",
    "components": [ { "type": "Probe", "Target": "@leaf", "Count": 1 } ],
    "children": [ { "id": "leaf", "name": "Leaf", "components": [ { "type": "Probe" } ] } ] })");
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "other" },
    { "prefab": "door", "id": "front", "transform": { "position": [4, 0, 2] },
      "set": { "Probe.Count": 5, "leaf/Probe.Target": "@other" } },
    { "prefab": "door", "id": "back" },
    { "id": "user", "components": [ { "type": "Probe", "Target": "@front/leaf" } ] } ] })"))
      << w.error_text();
  auto* front = w.by_id("front");
  auto* leaf = w.by_id("front/leaf");
  ASSERT_TRUE(front && leaf && w.by_id("back/leaf"));
  EXPECT_EQ(front->name(), "Door");
  EXPECT_EQ(front->transform().position(), glm::vec3(4, 0, 2));
  EXPECT_EQ(front->get_component<Probe>()->Count, 5);
  EXPECT_EQ(front->get_component<Probe>()->Target.try_get(), leaf) << "inner ids resolve inside";
  // The instance without a "set" still points at its own leaf, so neither the other instance's
  // prefix nor its overrides leak into it.
  EXPECT_EQ(w.by_id("back")->get_component<Probe>()->Target.try_get(), w.by_id("back/leaf"));
  EXPECT_EQ(leaf->get_component<Probe>()->Target.try_get(), w.by_id("other"));
  EXPECT_EQ(w.component<Probe>("user")->Target.try_get(), leaf);
}

// Include paths start at the scenes folder. Unlike a prefab's, the ids of an included file get no
// prefix, so "@zone0" is found under its plain name.
TEST(SceneLoader, IncludesMergeObjectsAndRefuseCycles) {
  World w;
  w.write_file("scenes/levels/l0.json", R"({ "objects": [ { "id": "zone0" } ] })");
  ASSERT_TRUE(w.load(R"({ "objects": [ { "include": "levels/l0.json" },
    { "id": "gm", "components": [ { "type": "Probe", "Target": "@zone0" } ] } ] })"))
      << w.error_text();
  EXPECT_TRUE(w.component<Probe>("gm")->Target);
  // The file includes itself, so following includes without remembering the ones still open would
  // never end.
  w.write_file("scenes/loop.json", R"({ "objects": [ { "include": "loop.json" } ] })");
  EXPECT_FALSE(w.load(R"({ "objects": [ { "include": "loop.json" } ] })"));
  EXPECT_THAT(w.error_text(), ::testing::HasSubstr("include cycle"));
}

TEST(SceneLoader, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "outside" },
    { "id": "a", "components": [ { "type": "Probe", "Count": 4, "Target": "@a/kid", "Peer": null, "Items": ["@outside"] } ],
      "children": [ { "id": "a/kid", "name": "Kid" } ] } ] })"))
      << w.error_text();
  auto* a = w.by_id("a");
  // Target points into the copied subtree and must move to the copy's child; Items points outside
  // it and must keep the original object. Leaving Target as it was would tie the copy to the child
  // of a.
  SceneObject& copy = w.scene().instantiate(*a);
  auto* p = copy.get_component<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Count, 4);
  ASSERT_EQ(copy.transform().child_count(), 1);
  EXPECT_EQ(p->Target.try_get(), &copy.transform().child(0).object())
      << "points at the copy's child";
  EXPECT_EQ(p->Items[0].try_get(), w.by_id("outside")) << "outside references stay";
}

TEST(SceneManager, SceneNameOutsideTheListIsRefused) {
  World w;
  w.runtime().scenes().load("../secrets");
  w.step();
  EXPECT_TRUE(w.log().contains("not in the content's scene list"));
  // The blocking form reports through the log, the background form through its operation. A
  // refused name gives an operation that is already done without a step, so code that waits on
  // done() does not hang but has to ask failed() too.
  auto op = w.runtime().scenes().load_async("Nowhere");
  EXPECT_TRUE(op->done());
  EXPECT_TRUE(op->failed());
}

TEST(SceneManager, BackgroundLoadReportsProgressThenReplacesTheSceneAtFrameEnd) {
  World w;
  std::string objects;
  for (int i = 0; i < 50; ++i) {
    w.write_file("scenes/part" + std::to_string(i) + ".json",
                 R"({ "objects": [ { "id": "o)" + std::to_string(i) + R"(" } ] })");
    objects +=
        std::string(i ? "," : "") + R"({ "include": "part)" + std::to_string(i) + R"(.json" })";
  }
  w.write_file("scenes/Big.json", R"({ "objects": [)" + objects + "] }");
  w.runtime().content()->set_scenes({"Big"});
  // A behaviour of the old scene watches the operation the way a loading screen does.
  struct Watcher : Behaviour {
    std::shared_ptr<LoadOperation> op;
    std::vector<float> seen;
    bool saw_done = false;
    void update() override {
      seen.push_back(op->progress());
      saw_done = saw_done || op->done();
    }
    void on_destroy() override { saw_done = saw_done || op->done(); }
  };
  auto& watcher = w.make("Watcher").add_component<Watcher>();
  // Has to be set before the first step, because update() and on_destroy() use op without checking
  // it for null.
  watcher.op = w.runtime().scenes().load_async("Big");
  EXPECT_FALSE(watcher.op->done()) << "never done in the frame it started";
  // The test keeps its own shared pointer because the swap in the next step destroys the Watcher
  // along with the old scene, which leaves the watcher reference dangling.
  auto op = watcher.op;
  w.step();  // parsed on the worker, built at the start of this frame, swapped at its end
  ASSERT_EQ(w.runtime().scene().name(), "Big") << ::testing::PrintToString(w.log().texts());
  EXPECT_TRUE(op->done());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  // The object of the last of the fifty includes, so its presence shows that the list was followed
  // to its end.
  EXPECT_NE(w.by_id("o49"), nullptr);
  EXPECT_EQ(w.by_id("Watcher"), nullptr);
}

// A scene loaded again by name (the next level) builds from the files it read last time only
// while none of them changed: an edited include is read again.
TEST(SceneManager, LoadingASceneAgainReadsAnIncludeThatChanged) {
  // Both ways of loading must notice changed files and keep the old scene on failure, so the whole
  // sequence runs once for each, in a fresh World.
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "load_async" : "load");
    World w;
    w.write_file("scenes/part.json", R"({ "objects": [ { "id": "first" } ] })");
    // A prefab placed twice: each instance reads its own fields.
    w.write_file("prefabs/probe.json", R"({ "id": "p", "components": [ { "type": "Probe",
      "Count": 3, "Label": "kept", "Target": "@p/kid", "Items": ["@first"] } ],
      "children": [ { "id": "p/kid" } ] })");
    // Only b overrides Count. With a expected at 3 and b at 7 on each rebuild, an override written
    // into shared prefab data would show up in a.
    w.write_file("scenes/Level.json", R"({ "objects": [ { "include": "part.json" },
      { "prefab": "probe", "id": "a" },
      { "prefab": "probe", "id": "b", "set": { "Probe.Count": 7 } } ] })");
    w.runtime().content()->set_scenes({"Level"});
    // Steps the same way after either call, so the checks that follow see the scene after the
    // swap, which happens at the end of a frame.
    auto load = [&] {
      if (background) {
        w.runtime().scenes().load_async("Level");
      } else {
        w.runtime().scenes().load("Level");
      }
      w.step();
      w.step();
    };
    load();
    ASSERT_NE(w.by_id("first"), nullptr) << ::testing::PrintToString(w.log().texts());
    // Two repeats, so a build that spoils the data kept for the next one is caught as well. The
    // objects are looked up anew in each pass because load() has replaced the scene they belonged
    // to.
    for (int again = 0; again < 2; ++again) {
      load();
      EXPECT_NE(w.by_id("first"), nullptr) << "unchanged files build the same scene again";
      const SceneObject* a = w.by_id("a");
      const SceneObject* b = w.by_id("b");
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      const auto* pa = a->get_component<Probe>();
      const auto* pb = b->get_component<Probe>();
      ASSERT_NE(pa, nullptr);
      ASSERT_NE(pb, nullptr);
      EXPECT_EQ(pa->Count, 3);
      EXPECT_EQ(pb->Count, 7);
      EXPECT_EQ(pb->Label, "kept");
      ASSERT_EQ(a->transform().child_count(), 1);
      ASSERT_EQ(b->transform().child_count(), 1);
      EXPECT_EQ(pa->Target.try_get(), &a->transform().child(0).object())
          << "a reference into this build's own instance";
      EXPECT_EQ(pb->Target.try_get(), &b->transform().child(0).object());
      ASSERT_EQ(pb->Items.size(), 1u);
      EXPECT_EQ(pb->Items[0].try_get(), w.by_id("first"));
    }
    // Level.json itself stays the same, so comparing only the scene's own file would miss this
    // change; the files it pulls in have to be compared too.
    w.write_file("scenes/part.json", R"({ "objects": [ { "id": "first" }, { "id": "third" } ] })");
    load();
    EXPECT_NE(w.by_id("third"), nullptr) << "the changed include is read again";
    ASSERT_NE(w.by_id("b"), nullptr);
    EXPECT_EQ(w.by_id("b")->get_component<Probe>()->Count, 7);
    // Cut off in the middle of the object, so it cannot be parsed. The refusal must come before
    // the running scene is given up, which is why "third" is still there afterwards.
    w.write_file("scenes/part.json", R"({ "objects": [ { "id": "broken" )");
    load();
    EXPECT_TRUE(w.log().contains("refused"));
    EXPECT_NE(w.by_id("third"), nullptr) << "a broken file keeps the scene that was there";
  }
}

TEST(SceneManager, WindowedBackgroundLoadTakesTheFramesItTakesWithRisingProgress) {
  RuntimeOptions options = World::quiet();
  options.wait_for_background_loads = false;  // as in the window: frames do not wait for it
  World w(options);
  std::string objects;
  for (int i = 0; i < 200; ++i) {
    w.write_file("scenes/p" + std::to_string(i) + ".json",
                 R"({ "objects": [ { "id": "o)" + std::to_string(i) + R"(" } ] })");
    objects += std::string(i ? "," : "") + R"({ "include": "p)" + std::to_string(i) + R"(.json" })";
  }
  w.write_file("scenes/Big.json", R"({ "objects": [)" + objects + "] }");
  w.runtime().content()->set_scenes({"Big"});
  auto op = w.runtime().scenes().load_async("Big");
  std::vector<float> seen;
  // The limit of 5000 frames makes a load that fails or stalls end in the assertion below instead
  // of looping forever.
  for (int i = 0; i < 5000 && w.runtime().scene().name() != "Big"; ++i) {
    seen.push_back(op->progress());
    // Until the operation is done its progress stays at 0.9 or below; the last tenth is held back
    // for the finished swap, so a full bar means the new scene is in place.
    EXPECT_LE(op->progress(), op->done() ? 1.0f : 0.9f);
    w.step();
    // Frames do not wait for the load here, so the pause gives the worker time to read the 200
    // includes. Without it the loop could use up its frames first.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_EQ(w.runtime().scene().name(), "Big");
  // Equal neighbours count as sorted, so frames in which nothing advanced are fine and only a drop
  // fails. The samples are taken before each step, so the final 1.0 is checked separately.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never goes back";
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(w.by_id("o199"), nullptr);
}

}  // namespace
}  // namespace hollyfen
