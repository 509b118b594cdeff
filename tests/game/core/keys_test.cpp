// The stored keys are named once, in game/core/keys.h. A key spelt out in a call could be
// misspelt and would silently read 0; a key that is read but written nowhere is one too.
#include "game/core/keys.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/app_run.h"

namespace hollyfen {
namespace {

namespace fs = std::filesystem;

// The result of one scan. Keys are held under their constant's name in keys.h, not the text stored
// in the preferences, so reads and writes can be matched by name.
struct Uses {
  std::map<std::string, std::string> read;  // key -> a file that reads it
  std::set<std::string> written;
  std::map<std::string, std::string> spelt;  // a call with a literal key -> its file
};

// Runs three patterns over the whole text of every .cpp and .h file below src/game and src/app.
// Because a file is searched as one string and \s* also matches a line break, a call whose
// argument starts on the next line is still found.
Uses scan(const fs::path& root) {
  static const std::regex kRead(R"re(\b(get_int|get_float|has_key)\(\s*keys::(\w+))re");
  // A write has two forms: a call, whose key lands in group 2, or an assignment to levelKey, whose
  // key lands in group 3. Without the second form, a key stored through levelKey would look
  // unwritten.
  static const std::regex kWrite(
      R"re(\b(set_int|set_float|UpdateLevel)\(\s*keys::(\w+)|levelKey = keys::(\w+))re");
  // The pattern itself contains a bracket followed by a quote, which would end a plain raw string;
  // the re delimiter prevents that.
  static const std::regex kLiteral(
      R"re(\b(get_int|get_float|has_key|set_int|set_float)\(\s*"(\w+)")re");
  Uses u;
  for (const char* dir : {"src/game", "src/app"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      const std::string file = fs::relative(e.path(), root).string();
      for (std::sregex_iterator it(s.begin(), s.end(), kRead), end; it != end; ++it) {
        // emplace leaves an existing entry alone, so the first file found reading a key is the one
        // reported.
        u.read.emplace((*it)[2], file);
      }
      for (std::sregex_iterator it(s.begin(), s.end(), kWrite), end; it != end; ++it) {
        // Just one of the two groups takes part in a match, and the other yields an empty string.
        u.written.insert((*it)[2].matched ? (*it)[2].str() : (*it)[3].str());
      }
      for (std::sregex_iterator it(s.begin(), s.end(), kLiteral), end; it != end; ++it) {
        u.spelt.emplace((*it)[0], file);
      }
    }
  }
  return u;
}

TEST(Keys, EveryKeyReadIsWrittenSomewhereAndNoneIsSpeltOutInACall) {
  const Uses u = scan(testing::source_dir());
  // With no reads found, the loop below would have nothing to check and the test would pass.
  ASSERT_FALSE(u.read.empty()) << "the scan found no reads: has the code moved?";
  for (const auto& [key, file] : u.read) {
    EXPECT_TRUE(u.written.count(key))
        << "\"" << key << "\" is read (" << file << ") but never written";
  }
  for (const auto& [call, file] : u.spelt) {
    ADD_FAILURE() << file << ": " << call << "…: name the key in game/core/keys.h";
  }
}

TEST(Keys, TheConstantsHoldTheStoredSpellings) {
  // Saves written by earlier versions use these names; a constant must never change its text.
  const std::map<std::string, std::string> stored = {{keys::Level, "Level"},
                                                     {keys::SavedLevel, "SavedLevel"},
                                                     {keys::TotalCoins, "TotalCoins"},
                                                     {keys::MotherShirt, "MotherShirt"},
                                                     {keys::MotherPant, "MotherPant"},
                                                     {keys::DaughterClothes, "DaughterClothes"},
                                                     {keys::CarPaint, "CarPaint"},
                                                     {keys::Rated, "Rated"},
                                                     {keys::SoundOnPref, "SoundOnPref"},
                                                     {keys::MusicOnPref, "MusicOnPref"},
                                                     {keys::FirstAtMenu, "FirstAtMenu"},
                                                     {keys::CollectedDay, "CollectedDay"},
                                                     {keys::NextDay, "NextDay"},
                                                     {keys::CollectedDate, "CollectedDate"}};
  // A constant whose text became "level" instead of "Level" would fail here as an unequal pair.
  for (const auto& [constant, spelling] : stored) EXPECT_EQ(constant, spelling);
}

}  // namespace
}  // namespace hollyfen
