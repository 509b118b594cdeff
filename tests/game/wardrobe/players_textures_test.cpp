/*
 * Checks the wardrobe shop: previewing, wearing and buying the mother's shirts and trousers,
 * dressing the children, and the content rules for the shop's lists. Shop loads a scene, puts a
 * GameManager beside the PlayersTextures component and fills in the balance and worn garments
 * before time runs. Tests then call the shop's methods and compare three places that must agree:
 * the prefs store, the manager's fields and the visible scene. The lint tests work apart from
 * this, editing the scene text and running the type's rules on the loaded component.
 */
#include "game/wardrobe/players_textures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "platform/data/lint_report.h"
#include "platform/data/type_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/fault.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/world.h"

namespace hollyfen {
namespace {

using testing::World;

// Holds the materials that the scene below names. The tests tell garments apart by material name,
// so the colours do not affect the checks.
const nlohmann::json kAssets = {{"materials",
                                 {{"skin", {{"color", {0.9, 0.7, 0.6}}}},
                                  {"hair", {{"color", {0.2, 0.1, 0.1}}}},
                                  {"shirt_white", {{"color", {1, 1, 1}}}},
                                  {"shirt_red", {{"color", {1, 0, 0}}}},
                                  {"shirt_gold", {{"color", {1, 0.8, 0}}}},
                                  {"jeans", {{"color", {0.2, 0.3, 0.6}}}},
                                  {"skirt", {{"color", {0.5, 0.1, 0.4}}}},
                                  {"dress_pink", {{"color", {1, 0.6, 0.7}}}},
                                  {"dress_green", {{"color", {0.2, 0.7, 0.3}}}},
                                  {"kid_blue", {{"color", {0.1, 0.4, 0.9}}}},
                                  {"kid_school", {{"color", {0.3, 0.3, 0.3}}}},
                                  {"kid_sport", {{"color", {0.9, 0.9, 0.1}}}}}}};

// Three shirts (0, 50 and 120 coins) and two trousers (0 and 80): at each index the two prices
// differ, so paying the wrong side's price shows.
constexpr const char* kShop = R"({ "objects": [
  { "id": "gm", "components": [ { "type": "PlayersTextures",
      "MotherShirt": "@motherTop", "MotherBodyTexture": ["shirt_white", "shirt_red", "shirt_gold"],
      "MotherPant": "@motherLegs", "MotherPantTexture": ["jeans", "skirt"],
      "DaughterMesh": "@daughter", "daughterTextures": ["dress_pink", "dress_green"],
      "SonMesh": "@son", "SonTextures": ["kid_blue", "kid_school", "kid_sport"],
      "Cloth": {
        "Shirt_KeyStatus": [0, 0, 0], "Pant_KeyStatus": [0, 0],
        "ShirtKey": ["ShirtOwned0", "ShirtOwned1", "ShirtOwned2"], "PantKey": ["PantOwned0", "PantOwned1"],
        "shirt_ticks": ["@st0", "@st1", "@st2"], "Shirt_Tag": ["@sp0", "@sp1", "@sp2"],
        "ShirtPrice": [0, 50, 120],
        "pant_ticks": ["@pt0", "@pt1"], "Pant_Tag": ["@pp0", "@pp1"], "PantPrice": [10, 80],
        "ShirtBuyButton": "@buyShirt", "PantBuyButton": "@buyPant" } } ] },
  { "id": "motherTop", "components": [ { "type": "MeshRenderer", "materials": ["shirt_white", "skin", "hair"] } ] },
  { "id": "motherLegs", "components": [ { "type": "MeshRenderer", "materials": ["jeans", "skin"] } ] },
  { "id": "daughter", "components": [ { "type": "MeshRenderer", "materials": ["dress_pink", "hair"] } ] },
  { "id": "son", "components": [ { "type": "MeshRenderer", "materials": ["kid_blue", "skin"] } ] },
  { "id": "coins", "components": [ { "type": "Text" } ] },
  { "id": "st0", "active": false }, { "id": "st1", "active": false }, { "id": "st2", "active": false },
  { "id": "sp0", "active": false }, { "id": "sp1", "active": false }, { "id": "sp2", "active": false },
  { "id": "pt0", "active": false }, { "id": "pt1", "active": false },
  { "id": "pp0", "active": false }, { "id": "pp1", "active": false },
  { "id": "buyShirt", "active": false, "components": [ { "type": "Button" } ] },
  { "id": "buyPant", "active": false, "components": [ { "type": "Button" } ] } ] })";

// The clothes component with a GameManager on its object holding the balance and the worn
// garments, as level set-up leaves them. The manager's own set-up is kept out of these tests.
struct Shop {
  // A second call loads a fresh scene into the same world, so the component pointers are taken
  // again. The prefs outlive the reload, and the next-level test depends on that.
  void load() {
    w.set_assets(kAssets);
    ASSERT_TRUE(w.load(kShop)) << w.error_text();
    gm = &w.by_id("gm")->add_component<GameManager>();
    // Disabled before time runs, so the values that open() writes into the manager are the ones
    // the shop reads.
    gm->set_enabled(false);
    gm->CoinsText = w.component<Text>("coins");
    shop = w.component<PlayersTextures>("gm");
  }
  // Prefs that stand for earlier runs must be set before this call, because the shop reads
  // ownership while it starts up here.
  void open(int coins, int shirt = 0, int pant = 0) {
    load();
    w.prefs().set_int("TotalCoins", coins);  // level set-up reads the balance from the store
    gm->TotalCoins = coins;
    gm->mothershirt = shirt;
    gm->motherpant = pant;
    w.run_for(0.3);  // past the 0.2 s in which the worn garments are marked
  }
  // Gives the material names in slot order, so a comparison also shows that the skin and hair
  // slots were left alone.
  std::vector<std::string> slots(const char* id) {
    std::vector<std::string> out;
    for (const auto& m : w.component<MeshRenderer>(id)->materials) out.push_back(m.name);
    return out;
  }
  bool shown(const char* id) { return w.by_id(id)->active_self(); }
  // Which of the given objects are shown, as a string of 0 and 1.
  std::string shown_of(std::initializer_list<const char*> ids) {
    std::string out;
    for (const char* id : ids) out += shown(id) ? '1' : '0';
    return out;
  }
  Button& button(const char* id) { return *w.component<Button>(id); }
  int pref(const char* key) { return w.prefs().get_int(key); }
  std::string coins_text() { return w.component<Text>("coins")->text; }

  World w;
  GameManager* gm = nullptr;
  PlayersTextures* shop = nullptr;
};

// Gives each TEST_F its own world and store. The tests over a table of cases make a plain Shop for
// every case instead.
class ShopTest : public ::testing::Test, public Shop {};

TEST_F(ShopTest, FreshInstallOwnsAndWearsTheFirstGarmentsAndTagsTheRest) {
  load();
  // 0.1 s is before the marking of worn garments at 0.2 s, though ownership is already stored. The
  // later 0.2 s bring the total to 0.3 s.
  w.run_for(0.1);
  EXPECT_EQ(shown_of({"st0", "pt0"}), "00") << "ticks wait for the worn garments";
  EXPECT_EQ(pref("ShirtOwned0"), 1);
  // The first trousers are owned from the start although their listed price is 10, so this
  // ownership does not depend on the price.
  EXPECT_EQ(pref("PantOwned0"), 1);
  EXPECT_FALSE(w.prefs().has_key("ShirtOwned1"));
  w.run_for(0.2);
  EXPECT_EQ(shop->Cloth.Shirt_KeyStatus.items(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(shop->Cloth.Pant_KeyStatus.items(), (std::vector<int>{1, 0}));
  // Read in the order of the ids: the tags of shirt 0 and trousers 0 are hidden because they are
  // owned, and the other three are shown.
  EXPECT_EQ(shown_of({"sp0", "sp1", "sp2", "pp0", "pp1"}), "01101");
  EXPECT_EQ(shown_of({"st0", "st1", "st2", "pt0", "pt1"}), "10010");
}

TEST_F(ShopTest, OwnershipFromEarlierRunsHidesTagsAndTheWornGarmentsAreTicked) {
  w.prefs().set_int("ShirtOwned2", 1);
  w.prefs().set_int("PantOwned1", 1);
  open(0, 2, 1);
  // Shirt 0 is owned by default, shirt 2 and trousers 1 through the store, so the tag of shirt 1
  // is the only one left.
  EXPECT_EQ(shown_of({"sp0", "sp1", "sp2", "pp0", "pp1"}), "01000");
  EXPECT_EQ(shown_of({"st0", "st1", "st2", "pt0", "pt1"}), "00101");
  EXPECT_EQ(shop->Cloth.Shirt_SelectedKey, 2);
  EXPECT_EQ(shop->Cloth.Pant_SelectedKey, 1);
}

// One row of the selection table. The expected pressable is true when the price at index is no
// more than coins.
struct SelectCase {
  const char* name;
  bool shirt;  // else trousers
  int index;
  int coins;
  bool pressable;
};

TEST(Shop, SelectingAnUnownedGarmentPreviewsItAndOffersItIfTheBalanceCoversIt) {
  // The rows sit on both sides of a price: 50 coins cover the 50-coin shirt and 49 do not. With 79
  // coins the trousers at 80 are out of reach, while the shirt price at the same index, 50, would
  // wrongly allow them.
  const SelectCase cases[] = {
      {"shirt at exactly the balance", true, 1, 50, true},
      {"shirt one coin short", true, 1, 49, false},
      {"dear shirt", true, 2, 119, false},
      {"trousers at exactly the balance", false, 1, 80, true},
      {"trousers one coin short", false, 1, 79, false},
  };
  for (const auto& c : cases) {
    // A new shop for every case keeps prefs, previews and shown buttons from leaking into the next
    // one.
    Shop s;
    s.open(c.coins);
    // The other side's button is shown first, so the check below proves that the selection hides
    // it.
    s.w.component<Button>(c.shirt ? "buyPant" : "buyShirt")->object().set_active(true);
    if (c.shirt) {
      s.shop->MotherTopTexture(c.index);
    } else {
      s.shop->MotherBottomTexture(c.index);
    }
    const char* own = c.shirt ? "buyShirt" : "buyPant";
    const char* other = c.shirt ? "buyPant" : "buyShirt";
    // Both sides keep their selection in this one field, and the buy methods take no index. A buy
    // button left open on the other side would therefore act on an index chosen for this side.
    EXPECT_EQ(s.shop->tempVal, c.index) << c.name;
    EXPECT_TRUE(s.shown(own)) << c.name;
    EXPECT_EQ(s.button(own).interactable, c.pressable) << c.name;
    EXPECT_FALSE(s.shown(other)) << c.name << ": the other side must not buy this selection";
    // Previewed in slot 0 only, and nothing is stored or paid.
    if (c.shirt) {
      const char* names[] = {"shirt_white", "shirt_red", "shirt_gold"};
      EXPECT_EQ(s.slots("motherTop"), (std::vector<std::string>{names[c.index], "skin", "hair"}))
          << c.name;
    } else {
      const char* names[] = {"jeans", "skirt"};
      EXPECT_EQ(s.slots("motherLegs"), (std::vector<std::string>{names[c.index], "skin"}))
          << c.name;
    }
    EXPECT_FALSE(s.w.prefs().has_key("MotherShirt")) << c.name;
    EXPECT_FALSE(s.w.prefs().has_key("MotherPant")) << c.name;
    EXPECT_EQ(s.gm->TotalCoins, c.coins) << c.name;
    EXPECT_EQ(s.shown_of({"st0", "pt0"}), "11") << c.name << ": worn garments keep their ticks";
  }
}

TEST_F(ShopTest, SelectingAnOwnedGarmentWearsAndStoresItWithoutABuyButton) {
  w.prefs().set_int("ShirtOwned2", 1);
  w.prefs().set_int("PantOwned1", 1);
  open(500);
  // Shown by hand, so that its being hidden later is the work of the selection.
  w.by_id("buyShirt")->set_active(true);
  shop->MotherTopTexture(2);
  EXPECT_EQ(pref("MotherShirt"), 2);
  EXPECT_EQ(gm->mothershirt, 2);
  EXPECT_FALSE(shown("buyShirt"));
  EXPECT_EQ(shown_of({"st0", "st1", "st2"}), "001");
  EXPECT_EQ(slots("motherTop")[0], "shirt_gold");
  shop->MotherBottomTexture(1);
  EXPECT_EQ(pref("MotherPant"), 1);
  EXPECT_EQ(gm->motherpant, 1);
  EXPECT_FALSE(shown("buyPant"));
  EXPECT_EQ(shown_of({"pt0", "pt1"}), "01");
  EXPECT_EQ(slots("motherLegs"), (std::vector<std::string>{"skirt", "skin"}));
  EXPECT_EQ(gm->TotalCoins, 500);
  EXPECT_EQ(pref("TotalCoins"), 500) << "nothing paid";
}

TEST_F(ShopTest, BuyingAShirtPaysItsOwnPriceOwnsAndWearsIt) {
  open(130);
  shop->MotherTopTexture(2);
  ASSERT_TRUE(button("buyShirt").interactable);
  // Pays 130 - 120 = 10. The store, the manager's copy and the text must all show the new balance
  // without a step in between.
  shop->BuyTopMother();
  EXPECT_EQ(pref("ShirtOwned2"), 1);
  EXPECT_EQ(pref("MotherShirt"), 2);
  EXPECT_EQ(gm->mothershirt, 2);
  EXPECT_EQ(pref("TotalCoins"), 10);
  EXPECT_EQ(gm->TotalCoins, 10);
  EXPECT_EQ(coins_text(), "10") << "the balance text changes at once";
  EXPECT_FALSE(shown("buyShirt"));
  EXPECT_EQ(shown_of({"st0", "st1", "st2"}), "001");
  EXPECT_EQ(shown_of({"sp1", "sp2"}), "10");
  EXPECT_EQ(slots("motherTop")[0], "shirt_gold");
  // This list is a snapshot from start-up. The purchase is recorded in the store, and the
  // selection further down must find it there.
  EXPECT_EQ(shop->Cloth.Shirt_KeyStatus.items(), (std::vector<int>{1, 0, 0}))
      << "the status read at start is not updated";
  // Now owned: selecting it again wears it without a buy button.
  shop->MotherTopTexture(0);
  // Shirt 0 is put on first, so that selecting 2 is a real change back to the bought shirt.
  shop->MotherTopTexture(2);
  EXPECT_FALSE(shown("buyShirt"));
  EXPECT_EQ(gm->TotalCoins, 10);
}

TEST_F(ShopTest, BuyingSpendsFromTheStoredBalanceNotAStaleCopy) {
  open(130);
  // The manager still holds 130. Paying from the store gives 150 - 120 = 30, while paying from the
  // copy would give 10 and lose the 20 coins.
  w.prefs().set_int("TotalCoins", 150);  // the level's 20 coins, paid after the shop was opened
  shop->MotherTopTexture(2);
  shop->BuyTopMother();
  w.step();
  EXPECT_EQ(pref("TotalCoins"), 30);
  EXPECT_EQ(gm->TotalCoins, 30);
  EXPECT_EQ(coins_text(), "30");
}

TEST_F(ShopTest, BuyingTrousersPaysTheTrousersPrice) {
  open(100);
  shop->MotherBottomTexture(1);
  // 100 - 80 = 20. The shirt price at index 1 would leave 50, so a mix-up of the two price lists
  // shows in the balance.
  shop->BuyBottomMother();
  EXPECT_EQ(pref("PantOwned1"), 1);
  EXPECT_EQ(pref("MotherPant"), 1);
  EXPECT_EQ(gm->motherpant, 1);
  EXPECT_EQ(pref("TotalCoins"), 20);
  EXPECT_EQ(coins_text(), "20");
  EXPECT_EQ(shown_of({"pt0", "pt1", "pp1"}), "010");
  EXPECT_FALSE(shown("buyPant"));
  EXPECT_FALSE(w.prefs().has_key("ShirtOwned1")) << "a shirt at the same index stays unowned";
}

TEST_F(ShopTest, AfterBuyingOnlyTheBoughtShirtIsTicked) {
  // An owned shirt chosen in the shop, then an unowned one bought: the mother wears one shirt.
  w.prefs().set_int("ShirtOwned1", 1);
  open(200);
  shop->MotherTopTexture(1);
  ASSERT_EQ(shown_of({"st0", "st1", "st2"}), "010");
  // The preview leaves the tick on shirt 1, so the purchase has to clear that one and not just the
  // tick of shirt 0, worn when the shop opened.
  shop->MotherTopTexture(2);
  shop->BuyTopMother();
  EXPECT_EQ(shown_of({"st0", "st1", "st2"}), "001");
}

TEST_F(ShopTest, BoughtGarmentsStayOwnedInTheNextLevel) {
  open(130);
  shop->MotherTopTexture(2);
  shop->BuyTopMother();
  w.step();
  // Loads the scene again with shirt 2 as the worn one. Start-up now reads the stored purchase, so
  // the status list changes from 1, 0, 0 to 1, 0, 1.
  open(10, 2);
  EXPECT_EQ(shop->Cloth.Shirt_KeyStatus.items(), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(shown_of({"sp1", "sp2"}), "10");
  EXPECT_EQ(shown_of({"st0", "st2"}), "01");
}

TEST_F(ShopTest, ConfirmingPutsTheStoredGarmentsBackAndDressesTheChildrenInOutfitZero) {
  w.prefs().set_int("ShirtOwned1", 1);
  open(0, 1, 0);
  // The children get outfits other than 0 first, so that the return to 0 on confirming is visible
  // in their materials and in the stored daughter index.
  shop->DaughterTexture(1);
  shop->SonTexture(2);
  shop->MotherTopTexture(2);     // preview, not bought
  shop->MotherBottomTexture(1);  // preview, not bought
  ASSERT_EQ(slots("motherTop")[0], "shirt_gold");
  // Previews do not touch the worn garments, so confirming goes back to shirt 1 and trousers 0,
  // the values open() gave the manager.
  shop->LevelClothConfirmation();
  EXPECT_EQ(slots("motherTop"), (std::vector<std::string>{"shirt_red", "skin", "hair"}));
  EXPECT_EQ(slots("motherLegs"), (std::vector<std::string>{"jeans", "skin"}));
  EXPECT_EQ(slots("son"), (std::vector<std::string>{"kid_blue", "skin"}));
  EXPECT_EQ(slots("daughter"), (std::vector<std::string>{"dress_pink", "hair"}));
  EXPECT_EQ(pref("DaughterClothes"), 0);
}

TEST_F(ShopTest, DressingTheFamily) {
  open(40);
  // The 2 and the 1 dress the mother and the last two values the children. The 9 lies outside
  // every garment list, so using it as an index would raise a fault.
  shop->AllPlayerstexture(2, 1, 9, 1, 1);  // the father's index is never used
  EXPECT_EQ(slots("motherTop"), (std::vector<std::string>{"shirt_gold", "skin", "hair"}));
  EXPECT_EQ(slots("motherLegs"), (std::vector<std::string>{"skirt", "skin"}));
  EXPECT_EQ(slots("son"), (std::vector<std::string>{"kid_school", "skin"}));
  EXPECT_EQ(slots("daughter"), (std::vector<std::string>{"dress_green", "hair"}));
  EXPECT_EQ(pref("DaughterClothes"), 1);
  EXPECT_FALSE(w.prefs().has_key("MotherShirt")) << "dressing is not choosing";
  shop->SonTexture(2);
  EXPECT_EQ(slots("son")[0], "kid_sport");
  shop->DaughterTexture(0);
  EXPECT_EQ(pref("DaughterClothes"), 0);
  shop->FatherTexture(3);
  EXPECT_EQ(gm->TotalCoins, 40) << "the children's outfits cost nothing";
  EXPECT_EQ(pref("TotalCoins"), 40);
}

TEST_F(ShopTest, AGarmentOutsideTheListsIsAFaultThatChangesNothing) {
  open(500);
  // Valid shirts are 0 to 2 and daughter outfits 0 and 1. The index must be checked before any
  // slot, pref or button changes, which the lines below confirm. The test calls the method
  // directly, so the exception arrives here.
  EXPECT_THROW(shop->MotherTopTexture(3), IndexOutOfRange);
  EXPECT_THROW(shop->DaughterTexture(2), IndexOutOfRange);
  EXPECT_EQ(slots("motherTop")[0], "shirt_white");
  EXPECT_FALSE(w.prefs().has_key("DaughterClothes"));
  EXPECT_FALSE(shown("buyShirt"));
}

// --- Content checks ------------------------------------------------------------------------

std::vector<LoadError> lint_shop(const std::string& scene) {
  // The scene is loaded in full first, because the rules take a live component with its references
  // resolved. Running just this type's rules keeps problems of other components out of the count.
  World w;
  w.set_assets(kAssets);
  std::vector<LoadError> problems;
  EXPECT_TRUE(w.load(scene)) << w.error_text();
  const TypeInfo* info = TypeRegistry::global().find("PlayersTextures");
  EXPECT_NE(info, nullptr);
  PlayersTextures* p = w.component<PlayersTextures>("gm");
  EXPECT_NE(p, nullptr);
  // An EXPECT does not end the function, so this return keeps a missing type or component from
  // being dereferenced below.
  if (!info || !p) return problems;
  LintReport r(problems, "scene.json", "/gm");
  for (const auto& rule : info->lint_rules) rule(*p, r);
  return problems;
}

// Replaces the first match only. The text must occur in the scene: otherwise find gives npos and
// replace throws std::out_of_range.
std::string edited(const std::string& from, const std::string& to) {
  std::string out = kShop;
  out.replace(out.find(from), from.size(), to);
  return out;
}

TEST(ShopLint, ListsMustMatchTheMaterialsAndKeysMustBeTheShopsOwn) {
  // The unedited shop gives no problem, so the single problem in each case below comes from its
  // edit.
  EXPECT_TRUE(lint_shop(kShop).empty());
  struct Case {
    const char* from;
    const char* to;
    const char* pointer;
  };
  // A list of the wrong length is reported at the list itself, a bad key at its index. A shirt key
  // among the trousers would let one purchase own both, and TotalCoins is where the balance is
  // stored.
  const Case cases[] = {
      {R"("ShirtPrice": [0, 50, 120])", R"("ShirtPrice": [0, 50])", "/gm/Cloth/ShirtPrice"},
      {R"("Pant_Tag": ["@pp0", "@pp1"])", R"("Pant_Tag": ["@pp0"])", "/gm/Cloth/Pant_Tag"},
      {R"("Shirt_KeyStatus": [0, 0, 0])", R"("Shirt_KeyStatus": [])", "/gm/Cloth/Shirt_KeyStatus"},
      {R"("PantOwned1")", R"("ShirtOwned1")", "/gm/Cloth/PantKey/1"},
      {R"("ShirtOwned2")", R"("TotalCoins")", "/gm/Cloth/ShirtKey/2"},
      {R"("ShirtOwned0")", R"("")", "/gm/Cloth/ShirtKey/0"},
      {R"("kid_school", "kid_sport")", R"("kid_school")", "/gm/SonTextures"},
  };
  for (const auto& c : cases) {
    const auto problems = lint_shop(edited(c.from, c.to));
    ASSERT_EQ(problems.size(), 1u) << c.to;
    EXPECT_EQ(problems[0].pointer, c.pointer) << problems[0].message;
  }
  // Renderers are required references.
  World w;
  w.set_assets(kAssets);
  // Taking out the reference makes the load itself fail, before any rule could run. The removed
  // text includes its comma, so the rest stays valid JSON.
  EXPECT_FALSE(w.load(edited(R"("SonMesh": "@son", )", "")));
  EXPECT_NE(w.error_text().find("SonMesh"), std::string::npos) << w.error_text();
}

}  // namespace
}  // namespace hollyfen
