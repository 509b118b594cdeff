// What `hollyfen lint` says about a gameplay scene's core: the full fixture is clean, and each
// broken copy is reported at the field that is wrong.
#include <gtest/gtest.h>

#include "support/gameplay_scene.h"

namespace hollyfen {
namespace {

using nlohmann::json;
using testing::GameplayScene;
using testing::World;

// Puts each problem on its own line. It is streamed into the expectations, and gtest evaluates a
// streamed message only on failure, so passing cases never build this text.
std::string problems_text(const std::vector<LoadError>& problems) {
  std::string out;
  for (const LoadError& p : problems) out += p.str() + "\n";
  return out;
}

TEST(CoreLint, TheFixtureIsClean) {
  World w;
  w.set_assets(GameplayScene::assets());
  GameplayScene scene;
  const auto problems = w.lint(scene.data().dump());
  EXPECT_TRUE(problems.empty()) << problems_text(problems);
}

// The breakit field is a plain function pointer, so the lambdas in the table must not capture
// anything. The name becomes the test's suffix, so it has to be unique and hold only letters,
// digits or underscores.
struct BrokenCase {
  const char* name;
  void (*breakit)(GameplayScene&);
  const char* pointer_end;  // the end of the reported pointer
  const char* message;      // part of the message
};

class CoreLintBroken : public ::testing::TestWithParam<BrokenCase> {};

// Passes as soon as a single problem matches both the pointer's end and the message part. Further
// problems caused by the same break are tolerated and only show up in the failure text.
TEST_P(CoreLintBroken, NamesTheField) {
  const BrokenCase& c = GetParam();
  World w;
  w.set_assets(GameplayScene::assets());
  GameplayScene scene;
  c.breakit(scene);
  const auto problems = w.lint(scene.data().dump());
  bool found = false;
  for (const LoadError& p : problems) {
    const std::string& ptr = p.pointer;
    const std::string end = c.pointer_end;
    // The size check must come first: with a shorter pointer the unsigned subtraction would wrap
    // and compare would throw. Matching the end keeps the case free of the path before it, yet
    // "/LevelZones" does not match a pointer ending in "/LevelZones/12", whose last 11 characters
    // are "velZones/12".
    if (ptr.size() >= end.size() && ptr.compare(ptr.size() - end.size(), end.size(), end) == 0 &&
        p.message.find(c.message) != std::string::npos) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << problems_text(problems);
}

// Some breaks go by position. FewerZones erases index 39, the last of zones 0 to 39, hence "40,
// has 39"; MemberWithoutControls erases the son's component 2, so reordering his components in the
// fixture would break a different rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreLintBroken,
    ::testing::Values(
        BrokenCase{"FewerZones", [](GameplayScene& s) { s.game_manager()["LevelZones"].erase(39); },
                   "/LevelZones", "40, has 39"},
        BrokenCase{"ZoneWithoutStart", [](GameplayScene& s) { s.zone(12).erase("LevelPosition"); },
                   "/LevelZones/12", "LevelPosition"},
        BrokenCase{"NoMainCamera", [](GameplayScene& s) { s.game_manager().erase("MainCamera"); },
                   "/MainCamera", "missing required reference"},
        BrokenCase{"CarBodyTooFewMaterials",
                   [](GameplayScene& s) {
                     // The list is shortened on the renderer, but the problem is expected at the
                     // CarBody field that refers to it.
                     s.component("carBody", "MeshRenderer")["materials"] = {"car_body"};
                   },
                   "/CarBody", "7 materials"},
        BrokenCase{"MemberWithoutControls",
                   [](GameplayScene& s) { s.object("son")["components"].erase(2); }, "/Son",
                   "PlayerMove"},
        BrokenCase{
            "SuccessTargetsShort",
            [](GameplayScene& s) { s.component("successCam", "Success")["Target"] = {"@target"}; },
            "/Target", "40 levels, has 1"},
        BrokenCase{"WinOnAnEarlierLine",
                   [](GameplayScene& s) {
                     json talk = testing::make_talk(2);
                     talk["chatNum"][0]["AllowWin"] = true;
                     // The explicit array call guarantees a list holding one talk; a bare pair of
                     // braces around a single json value can be taken as a copy of that value
                     // instead.
                     s.zone(3)["talk"] = nlohmann::json::array({talk});
                   },
                   "/talk/0/chatNum/0/AllowWin", "last line"},
        BrokenCase{"EmptyTalk",
                   [](GameplayScene& s) {
                     // One talk whose line list is present but empty, which is a different case
                     // from a talk without the key.
                     s.zone(3)["talk"] = {{{"chatNum", json::array()}}};
                   },
                   "/talk/0/chatNum", "at least one line"},
        BrokenCase{"BannerWithoutStoreId",
                   [](GameplayScene& s) {
                     s.component("successBanner", "SuccessBanner")["Bannerurl"] = {"com.a"};
                   },
                   "/Bannerurl", "3 banners"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hollyfen
