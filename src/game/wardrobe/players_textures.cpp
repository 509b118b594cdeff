#include "game/wardrobe/players_textures.h"

#include <array>
#include <string_view>

#include "game/core/coins.h"
#include "game/core/game_manager.h"
#include "game/core/keys.h"
#include "platform/data/lint_report.h"
#include "platform/data/reflect.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace hollyfen {

HOLLYFEN_RECORD(Clothing, Shirt_KeyStatus, Pant_KeyStatus, ShirtKey, PantKey, Shirt_SelectedKey,
                Pant_SelectedKey, shirt_ticks, Shirt_Tag, ShirtPrice, pant_ticks, Pant_Tag,
                PantPrice, ShirtBuyButton, PantBuyButton);
HOLLYFEN_COMPONENT(PlayersTextures, GM, MotherShirt, MotherBodyTexture, MotherPant,
                   MotherPantTexture, DaughterMesh, daughterTextures, SonMesh, SonTextures, Cloth,
                   tempVal);
HOLLYFEN_OPERATIONS(PlayersTextures, MotherTopTexture, MotherBottomTexture, BuyTopMother,
                    BuyBottomMother, LevelClothConfirmation, FatherTexture, DaughterTexture,
                    SonTexture);
HOLLYFEN_REQUIRED(PlayersTextures, MotherShirt, MotherPant, DaughterMesh, SonMesh);

namespace {

// The game's own keys: an ownership key that equals one of them would overwrite it.
constexpr const auto& kGameKeys = keys::kAll;

// One side of the shop (shirts or trousers) and the names of its fields.
struct ShopSide {
  const char* materials_field;
  const char* key_field;
  const char* status_field;
  const char* ticks_field;
  const char* tags_field;
  const char* price_field;
  size_t garments;
  const List<std::string>& keys;
  const List<int>& status;
  const List<Ref<SceneObject>>& ticks;
  const List<Ref<SceneObject>>& tags;
  const List<int>& prices;
};

// Every list of a side as long as its materials; ownership keys set, distinct and apart from
// the game's own keys.
void lint_side(const ShopSide& side, std::vector<std::string>& seen_keys, LintReport& r) {
  if (side.garments == 0) r.problem(side.materials_field, "the shop needs at least one garment");
  const auto same_length = [&](const char* field, size_t n) {
    if (n != side.garments) {
      r.problem(std::string("Cloth/") + field, "has " + std::to_string(n) + " entries, " +
                                                   side.materials_field + " has " +
                                                   std::to_string(side.garments));
    }
  };
  same_length(side.key_field, side.keys.size());
  same_length(side.status_field, side.status.size());
  same_length(side.ticks_field, side.ticks.size());
  same_length(side.tags_field, side.tags.size());
  same_length(side.price_field, side.prices.size());
  for (size_t i = 0; i < side.keys.size(); ++i) {
    const std::string& key = side.keys.items()[i];
    const std::string field = std::string("Cloth/") + side.key_field + "/" + std::to_string(i);
    if (key.empty()) {
      r.problem(field, "ownership key is empty");
      continue;
    }
    for (std::string_view game_key : kGameKeys) {
      if (key == game_key)
        r.problem(field, "ownership key \"" + key + "\" is one of the game's keys");
    }
    for (const std::string& other : seen_keys) {
      if (key == other) r.problem(field, "ownership key \"" + key + "\" is used twice");
    }
    seen_keys.push_back(key);
  }
}

// Puts `material` into slot 0 and writes the list back, as the renderer expects.
void dress(const Ref<MeshRenderer>& renderer, const Material& material) {
  List<Material> mats = renderer->materials;
  mats[0] = material;
  renderer->materials = mats;
}

}  // namespace

HOLLYFEN_LINT(PlayersTextures, [](const PlayersTextures& p, LintReport& r) {
  std::vector<std::string> keys;
  const Clothing& c = p.Cloth;
  lint_side({"MotherBodyTexture", "ShirtKey", "Shirt_KeyStatus", "shirt_ticks", "Shirt_Tag",
             "ShirtPrice", p.MotherBodyTexture.size(), c.ShirtKey, c.Shirt_KeyStatus, c.shirt_ticks,
             c.Shirt_Tag, c.ShirtPrice},
            keys, r);
  lint_side({"MotherPantTexture", "PantKey", "Pant_KeyStatus", "pant_ticks", "Pant_Tag",
             "PantPrice", p.MotherPantTexture.size(), c.PantKey, c.Pant_KeyStatus, c.pant_ticks,
             c.Pant_Tag, c.PantPrice},
            keys, r);
  // Level set-up dresses the daughter in outfit 0 and the son in outfit 0, 1 or 2 by level.
  if (p.daughterTextures.size() < 1) r.problem("daughterTextures", "needs at least one outfit");
  if (p.SonTextures.size() < 3) r.problem("SonTextures", "needs three outfits (0, 1 and 2)");
  if (!p.Cloth.ShirtBuyButton) r.problem("Cloth/ShirtBuyButton", "the shirt buy button is not set");
  if (!p.Cloth.PantBuyButton)
    r.problem("Cloth/PantBuyButton", "the trousers buy button is not set");
});

void PlayersTextures::start() {
  GM = find<GameManager>();
  // The first shirt and trousers are always owned.
  prefs().set_int(Cloth.ShirtKey[0], 1);
  prefs().set_int(Cloth.PantKey[0], 1);
  for (long long i = 0; i < Cloth.ShirtKey.length(); ++i) {
    Cloth.Shirt_KeyStatus[i] = prefs().get_int(Cloth.ShirtKey[i]);
    if (Cloth.Shirt_KeyStatus[i] == 0) Cloth.Shirt_Tag[i]->set_active(true);
  }
  for (long long i = 0; i < Cloth.PantKey.length(); ++i) {
    Cloth.Pant_KeyStatus[i] = prefs().get_int(Cloth.PantKey[i]);
    if (Cloth.Pant_KeyStatus[i] == 0) Cloth.Pant_Tag[i]->set_active(true);
  }
  start_routine(SelectedAfterLoad());
}

Routine PlayersTextures::SelectedAfterLoad() {
  // Long enough for GameManager to have read the worn garments.
  co_await wait(0.2f);
  Cloth.Shirt_SelectedKey = GM->mothershirt;
  Cloth.Pant_SelectedKey = GM->motherpant;
  Cloth.shirt_ticks[Cloth.Shirt_SelectedKey]->set_active(true);
  Cloth.pant_ticks[Cloth.Pant_SelectedKey]->set_active(true);
}

void PlayersTextures::MotherTopTexture(int MatIndex) {
  tempVal = MatIndex;
  dress(MotherShirt, MotherBodyTexture[MatIndex]);  // preview, owned or not
  // One selection is shared by both sides: the other side's buy button must not buy it.
  Cloth.PantBuyButton->object().set_active(false);
  if (prefs().get_int(Cloth.ShirtKey[MatIndex]) == 1) {
    prefs().set_int(keys::MotherShirt, MatIndex);
    GM->mothershirt = prefs().get_int(keys::MotherShirt);
    Cloth.ShirtBuyButton->object().set_active(false);
    for (auto& tick : Cloth.shirt_ticks) tick->set_active(false);
    Cloth.shirt_ticks[MatIndex]->set_active(true);
  } else {
    Cloth.ShirtBuyButton->object().set_active(true);
    Cloth.ShirtBuyButton->interactable = GM->TotalCoins >= Cloth.ShirtPrice[MatIndex];
  }
}

void PlayersTextures::MotherBottomTexture(int MatIndex) {
  tempVal = MatIndex;
  dress(MotherPant, MotherPantTexture[MatIndex]);
  Cloth.ShirtBuyButton->object().set_active(false);
  if (prefs().get_int(Cloth.PantKey[MatIndex]) == 1) {
    prefs().set_int(keys::MotherPant, MatIndex);
    GM->motherpant = prefs().get_int(keys::MotherPant);
    Cloth.PantBuyButton->object().set_active(false);
    for (auto& tick : Cloth.pant_ticks) tick->set_active(false);
    Cloth.pant_ticks[MatIndex]->set_active(true);
  } else {
    Cloth.PantBuyButton->object().set_active(true);
    Cloth.PantBuyButton->interactable = GM->TotalCoins >= Cloth.PantPrice[MatIndex];
  }
}

// The coin check is the buy button's pressable state, set when the garment was selected.
void PlayersTextures::BuyTopMother() {
  prefs().set_int(Cloth.ShirtKey[tempVal], 1);
  prefs().set_int(keys::MotherShirt, tempVal);
  GM->mothershirt = prefs().get_int(keys::MotherShirt);
  Cloth.ShirtBuyButton->object().set_active(false);
  // Every tick goes, not only the one of the shirt worn when the shop opened: an owned shirt
  // chosen since then has its tick shown too, and the mother wears one shirt.
  Cloth.shirt_ticks[Cloth.Shirt_SelectedKey]->set_active(false);
  for (auto& tick : Cloth.shirt_ticks) tick->set_active(false);
  Cloth.Shirt_Tag[tempVal]->set_active(false);
  Cloth.shirt_ticks[tempVal]->set_active(true);
  start_routine(Pay(Cloth.ShirtPrice[tempVal]));
}

void PlayersTextures::BuyBottomMother() {
  prefs().set_int(Cloth.PantKey[tempVal], 1);
  prefs().set_int(keys::MotherPant, tempVal);
  GM->motherpant = prefs().get_int(keys::MotherPant);
  Cloth.PantBuyButton->object().set_active(false);
  Cloth.pant_ticks[Cloth.Pant_SelectedKey]->set_active(false);
  for (auto& tick : Cloth.pant_ticks) tick->set_active(false);
  Cloth.Pant_Tag[tempVal]->set_active(false);
  Cloth.pant_ticks[tempVal]->set_active(true);
  start_routine(Pay(Cloth.PantPrice[tempVal]));
}

Routine PlayersTextures::Pay(int price) {
  GM->TotalCoins = add_coins(prefs(), -price);
  GM->CoinsText->text = std::to_string(GM->TotalCoins);
  co_await next_frame();
}

void PlayersTextures::LevelClothConfirmation() {
  // Undoes a preview of a garment that was not bought.
  AllPlayerstexture(GM->mothershirt, GM->motherpant, 0, 0, 0);
}

void PlayersTextures::GetMotherTextures(int Shirt, int Pant) {
  dress(MotherShirt, MotherBodyTexture[Shirt]);
  dress(MotherPant, MotherPantTexture[Pant]);
}

void PlayersTextures::FatherTexture(int /*MatIndex*/) {
  // The father's outfit never changes; scene buttons may still call this.
}

void PlayersTextures::DaughterTexture(int val) {
  dress(DaughterMesh, daughterTextures[val]);
  prefs().set_int(keys::DaughterClothes, val);
}

void PlayersTextures::SonTexture(int MatIndex) { dress(SonMesh, SonTextures[MatIndex]); }

void PlayersTextures::AllPlayerstexture(int matOne, int matTwo, int /*matThree*/, int matFour,
                                        int matFive) {
  // matThree would be the father's, whose outfit never changes.
  GetMotherTextures(matOne, matTwo);
  SonTexture(matFour);
  DaughterTexture(matFive);
}

}  // namespace hollyfen
