#pragma once
// The skin shop: the player picks a skin for the creature and buys it with
// the stored "Score", or watches a rewarded video for 1000 more. Only the
// first character of `playerData` is used; its skin order is the levels'
// `PlayerMat` order, so the skin on show is stored as "setTexture" every
// frame and the play button (shown for owned skins only) keeps an unowned
// skin out of the level.
//
// Lifecycle: the set-up runs at the component's first Start (once per load of
// the menu scene) and opens on the skin the player wears when it is owned
// (skin 0 otherwise); while the component is enabled its reward handler is
// subscribed to the ad sequencer's rewarded-completed event.

#include <optional>
#include <string>
#include <vector>

#include "frontend/playerSetting.h"
#include "game/RewardedVideoLink.h"
#include "platform/core/Component.h"

namespace prowl {

class Image;
class Text;

class inappurchase : public Component {
  PROWL_COMPONENT(inappurchase, Component)
 public:
  static constexpr int kVideoReward = 1000;  // (score) per rewarded video watched to the end
  static constexpr int kRewardedSlot = 3;    // the ad slot of rewarded videos

  std::vector<playerSetting> playerData = std::vector<playerSetting>(3);
  int p = 0;           // the character on show; always 0
  int textureNo = 0;   // the skin on show
  int scorecount = 0;  // the stored "Score" as last read or written
  Ref<Text> scoretxt;
  Ref<Text> Playerprice;
  Ref<Text> nameInInApp;
  Ref<SceneObject> playbtn;  // shown while the skin on show is owned
  Ref<SceneObject> buyy;     // shown while it is not
  Ref<SceneObject> BuyPnl;   // purchase confirmation
  Ref<SceneObject> watchVideoPanel;
  // One swatch and one price label per skin, in the skins' order: the swatch
  // of the skin on show is outlined, and owned skins read "Owned".
  std::vector<Ref<Image>> skinSwatches;
  std::vector<Ref<Text>> skinPrices;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Controls.
  void ChooseTexture(int x);
  void openBuyPnl();
  void openbuyy();
  void buy();
  void BuyLater();
  void getCoins();
  void watchVideo();
  void NowatchVideo();
  void ifVideoNotWatched();
  void close();
  void play();
  void GotoHome();
  // The rewarded-completed event: one video watched to the end.
  void onRewardedVideoCompleted();

  // Whether the stored ownership key of the shown character's skin reads 1.
  bool Owns(int skin) const;

  static void Register(TypeBuilder<inappurchase>& t);

 private:
  const playerSetting* Character() const;
  void CheckContent() const;
  void ResetRequested();
  void PutSkinOn(int skin);
  void ShowScore();
  void ShowChoiceButtons();
  void ShowSkinMarks();
  int WornSkin() const;
  void OfferVideo();
  RewardedVideoLink* Sequencer();

  Ref<Component> sequencer_;  // the sequencer the reward handler is subscribed to
  std::optional<RewardedVideoLink::Subscription> subscription_;
};

}  // namespace prowl
