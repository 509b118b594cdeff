// The paint chosen at the workshop stays on the car: the bot plays the workshop level through
// (it picks the blue paint and confirms), the success panel's next stores the next level, and
// that level starts with the blue paint on the car body, as every later car level does.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/app_run.h"
#include "support/dump_reader.h"

namespace hollyfen {
namespace {

using testing::dump_component;
using testing::dump_object;
using testing::fresh_data_dir;
using testing::run_hollyfen;
using testing::source_dir;

// The car body's paint slot when `level` starts with the saves in `dir`.
std::string paint_at_start(const std::filesystem::path& dir, int level) {
  const std::string data = " --data-dir " + dir.string();
  EXPECT_EQ(run_hollyfen("prefs set Level " + std::to_string(level) + data).status, 0);
  const auto dump = dir / ("start" + std::to_string(level) + ".json");
  const auto r =
      run_hollyfen("run --scene " + (source_dir() / "content/scenes/Gameplay.json").string() +
                   data + " --seconds 1.5 --dump-at 1 --dump " + dump.string());
  EXPECT_EQ(r.status, 0) << r.out;
  nlohmann::json out;
  std::ifstream(dump) >> out;
  const nlohmann::json& body =
      dump_component(dump_object(out.at("dumps").at(0), "carBody"), "MeshRenderer");
  return body.at("fields").at("materials").at(6).get<std::string>();
}

TEST(CarPaintCarry, ThePaintChosenAtTheWorkshopIsOnTheCarInTheLaterCarLevels) {
  const auto dir = fresh_data_dir("car_paint_carry");
  EXPECT_EQ(paint_at_start(dir, 29), "car_paint_red") << "a fresh store: the first paint";

  const auto played = run_hollyfen("autoplay --levels 28 --speed max --data-dir " + dir.string());
  ASSERT_EQ(played.status, 0) << played.out;
  const auto stored = run_hollyfen("prefs get CarPaint --data-dir " + dir.string());
  EXPECT_NE(stored.out.find('1'), std::string::npos) << stored.out;

  for (int level : {29, 32, 39}) EXPECT_EQ(paint_at_start(dir, level), "car_paint_blue") << level;
  EXPECT_EQ(paint_at_start(dir, 28), "car_paint_red")
      << "the workshop level itself starts unpainted";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hollyfen
