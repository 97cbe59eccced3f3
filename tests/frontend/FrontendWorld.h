/*
 * Builds the menu scene for a front-end test and gives the test direct handles on its parts. A
 * test seeds the store, calls BuildMenu to create and wire the objects, then calls control methods
 * and steps the world to see the result. The object pointers are null until BuildMenu has run, and
 * a further call points them at the new scene's objects. Store and content belong to the fixture,
 * so what one menu saved is still there for the next one built in the same test.
 */
#pragma once
// The main menu scene built in code for the front-end tests: the menu root
// with its panels, the name field, the sound toggle, the privacy notice and
// the skin shop root (inactive, as in the game's content) with four skins,
// on a headless world stepped at 1/64 s with the store in memory. The
// scenes the controls load ("MainMenu", "Loading", "Jungle", "Desert") are
// empty ones in a content folder of their own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/MainMenu.h"
#include "frontend/gameStartPoint.h"
#include "frontend/inappurchase.h"
#include "frontend/privacy.h"
#include "game/RewardedVideoLink.h"
#include "missions/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

namespace prowl::test {

// A power of two, so frame times add up without rounding: six frames are exactly 0.09375 s.
inline constexpr double kFrame = 1.0 / 64.0;

// Stands in for the ad sequencer: counts video requests and raises the
// rewarded-completed event when the test says a video was watched.
class SequencerStandIn : public Component, public RewardedVideoLink {
  PROWL_COMPONENT(SequencerStandIn, Component)
 public:
  std::vector<int> requestedSlots;

  void ShowRewardedAds(int slot) override { requestedSlots.push_back(slot); }
  // Ids come from a counter raised before use, so the first is 1 and an id is not handed out again
  // after its handler is removed.
  Subscription SubscribeRewardedCompleted(Handler handler) override {
    handlers.emplace_back(++lastId, std::move(handler));
    return lastId;
  }
  // An id that is not in the list removes nothing.
  void UnsubscribeRewardedCompleted(Subscription id) override {
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
  }
  // Walks a copy of the list, because a handler may subscribe or unsubscribe while it runs, and
  // changing the vector under the loop would invalidate its iterators. The handlers called are
  // thus those present when the event began.
  void VideoWatchedToEnd() {
    const auto current = handlers;
    for (const auto& [id, handler] : current) handler();
  }
  size_t Subscribers() const { return handlers.size(); }

  static void Register(TypeBuilder<SequencerStandIn>&) {}

 private:
  std::vector<std::pair<Subscription, Handler>> handlers;
  Subscription lastId = 0;
};

class FrontendWorld : public ::testing::Test {
 protected:
  // MakeContent runs while content is being initialised, so the folder has its files before the
  // registry is built on it. It hands back the same root it was given to allow this.
  FrontendWorld() : content(MakeContent(contentFolder.Path())) {
    world.Provide(store);
    world.Provide(content);
  }

  static std::filesystem::path MakeContent(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "missions");
    // The mission table is the project's own, copied from the source tree; the scene files below
    // are written by hand.
    std::filesystem::copy_file(std::filesystem::path(PROWL_SOURCE_DIR) / "content/missions/MissionTable.json",
                               root / "missions/MissionTable.json", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(root / "scenes.json") << R"({"scenes": ["MainMenu", "Loading", "Jungle", "Desert"]})";
    // These names must match the list in scenes.json above, since each listed scene gets its file
    // here.
    for (const char* scene : {"MainMenu", "Loading", "Jungle", "Desert"}) {
      std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
    }
    return root;
  }

  // The name matters as much as the texture: the shop tests find a skin's ownership in the store
  // under it, for example "SkinB" = 1.
  static AssetRef<Texture> Skin(const std::string& name) {
    auto texture = std::make_shared<Texture>(2, 2);
    texture->SetName(name);
    return AssetRef<Texture>(std::move(texture));
  }

  // The active flag is the panel's own; a panel left active under an inactive parent, such as Play
  // under Shop, appears once the parent is switched on.
  SceneObject& Panel(const std::string& name, SceneObject& parent, bool active = true) {
    SceneObject& panel = world.CreateObject(name, &parent.GetTransform());
    panel.SetActive(active);
    return panel;
  }

  // The menu scene; its objects wake when this returns and start in the next frame.
  void BuildMenu(bool withSequencer = true) {
    // Holds back waking until the end of the function, because the components are added first and
    // their references assigned afterwards. Without it they could wake with null panels and
    // labels.
    World::LifecycleBatch batch(world);
    // With false the pointer is left as it was, which is null on a first build.
    if (withSequencer) sequencer = &world.CreateObject("Ads").AddComponent<SequencerStandIn>();
    SceneObject& canvas = world.CreateObject("Canvas");
    menuRoot = &Panel("Menu", canvas);
    mainPanel = &Panel("MainPanel", *menuRoot);
    exitPanel = &Panel("Exit", *menuRoot, false);
    namePanel = &Panel("NamePanel", *menuRoot, false);
    nameField = &Panel("Field", *namePanel).AddComponent<InputField>();
    volume = &Panel("Sound", *mainPanel).AddComponent<Image>();
    noticePanel = &Panel("Notice", canvas);

    // Inactive from the start, so the shop component does not wake with the rest but when the root
    // is first switched on.
    shopRoot = &Panel("Shop", canvas, false);
    shop = &shopRoot->AddComponent<inappurchase>();
    nameInShop = &Panel("Name", *shopRoot).AddComponent<Text>();
    scoreLabel = &Panel("Score", *shopRoot).AddComponent<Text>();
    priceLabel = &Panel("Price", *shopRoot).AddComponent<Text>();
    playButton = &Panel("Play", *shopRoot);
    buyButton = &Panel("Buy", *shopRoot);
    buyPanel = &Panel("BuyPanel", *shopRoot, false);
    videoPanel = &Panel("VideoPanel", *shopRoot, false);
    body = &world.CreateObject("Spider").AddComponent<SkinnedMeshRenderer>();

    playerSetting& spider = shop->playerData[0];
    spider.PlayerBody = body;
    // Textures and prices are parallel lists joined by index: skin 2 is SkinC at 500. The swatches
    // and price labels added below follow the same order.
    spider.playerTexture = {Skin("SkinA"), Skin("SkinB"), Skin("SkinC"), Skin("SkinD")};
    spider.prices = {0, 300, 500, 1200};
    shop->scoretxt = scoreLabel;
    shop->Playerprice = priceLabel;
    shop->nameInInApp = nameInShop;
    shop->playbtn = playButton;
    shop->buyy = buyButton;
    shop->BuyPnl = buyPanel;
    shop->watchVideoPanel = videoPanel;
    for (int skin = 0; skin < 4; ++skin) {
      SceneObject& swatch = Panel("Swatch" + std::to_string(skin), *shopRoot);
      shop->skinSwatches.push_back(Ref<Image>(&swatch.AddComponent<Image>()));
      shop->skinPrices.push_back(Ref<Text>(&Panel("Price" + std::to_string(skin), swatch).AddComponent<Text>()));
    }

    SceneObject& director = world.CreateObject("Director");
    start = &director.AddComponent<gameStartPoint>();
    start->MainMenu = menuRoot;
    start->InApp = shopRoot;
    menu = &director.AddComponent<MainMenu>();
    menu->MainPanel = mainPanel;
    menu->Exit = exitPanel;
    menu->NamePnl = namePanel;
    menu->PlayerName = nameField;
    menu->PlayerNameInApp = nameInShop;
    menu->volumeBtn = volume;
    // The order is fixed: index 0 is the muted picture and index 1 the one for sound on.
    menu->volImg = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    notice = &director.AddComponent<privacy>();
    notice->priv_Policy = noticePanel;
  }

  // After the scene's first frame (the panel switch starts with the menu).
  void OpenShop() {
    world.Step(kFrame);
    start->gotoInApp();
    world.Step(kFrame);
  }
  std::string ActiveScene() { return SceneManager::Of(world).ActiveSceneName(); }
  const Texture* SkinOnBody() { return body->GetMaterial().mainTexture.Get(); }
  // The skin whose swatch is outlined as chosen; -1 for none, -2 for several.
  int OutlinedSwatch() const {
    int outlined = -1;
    for (size_t skin = 0; skin < shop->skinSwatches.size(); ++skin) {
      // The first outlined swatch replaces -1 with its index and a further one turns that into -2,
      // which then stays. With swatches 1 and 3 outlined the value goes -1, 1, -2.
      if (shop->skinSwatches[skin]->outlineWidth > 0.f) outlined = outlined == -1 ? static_cast<int>(skin) : -2;
    }
    return outlined;
  }
  std::vector<std::string> PriceMarks() const {
    std::vector<std::string> marks;
    for (const Ref<Text>& label : shop->skinPrices) marks.push_back(label->text);
    return marks;
  }

  Prefs store;  // in memory
  // Declared before content because members are initialised in this order and content needs the
  // folder's path. The world comes after the store and the registry it is given, so it is
  // destroyed before them.
  TempFolder contentFolder{"prowl-frontend"};
  AssetRegistry content;
  World world{7};
  SequencerStandIn* sequencer = nullptr;
  SceneObject* menuRoot = nullptr;
  SceneObject* mainPanel = nullptr;
  SceneObject* exitPanel = nullptr;
  SceneObject* namePanel = nullptr;
  SceneObject* noticePanel = nullptr;
  SceneObject* shopRoot = nullptr;
  SceneObject* playButton = nullptr;
  SceneObject* buyButton = nullptr;
  SceneObject* buyPanel = nullptr;
  SceneObject* videoPanel = nullptr;
  InputField* nameField = nullptr;
  Image* volume = nullptr;
  Text* nameInShop = nullptr;
  Text* scoreLabel = nullptr;
  Text* priceLabel = nullptr;
  SkinnedMeshRenderer* body = nullptr;
  gameStartPoint* start = nullptr;
  MainMenu* menu = nullptr;
  privacy* notice = nullptr;
  inappurchase* shop = nullptr;
};

}  // namespace prowl::test
