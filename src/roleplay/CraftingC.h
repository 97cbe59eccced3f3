#pragma once
// A crafting station (the silk loom): a trigger volume where the key E opens
// a window listing the station's recipes; a recipe page shows what it takes
// and what the player owns, and "Craft" turns the ingredients into the
// result. Open, it pauses the game and raises the shared `interacting` flag;
// leaving the volume does not close it. Rectangles in docs/roleplay-windows.md.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/TriggerOccupants.h"
#include "platform/render/Texture.h"
#include "platform/ui/GuiStyle.h"
#include "roleplay/CraftingDataC.h"

namespace prowl {

class InventoryC;
class ItemDataC;

class CraftingC : public Component {
  PROWL_COMPONENT(CraftingC, Component)
 public:
  static constexpr int kPageSize = 9;
  static constexpr int kShownIngredients = 5;

  std::vector<int> craftingListId = std::vector<int>(3);  // recipe indexes, in display order
  std::vector<CraftData> craftingData;                    // the offered recipes, built at start
  Ref<SceneObject> itemDatabase;                          // carries ItemDataC
  Ref<SceneObject> craftingDatabase;                      // carries CraftingDataC
  Ref<SceneObject> player;                                // the one tagged "Player" when not set
  GUISkin uiSkin;
  AssetRef<Texture> button;  // hint while the player is near
  std::string hint;          // drawn over `button` ("E: Weave"); "" none
  Ref<ItemDataC> itemdb;
  Ref<CraftingDataC> craftdb;
  int uiPage = 0;   // 0 closed, 1 recipe list, 2 one recipe
  int page = 0;     // first list position shown; "<" and ">" move it by nine
  int maxPage = 1;  // nine-recipe pages
  int selection = 0;
  std::string showError;
  bool enter = false;
  int itemQty1 = 0, itemQty2 = 0, itemQty3 = 0, itemQty4 = 0, itemQty5 = 0;
  bool activateSelf = true;

  void OnOffMenu();
  void GetCraftingData();
  void ShowItemQuantity();
  bool CheckIngredients();
  void AddandRemoveItem();

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Register(TypeBuilder<CraftingC>& t);

 private:
  InventoryC* Inventory() const;
  int& OwnedOf(int ingredient);
  const CraftData* Shown() const;
  std::string IngredientName(const Ingredients& ingredient) const;
  void DrawList();
  void DrawRecipe(const CraftData& recipe);

  TriggerOccupants inside_;
};

}  // namespace prowl
