// The terminal attract mode prints interface text as it appears and changes.
#include "client/attract_mode.h"

#include <sstream>

#include <gtest/gtest.h>

#include "client/client.h"
#include "platform/ui/text.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// One text is visible from the start and one is hidden. Names and ids differ in case, which shows
// that the printed label is the name, and the hidden text holds a line break.
constexpr const char* kScene = R"({ "objects": [
  { "id": "canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "instruction", "name": "Instruction",
      "components": [ { "type": "RectLayout" }, { "type": "Text", "text": "Go to the kitchen" } ] },
    { "id": "dialogue", "name": "Dialogue", "active": false,
      "components": [ { "type": "RectLayout" }, { "type": "Text", "text": "Good\nmorning!" } ] }
  ] }
] })";

TEST(AttractMode, PrintsEachTextOnceThenOnlyChanges) {
  World w;
  ASSERT_TRUE(w.load(kScene)) << w.error_text();
  std::ostringstream out;
  AttractMode attract(out);
  w.step();
  attract.print_changes(w.runtime());
  EXPECT_EQ(out.str(), "Instruction: Go to the kitchen\n");
  w.step();
  attract.print_changes(w.runtime());
  EXPECT_EQ(out.str(), "Instruction: Go to the kitchen\n");  // nothing changed

  // Empties the collected output, so that the next comparison sees only what is printed from here
  // on.
  out.str("");
  w.by_id("dialogue")->set_active(true);
  w.component<Text>("instruction")->text = "Cook breakfast";
  w.step();
  attract.print_changes(w.runtime());
  // The changed text and the newly shown one are both printed, in scene order. The line break
  // inside the dialogue comes out as a space, which keeps each text on one line.
  EXPECT_EQ(out.str(), "Instruction: Cook breakfast\nDialogue: Good morning!\n");

  // Hidden and shown again: printed again, as a player sees it come back.
  out.str("");
  // The print call while the dialogue is hidden matters: it is how the mode learns that the text
  // went away. Without it the text would look unchanged.
  w.by_id("dialogue")->set_active(false);
  w.step();
  attract.print_changes(w.runtime());
  w.by_id("dialogue")->set_active(true);
  w.step();
  attract.print_changes(w.runtime());
  EXPECT_EQ(out.str(), "Dialogue: Good morning!\n");
}

TEST(AttractMode, RunStopsAfterItsTimeOrWhenTheGameQuits) {
  World w;
  ASSERT_TRUE(w.load(kScene)) << w.error_text();
  std::ostringstream out;
  AttractOptions o;
  // At 60 frames a second 0.5 s makes exactly 30 frames, the count checked below. With real_time
  // off the test does not have to wait for the clock.
  o.max_seconds = 0.5;
  o.real_time = false;
  EXPECT_EQ(AttractMode(out).run(w.runtime(), o), 0);
  EXPECT_EQ(w.runtime().time().frame_count(), 30u);
  EXPECT_EQ(out.str(), "Instruction: Go to the kitchen\n");
}

TEST(ClientWithoutDisplay, SaysSoInOneLineAndRunsAttractMode) {
  World w;
  ASSERT_TRUE(w.load(kScene)) << w.error_text();
  // The value is copied at once because changing the environment may invalidate the pointer getenv
  // returned. Afterwards the pointer serves only to tell whether the variable was set at all.
  const char* saved = std::getenv("DISPLAY");
  const std::string keep = saved ? saved : "";
  unsetenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string keep_wayland = wayland ? wayland : "";
  unsetenv("WAYLAND_DISPLAY");
  std::ostringstream out;
  ClientOptions o;
  o.out = &out;
  o.max_seconds = 0.05;
  Client client;
  EXPECT_EQ(client.run(w.runtime(), o), 0);
  // Puts the variables back for later tests in this process. One that was not set stays unset,
  // which is not the same as being empty.
  if (saved) setenv("DISPLAY", keep.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", keep_wayland.c_str(), 1);
  EXPECT_FALSE(client.stats().windowed);
  const std::string text = out.str();
  // If there is no line end, substr takes the whole text and the checks still work.
  const auto first_line = text.substr(0, text.find('\n'));
  EXPECT_NE(first_line.find("no display"), std::string::npos);
  EXPECT_NE(first_line.find("attract mode"), std::string::npos);
  EXPECT_NE(text.find("Instruction: Go to the kitchen"), std::string::npos);
}

}  // namespace
}  // namespace hollyfen
