/*
 * Feeds JSON to InputScript, as text and as files, and checks the two things that come back: an
 * optional script and the list of errors the caller passes in. A good script is compared field by
 * field. Bad ones come from a table giving the JSON pointer and a fragment of the message expected
 * for each, and must yield no script at all, even when some of their events are good. The last
 * tests check that several errors are gathered in one pass and that errors from a file carry its
 * path.
 */
#include "platform/input/input_script.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/world.h"

namespace hollyfen {
namespace {

// Joins the errors one per line for failure messages, so a failing check shows what the parser
// objected to. With no errors it adds nothing.
std::string all(const std::vector<LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += e.str() + "\n";
  return out;
}

TEST(ScriptParse, ReadsEveryKindOfEventInFileOrder) {
  std::vector<LoadError> errors;
  // The last event has time 0 but is expected at index 5, so the parser keeps file order and does
  // not sort by time.
  const auto script = InputScript::parse_text(R"({ "events": [
      { "t": 0.5, "axis": "Vertical", "value": 1 },
      { "t": 1.0, "button": "Jump", "action": "press" },
      { "t": 1.1, "button": "Jump", "action": "release" },
      { "t": 2, "key": "escape", "action": "tap" },
      { "t": 3, "click": "okButton" },
      { "t": 0, "axis": "Mouse X", "value": -12.5 } ] })",
                                              errors);
  // Stops the test here on failure, because the lines below dereference the optional.
  ASSERT_TRUE(script) << all(errors);
  ASSERT_EQ(script->events.size(), 6u);
  const auto& e = script->events;
  EXPECT_EQ(e[0].kind, InputEvent::Kind::axis);
  EXPECT_EQ(e[0].name, "Vertical");
  // The JSON value is the integer 1: whole numbers are accepted where a fraction is allowed. The
  // same goes for the times 2 and 3.
  EXPECT_EQ(e[0].value, 1.0f);
  EXPECT_DOUBLE_EQ(e[0].t, 0.5);
  EXPECT_EQ(e[1].kind, InputEvent::Kind::button);
  EXPECT_EQ(e[1].action, InputAction::press);
  EXPECT_EQ(e[2].action, InputAction::release);
  EXPECT_EQ(e[3].kind, InputEvent::Kind::key);
  EXPECT_EQ(e[3].key, Key::escape);
  EXPECT_EQ(e[3].action, InputAction::tap);
  EXPECT_EQ(e[4].kind, InputEvent::Kind::click);
  EXPECT_EQ(e[4].name, "okButton");
  EXPECT_EQ(e[5].value, -12.5f) << "look movement is not limited to -1..1";
  EXPECT_TRUE(errors.empty());
}

TEST(ScriptParse, AnEmptyScriptIsValidAlsoWithTheGeneratedMarker) {
  for (const char* text :
       {R"({ "events": [] })", R"({ "generated": "tools/x.py", "events": [] })"}) {
    std::vector<LoadError> errors;
    const auto script = InputScript::parse_text(text, errors);
    // Tests that a script came back, not that it has content: an empty event list still gives a
    // script, while a refused text gives none.
    ASSERT_TRUE(script) << text;
    EXPECT_TRUE(script->events.empty());
  }
}

struct BadScript {
  const char* name;
  const char* text;
  // A JSON pointer to the bad part, empty when the whole document is at fault. A missing field has
  // no place of its own, so the pointer names the object that lacks it: no "t" gives /events/1,
  // while a "t" of "1s" gives /events/1/t.
  const char* pointer;
  const char* message;  // a fragment of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct. It has to stay in the same namespace as BadScript.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class ScriptParseErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptParseErrors, NamesTheBadPartAndRefusesTheScript) {
  const BadScript& c = GetParam();
  std::vector<LoadError> errors;
  const auto script = InputScript::parse_text(c.text, errors, "walk.json");
  EXPECT_FALSE(script);
  // Exactly one error: a single bad part must not set off further complaints about the same event.
  // It also makes errors[0] valid below.
  ASSERT_EQ(errors.size(), 1u) << all(errors);
  EXPECT_EQ(errors[0].file, "walk.json");
  EXPECT_EQ(errors[0].pointer, c.pointer) << all(errors);
  // Matches a fragment, so the rest of the wording can change without touching the table.
  EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << all(errors);
}

// Each case but the ones about the whole file has a good event first, so the pointer shows the
// index of the bad one.
#define GOOD R"({ "t": 0, "axis": "Vertical", "value": 1 }, )"

// Neighbouring string literals are joined, and GOOD ends in a comma, so R"({ "events": [ )" GOOD
// R"(3 ] })" becomes a list whose second element is 3, hence /events/1. In the last case the
// pointer escapes "~" as ~0 and "/" as ~1, turning a/b~c into a~1b~0c. The lambda at the end turns
// case names into test names, which must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ScriptBad, ScriptParseErrors,
    ::testing::Values(
        BadScript{"not_json", R"({ "events": [ )", "", "not valid JSON"},
        BadScript{"not_an_object", R"([ 1, 2 ])", "", "expected an object"},
        BadScript{"no_events", R"({ })", "", "missing \"events\""},
        BadScript{"events_not_a_list", R"({ "events": { "t": 1 } })", "/events",
                  "expected an array"},
        BadScript{"unknown_top_field", R"({ "events": [], "evnts": [] })", "/evnts",
                  "unknown field"},
        BadScript{"generated_not_a_string", R"({ "events": [], "generated": 1 })", "/generated",
                  "expected a string"},
        BadScript{"event_not_an_object", R"({ "events": [ )" GOOD R"(3 ] })", "/events/1",
                  "expected an event object"},
        BadScript{"missing_time", R"({ "events": [ )" GOOD R"({ "click": "ok" } ] })", "/events/1",
                  "missing \"t\""},
        BadScript{"time_as_text", R"({ "events": [ )" GOOD R"({ "t": "1s", "click": "ok" } ] })",
                  "/events/1/t", "expected seconds as a number, found a string"},
        BadScript{"negative_time", R"({ "events": [ )" GOOD R"({ "t": -1, "click": "ok" } ] })",
                  "/events/1/t", "must not be negative"},
        BadScript{"no_kind", R"({ "events": [ )" GOOD R"({ "t": 1 } ] })", "/events/1",
                  "needs one of"},
        BadScript{"two_kinds",
                  R"({ "events": [ )" GOOD
                  R"({ "t": 1, "axis": "Vertical", "value": 1, "button": "Jump" } ] })",
                  "/events/1/button", "does one thing"},
        BadScript{"unknown_event_field",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "click": "ok", "delay": 2 } ] })",
                  "/events/1/delay", "unknown field \"delay\""},
        BadScript{"unknown_axis",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "axis": "vertical", "value": 1 } ] })",
                  "/events/1/axis", "no axis \"vertical\""},
        BadScript{"axis_without_value",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "axis": "Vertical" } ] })", "/events/1",
                  "needs a \"value\""},
        BadScript{"axis_value_as_text",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "axis": "Vertical", "value": "up" } ] })",
                  "/events/1/value", "expected a number"},
        BadScript{"stick_beyond_one",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "axis": "Horizontal", "value": 1.5 } ] })",
                  "/events/1/value", "from -1 to 1"},
        BadScript{"axis_with_action",
                  R"({ "events": [ )" GOOD
                  R"({ "t": 1, "axis": "Mouse X", "value": 1, "action": "press" } ] })",
                  "/events/1/action", "only button and key events"},
        BadScript{"unknown_button",
                  R"({ "events": [ )" GOOD
                  R"({ "t": 1, "button": "Fire2", "action": "press" } ] })",
                  "/events/1/button", "no button \"Fire2\""},
        BadScript{"button_without_action",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "button": "Jump" } ] })", "/events/1",
                  "needs an \"action\""},
        BadScript{"unknown_action",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "button": "Jump", "action": "hold" } ] })",
                  "/events/1/action", "found \"hold\""},
        BadScript{"button_with_value",
                  R"({ "events": [ )" GOOD
                  R"({ "t": 1, "button": "Jump", "action": "tap", "value": 1 } ] })",
                  "/events/1/value", "only axis events"},
        BadScript{"unknown_key",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "key": "Escape", "action": "tap" } ] })",
                  "/events/1/key", "no key \"Escape\""},
        BadScript{"click_empty", R"({ "events": [ )" GOOD R"({ "t": 1, "click": "" } ] })",
                  "/events/1/click", "empty string"},
        BadScript{"click_not_a_name", R"({ "events": [ )" GOOD R"({ "t": 1, "click": 7 } ] })",
                  "/events/1/click", "expected a name, found an integer"},
        BadScript{"pointer_escapes_odd_field_names",
                  R"({ "events": [ )" GOOD R"({ "t": 1, "click": "ok", "a/b~c": 1 } ] })",
                  "/events/1/a~1b~0c", "unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef GOOD

TEST(ScriptParse, ReportsEveryBadEventNotOnlyTheFirst) {
  std::vector<LoadError> errors;
  // The first event has an unknown action, the second is good, and the third has two faults: a
  // negative time and "esc", which is not a key name. All three faults are expected, in event
  // order and with the time before the key.
  const auto script = InputScript::parse_text(R"({ "events": [
      { "t": 1, "button": "Jump", "action": "hold" },
      { "t": 2, "click": "ok" },
      { "t": -2, "key": "esc", "action": "tap" } ] })",
                                              errors);
  EXPECT_FALSE(script);
  std::vector<std::string> pointers;
  // Comparing the pointers as one list shows all of them when the test fails, and also catches
  // extra or reordered errors.
  for (const auto& e : errors) pointers.push_back(e.pointer);
  EXPECT_EQ(pointers,
            (std::vector<std::string>{"/events/0/action", "/events/2/t", "/events/2/key"}))
      << all(errors);
}

TEST(ScriptParse, LoadsAFileAndNamesItInErrors) {
  // write_file takes paths relative to the World's folder, the same folder the loads below start
  // from.
  testing::World w;
  w.write_file("input/good.json", R"({ "events": [ { "t": 1, "key": "n", "action": "tap" } ] })");
  w.write_file("input/bad.json", R"({ "events": [ { "t": 1, "key": "n" } ] })");
  std::vector<LoadError> errors;
  const auto good = InputScript::load(w.folder() / "input/good.json", errors);
  ASSERT_TRUE(good) << all(errors);
  // at() throws on an empty list, where operator[] would be undefined behaviour.
  EXPECT_EQ(good->events.at(0).key, Key::n);

  const auto bad = InputScript::load(w.folder() / "input/bad.json", errors);
  EXPECT_FALSE(bad);
  // The list is shared with the good load above, so a count of one also shows that the good load
  // added nothing.
  ASSERT_EQ(errors.size(), 1u);
  // The full text is the file, the pointer and the message, joined by colons, so the path must be
  // the one handed to load.
  EXPECT_EQ(errors[0].str(), (w.folder() / "input/bad.json").string() +
                                 ":/events/0: a key event needs an \"action\": press, release "
                                 "or tap");

  // Emptied so that the count below covers just the missing file.
  errors.clear();
  EXPECT_FALSE(InputScript::load(w.folder() / "input/none.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  // A file that cannot be read is reported through the same list as a bad script; load does not
  // throw for it.
  EXPECT_NE(errors[0].message.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace hollyfen
