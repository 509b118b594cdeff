#pragma once
// The names the game stores and compares, each in one place with its stored spelling. A
// misspelt key would silently read 0, so every read and write goes through these constants
// (tests/game/core/keys_test.cpp fails on a key that is read but never written, and on a key
// spelt out in a call instead of named here).

namespace hollyfen {

// Preference keys. A missing key reads as 0 (int) or 0.0 (float).
namespace keys {
inline constexpr const char* Level =
    "Level";  // int: the level set up next (0..39, 40 after the last)
inline constexpr const char* SavedLevel =
    "SavedLevel";  // int: the highest level the player may start
inline constexpr const char* TotalCoins = "TotalCoins";    // int: the coin balance
inline constexpr const char* MotherShirt = "MotherShirt";  // int: the mother's chosen shirt
inline constexpr const char* MotherPant = "MotherPant";    // int: the mother's chosen trousers
inline constexpr const char* DaughterClothes =
    "DaughterClothes";                               // int: the daughter's last outfit (never read)
inline constexpr const char* CarPaint = "CarPaint";  // int: the car's paint, index into CarMats
inline constexpr const char* Rated = "Rated";        // int: 1 once a rating was submitted
inline constexpr const char* SoundOnPref = "SoundOnPref";  // int: 1 = sound effects on
inline constexpr const char* MusicOnPref = "MusicOnPref";  // float: music volume 0..1
inline constexpr const char* FirstAtMenu = "FirstAtMenu";  // int: 1 once the main menu was shown
inline constexpr const char* CollectedDay =
    "CollectedDay";                                // int: the next daily reward of the cycle
inline constexpr const char* NextDay = "NextDay";  // int: day of the year the next reward is due
inline constexpr const char* CollectedDate =
    "CollectedDate";  // int: yyyymmdd of the last collection
// Every key above: a name the scene gives a key of its own (the clothes) must be none of these.
inline constexpr const char* kAll[] = {
    Level, SavedLevel,  TotalCoins,  MotherShirt, MotherPant,   DaughterClothes, CarPaint,
    Rated, SoundOnPref, MusicOnPref, FirstAtMenu, CollectedDay, NextDay,         CollectedDate};
}  // namespace keys

// Object tags the game compares.
namespace tags {
inline constexpr const char* Player = "Player";  // the playable character, or the driven car
inline constexpr const char* OtherPlayers = "OtherPlayers";  // family members without control
inline constexpr const char* FootBall = "FootBall";          // the football
inline constexpr const char* Btn = "Btn";                    // buttons a 2D range lights up
inline constexpr const char* Wall = "Wall";                  // surfaces that stop the follow camera
inline constexpr const char* TCam = "TCam";  // the travelling camera that opens doors
}  // namespace tags

// Scene names the game loads.
namespace scene_names {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelector = "LevelSelector";
inline constexpr const char* Loading = "Loading";
}  // namespace scene_names

// Levels with rules of their own (0-based).
namespace levels {
inline constexpr int kCount = 40;
inline constexpr int kTutorial = 0;  // the controls tutorial; the mother is not moved
inline constexpr int kStartBeforeControl[] = {1, 5};  // put on the start point before control
inline constexpr int kSonSchoolOutfitFrom = 9;        // the son wears outfit 1 from this level on
inline constexpr int kKeepsMainCamera = 11;           // the quiz: its success keeps the main camera
inline constexpr int kSprintShowsRun = 20;            // catching the kids: sprinting plays "run"
inline constexpr int kLastMotherOnFoot = 26;          // up to here the mother plays, with no paint
inline constexpr int kFatherDrives[] = {27, 28};      // the father plays; no paint
inline constexpr int kSonDrives = 32;                 // the son plays where the scene puts him
inline constexpr int kLast = 39;                      // its success shows the closing panel
inline constexpr int kRatingEvery = 5;  // levels 5, 10 … 35 offer the rating prompt first
// The levels played in the car: the success camera starts at the car camera.
inline constexpr int kCarLevels[] = {17, 27, 28, 29, 31, 32, 36, 39};

[[nodiscard]] constexpr bool is_one_of(int level, const auto& list) {
  for (int l : list) {
    if (l == level) return true;
  }
  return false;
}
}  // namespace levels

}  // namespace hollyfen
