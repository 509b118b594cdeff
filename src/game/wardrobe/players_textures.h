#pragma once
// Dresses the family in the gameplay scene and runs the clothes shop. An outfit is one
// material: dressing a character puts a material of its list into slot 0 of its renderer and
// leaves the other slots alone. The mother wears a shirt and trousers chosen from two lists and
// bought with coins (the first of each is always owned); the daughter and the son have one list
// each; the father's outfit never changes. Sits on GameManager's object.

#include <string>

#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace hollyfen {

class Button;
class GameManager;
class MeshRenderer;

// Shop data of the mother's garments. Shirt lists have one entry per shirt, in the order of
// MotherBodyTexture; trousers lists one per pair, in the order of MotherPantTexture.
struct Clothing {
  List<int> Shirt_KeyStatus;  // ownership read at start (1 owned); sized in the scene
  List<int> Pant_KeyStatus;
  List<std::string> ShirtKey;  // preference key of each shirt's ownership (1 = owned)
  List<std::string> PantKey;
  int Shirt_SelectedKey = 0;  // shirt worn when the shop opened
  int Pant_SelectedKey = 0;
  List<Ref<SceneObject>> shirt_ticks;  // tick shown on the worn shirt
  List<Ref<SceneObject>> Shirt_Tag;    // price tag, shown while not owned
  List<int> ShirtPrice;                // coins
  List<Ref<SceneObject>> pant_ticks;
  List<Ref<SceneObject>> Pant_Tag;
  List<int> PantPrice;
  Ref<Button> ShirtBuyButton;
  Ref<Button> PantBuyButton;
};

class PlayersTextures : public Behaviour {
 public:
  Ref<GameManager> GM;
  Ref<MeshRenderer> MotherShirt;     // the mother's upper body
  List<Material> MotherBodyTexture;  // shirts, index = shirt number
  Ref<MeshRenderer> MotherPant;      // the mother's lower body
  List<Material> MotherPantTexture;  // trousers, index = trousers number
  Ref<MeshRenderer> DaughterMesh;
  List<Material> daughterTextures;
  Ref<MeshRenderer> SonMesh;
  List<Material> SonTextures;
  Clothing Cloth;
  int tempVal = 0;  // garment last selected in the shop (either side)

  void start() override;

  // Shop.
  void MotherTopTexture(int MatIndex);
  void MotherBottomTexture(int MatIndex);
  void BuyTopMother();
  void BuyBottomMother();
  void LevelClothConfirmation();

  // Dressing.
  void GetMotherTextures(int Shirt, int Pant);
  void FatherTexture(int MatIndex);
  void DaughterTexture(int val);
  void SonTexture(int MatIndex);
  void AllPlayerstexture(int matOne, int matTwo, int matThree, int matFour, int matFive);

 private:
  Routine SelectedAfterLoad();
  Routine Pay(int price);
};

}  // namespace hollyfen
