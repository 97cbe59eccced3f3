// The front end's scenes in the game's content: the shop's skins are the
// levels' skins in the same order, each of them sells, and the loading
// screen teaches the game with the levels' mission count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/gameStartPoint.h"
#include "frontend/inappurchase.h"
#include "frontend/loading.h"
#include "game/MissionTable.h"
#include "missions/QuestManager.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

// Loads the game's real scenes into a World and compares content that has to agree between them.
// Load brings in a scene by name and returns its first component of the wanted type. A test loads
// several scenes in turn into the same World, so it takes what it needs from one before loading
// the next.
class FrontEndContent : public ::testing::Test {
 protected:
  template <class T>
  T& Load(const char* scene) {
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow(scene, error)) << error.Message();
    T* found = world.FindFirstComponent<T>();
    EXPECT_NE(found, nullptr) << scene;
    return *found;
  }

  World world{3};
};

TEST_F(FrontEndContent, TheShopSellsTheLevelsSkinsInTheirOrder) {
  const gameStartPoint& panels = Load<gameStartPoint>("MainMenu");
  SceneObject* shopRoot = panels.InApp.Get();  // inactive until Play
  ASSERT_NE(shopRoot, nullptr);
  const inappurchase* shop = shopRoot->GetComponent<inappurchase>();
  ASSERT_NE(shop, nullptr);
  ASSERT_FALSE(shop->playerData.empty());
  // The settings are copied here and the skin names below become strings of their own, so the
  // comparison with the levels doesn't reach back into the menu scene.
  const playerSetting spider = shop->playerData[0];
  ASSERT_GE(spider.SkinCount(), 6);
  ASSERT_EQ(spider.prices.size(), spider.playerTexture.size());
  ASSERT_NE(spider.PlayerBody.Get(), nullptr);
  EXPECT_EQ(spider.prices[0], 0) << "the first skin is free";
  std::vector<std::string> skins;
  for (int skin = 0; skin < spider.SkinCount(); ++skin) {
    skins.emplace_back(spider.Skin(skin).Name());
    if (skin > 0) {
      EXPECT_GT(spider.prices[static_cast<size_t>(skin)], 0) << skin;
    }
  }

  for (const char* level : {"Jungle", "Desert"}) {
    const QuestManager& director = Load<QuestManager>(level);
    // The sizes must match before the loop, which indexes PlayerMat by the shop's skin number.
    ASSERT_EQ(director.PlayerMat.size(), skins.size()) << level;
    for (size_t skin = 0; skin < skins.size(); ++skin) {
      ASSERT_TRUE(director.PlayerMat[skin]) << level << " skin " << skin;
      EXPECT_EQ(director.PlayerMat[skin]->mainTexture.Name(), skins[skin]) << level << " skin " << skin;
    }
  }
}

TEST_F(FrontEndContent, TheLoadingScreenHasTenTipsAtLeastAndTheLevelsMissionCount) {
  const loading& screen = Load<loading>("Loading");
  EXPECT_GE(screen.Tips.size(), 10u);
  for (const std::string& tip : screen.Tips) EXPECT_FALSE(tip.empty());
  // The count comes from the mission table before Jungle is loaded, and the level's own count must
  // then equal it.
  const int missionCount = MissionTable::Of(world).Count();
  EXPECT_EQ(Load<QuestManager>("Jungle").MissionCount(), missionCount);
}

}  // namespace
}  // namespace prowl
