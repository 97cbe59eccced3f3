/*
 * Gives the recipe records and the component that lists them their string field names, nested as
 * the data is: a list of recipes, with ingredients and one result in each.
 */
#include "roleplay/CraftingDataC.h"

namespace prowl {

void Ingredients::Register(TypeBuilder<Ingredients>& t) {
  t.Field("itemId", &Ingredients::itemId)
      .Field("itemType", &Ingredients::itemType)
      .Field("quantity", &Ingredients::quantity);
}

void CraftData::Register(TypeBuilder<CraftData>& t) {
  t.Field("itemName", &CraftData::itemName)
      .Field("ingredient", &CraftData::ingredient)
      .Field("gotItem", &CraftData::gotItem);
}

void CraftingDataC::Register(TypeBuilder<CraftingDataC>& t) { t.Field("craftingData", &CraftingDataC::craftingData); }

PROWL_REGISTER_COMPONENT(CraftingDataC);

}  // namespace prowl
