/*
 * Triggers the share action and checks the subject and text that reach the device. One test goes
 * through a button and the built-in store link, the other calls the operation directly with a link
 * set in the scene. Sending is delayed past the current frame, so both step the world before
 * reading the shares.
 */
#include "game/frontend/share.h"

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/ui/ui.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

TEST(Share, SendsTheStoreLinkAloneAsTextWithTheGamesNameAsSubjectAfterTheFrame) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [
    { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "id": "share", "name": "Share", "components": [ { "type": "Image" }, { "type": "Share" },
        { "type": "Button", "onClick": [ { "call": "@share.andriosTxtsharing" } ] } ] } ] } ] })"))
      << w.error_text();
  w.step();
  ASSERT_TRUE(w.runtime().service<Ui>().click(*w.by_id("share")));
  EXPECT_TRUE(w.runtime().device().shares().empty()) << "the sheet waits for the frame to end";
  w.step(3);
  ASSERT_EQ(w.runtime().device().shares().size(), 1u);
  const SharedText& sent = w.runtime().device().shares()[0];
  EXPECT_EQ(sent.subject, "Check outr our game Hollyfen");
  EXPECT_EQ(sent.text, "https://play.google.com/store/apps/details?id=com.quillmarsh.hollyfen");
}

TEST(Share, AScenesOwnLinkIsSentAsItIs) {
  World w;
  ASSERT_TRUE(w.load(R"({ "objects": [ { "id": "share", "name": "Share", "components": [
    { "type": "Share", "body": "https://example.org/family" } ] } ] })"));
  // This scene has no button or canvas, so the operation is called on the component.
  w.component<Share>("share")->andriosTxtsharing();
  w.step(3);
  ASSERT_EQ(w.runtime().device().shares().size(), 1u);
  EXPECT_EQ(w.runtime().device().shares()[0].text, "https://example.org/family");
  // Setting body replaces only the text; the subject stays the same.
  EXPECT_EQ(w.runtime().device().shares()[0].subject, "Check outr our game Hollyfen");
}

}  // namespace
}  // namespace hollyfen
