#pragma once
// The recipe database: what crafting stations can make, each recipe referred
// to by its index.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "roleplay/ItemDataC.h"

namespace prowl {

// One ingredient, or the result, of a recipe.
struct Ingredients {
  PROWL_RECORD(Ingredients)
  int itemId = 1;
  ItType itemType = ItType::Usable;
  int quantity = 1;  // equipment always counts as one piece
  static void Register(TypeBuilder<Ingredients>& t);
};

struct CraftData {
  PROWL_RECORD(CraftData)
  std::string itemName;  // the recipe's title and the name in "You Got ..."
  std::vector<Ingredients> ingredient = std::vector<Ingredients>(2);  // the window shows the first 5
  Ingredients gotItem;
  static void Register(TypeBuilder<CraftData>& t);
};

class CraftingDataC : public Component {
  PROWL_COMPONENT(CraftingDataC, Component)
 public:
  std::vector<CraftData> craftingData = std::vector<CraftData>(3);

  static void Register(TypeBuilder<CraftingDataC>& t);
};

}  // namespace prowl
