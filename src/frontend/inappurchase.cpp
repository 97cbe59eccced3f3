/*
 * Runs a skin shop: puts the chosen skin on a model, sells skins for score and adds score for
 * watched videos. The preferences store keeps the lasting state, while scorecount and textureNo
 * are working copies that Update brings into line with it each frame. Start has to settle a
 * pending reset before it reads the score and the worn skin. ChooseTexture tries a skin on and
 * brings up Buy or Play; openbuyy then leads to buy or to the video offer, and the reward for a
 * video arrives through the event subscribed in OnEnable.
 */
#include "frontend/inappurchase.h"

#include "game/Show.h"
#include "missions/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prowl {

namespace {

// The ownership key of a skin: its texture's name; empty when there is no such skin.
std::string SkinKey(const playerSetting& character, int skin) { return std::string(character.Skin(skin).Name()); }

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* shown = label.Get()) shown->text = text;
}
}  // namespace

// Takes one subscription for each enabled period. Without a sequencer subscription_ stays empty,
// which tells OnDisable there is nothing to undo.
void inappurchase::OnEnable() {
  RewardedVideoLink* sequencer = Sequencer();
  if (!sequencer) {
    Log("Skin shop: no ad sequencer in the game; rewarded videos grant nothing");
    return;
  }
  sequencer_ = Ref<Component>(dynamic_cast<Component*>(sequencer));
  // The handler captures a Ref instead of a raw this, so an event raised after the shop is gone
  // finds null and does nothing.
  subscription_ = sequencer->SubscribeRewardedCompleted([self = Ref<inappurchase>(this)] {
    if (inappurchase* shop = self.Get()) shop->onRewardedVideoCompleted();
  });
}

void inappurchase::OnDisable() {
  if (!subscription_) return;
  // The sequencer may be gone before the shop; then only the shop's own record of the subscription
  // is cleared.
  if (auto* sequencer = dynamic_cast<RewardedVideoLink*>(sequencer_.Get())) {
    sequencer->UnsubscribeRewardedCompleted(*subscription_);
  }
  subscription_.reset();
  sequencer_ = nullptr;
}

void inappurchase::Start() {
  CheckContent();
  Show(playbtn, true);
  SetLabel(nameInInApp, Prefs::Of(GetWorld()).GetString(stored::kPlayerName));
  // Must come before the score and the worn skin are read below, or the shop would open with the
  // old balance and Update would store the old skin number again.
  if (Prefs::Of(GetWorld()).GetInt(stored::kGameEnd) == 1) ResetRequested();
  Show(buyy, false);
  p = 0;
  scorecount = Prefs::Of(GetWorld()).GetInt(stored::kScore);
  ShowScore();
  if (const playerSetting* character = Character()) {
    const std::string key = SkinKey(*character, 0);
    if (!key.empty()) Prefs::Of(GetWorld()).SetInt(key, 1);  // the default skin is always owned
  }
  textureNo = WornSkin();
  PutSkinOn(textureNo);
  ShowSkinMarks();
}

// The stored "setTexture" when it names an owned skin, else the default.
int inappurchase::WornSkin() const {
  // Ownership is tested because trying a skin on stores its number too, bought or not. With 3
  // skins, a stored 3 or a stored but unowned 2 both give 0.
  const playerSetting* character = Character();
  const int worn = Prefs::Of(GetWorld()).GetInt(stored::kSetTexture);
  return character && worn > 0 && worn < character->SkinCount() && Owns(worn) ? worn : 0;
}

// The store wins for the score and the member wins for the skin. Code that changes scorecount must
// therefore store it at once, or the next frame overwrites the change; a skin number written to
// the store from elsewhere is replaced by textureNo.
void inappurchase::Update() {
  scorecount = Prefs::Of(GetWorld()).GetInt(stored::kScore);
  ShowScore();
  Prefs::Of(GetWorld()).SetInt(stored::kSetTexture, textureNo);
}

void inappurchase::ChooseTexture(int x) {
  const playerSetting* character = Character();
  if (!character || x < 0 || x >= character->SkinCount()) {
    Log("Skin shop: there is no skin ", x, "; the choice is ignored");
    return;
  }
  // The skin is only tried on here: it becomes the one that buy and openbuyy act on, but ownership
  // and score stay as they are.
  textureNo = x;
  PutSkinOn(x);
  ShowChoiceButtons();
}

void inappurchase::openBuyPnl() { Show(BuyPnl, true); }

void inappurchase::openbuyy() {
  const playerSetting* character = Character();
  const std::optional<int> price = character ? character->Price(textureNo) : std::nullopt;
  // An exact balance is enough: a price of 500 with a score of 500 goes to buy and leaves 0.
  if (price && scorecount >= *price) {
    buy();
  } else {
    OfferVideo();
  }
}

void inappurchase::buy() {
  const playerSetting* character = Character();
  const std::optional<int> price = character ? character->Price(textureNo) : std::nullopt;
  const std::string key = character ? SkinKey(*character, textureNo) : std::string();
  // A negative price must stop here, since subtracting it further down would raise the balance. An
  // empty key would leave no entry to record the ownership under.
  if (!price || *price < 0 || key.empty()) {
    Log("Skin shop: skin ", textureNo, " has no valid price or texture; it is not for sale");
    return;
  }
  // Tested before the balance, so an owned skin is neither charged twice nor answered with the
  // video offer when the score is low.
  if (Owns(textureNo)) {
    Log("Skin shop: skin ", key, " is owned already; nothing is charged");
    Show(BuyPnl, false);
    ShowChoiceButtons();
    return;
  }
  // Repeated from openbuyy because buy is also registered as a method of its own and can be called
  // without that test.
  if (*price > scorecount) {
    Log("Skin shop: skin ", key, " costs ", *price, " but the balance is ", scorecount, "; not bought");
    OfferVideo();
    return;
  }
  Show(playbtn, true);
  Show(buyy, false);
  Show(BuyPnl, false);
  // With a score of 700 and a price of 500, 200 is what goes into the batch next to the ownership
  // entry.
  scorecount -= *price;
  // The skin and its payment are stored together or not at all.
  Prefs::Batch purchase(Prefs::Of(GetWorld()));
  Prefs::Of(GetWorld()).SetInt(key, 1);
  Prefs::Of(GetWorld()).SetInt(stored::kScore, scorecount);
  // The buttons and scorecount were already changed as if the purchase had succeeded. On failure
  // both are derived again from the store, so Buy returns for a skin still not owned.
  if (!purchase.Commit()) {
    Log("Skin shop: the purchase of ", key, " could not be stored");
    scorecount = Prefs::Of(GetWorld()).GetInt(stored::kScore);
    ShowChoiceButtons();
  }
  ShowScore();
  ShowSkinMarks();
}

void inappurchase::BuyLater() {
  Show(BuyPnl, false);
  ShowChoiceButtons();
}

void inappurchase::getCoins() { Show(watchVideoPanel, true); }

void inappurchase::watchVideo() {
  if (RewardedVideoLink* sequencer = Sequencer()) {
    sequencer->ShowRewardedAds(kRewardedSlot);
  } else {
    Log("Skin shop: no ad sequencer in the game; no video is shown");
  }
}

void inappurchase::NowatchVideo() {
  Show(watchVideoPanel, false);
  ShowChoiceButtons();
}

void inappurchase::ifVideoNotWatched() { ShowChoiceButtons(); }

void inappurchase::close() { ShowChoiceButtons(); }

void inappurchase::play() { SceneManager::Of(GetWorld()).LoadScene("Loading"); }

void inappurchase::GotoHome() { SceneManager::Of(GetWorld()).LoadScene("MainMenu"); }

void inappurchase::onRewardedVideoCompleted() {
  // The buttons are refreshed only when the offer was up; a video finished with the panel hidden
  // adds its reward and leaves them alone.
  if (SceneObject* offer = watchVideoPanel.Get(); offer && offer->ActiveInHierarchy()) {
    Show(watchVideoPanel, false);
    ShowChoiceButtons();
  }
  scorecount = AddSaturated(scorecount, kVideoReward);
  Prefs::Of(GetWorld()).SetInt(stored::kScore, scorecount);
  ShowScore();
}

// Only the value 1 counts as owned; the 0 written by a reset and a missing texture do not. Since
// the key is the texture's name, two skins with the same texture name are owned together.
bool inappurchase::Owns(int skin) const {
  const playerSetting* character = Character();
  if (!character) return false;
  const std::string key = SkinKey(*character, skin);
  return !key.empty() && Prefs::Of(GetWorld()).GetInt(key) == 1;
}

// Null when p lies outside playerData, as with an empty list, so callers have to test the result
// before using it.
const playerSetting* inappurchase::Character() const {
  if (p < 0 || p >= static_cast<int>(playerData.size())) return nullptr;
  return &playerData[static_cast<size_t>(p)];
}

// Only reports content errors; the shop still opens, and buy refuses the skins concerned when
// someone tries to buy them.
void inappurchase::CheckContent() const {
  const playerSetting* character = Character();
  if (!character || character->SkinCount() == 0) {
    Log("Skin shop: the first character has no skins; nothing can be shown or sold");
    return;
  }
  if (character->prices.size() != character->playerTexture.size()) {
    Log("Skin shop: ", character->playerTexture.size(), " skins but ", character->prices.size(),
        " prices; a skin without a price is not for sale");
  }
  for (int skin = 0; skin < character->SkinCount(); ++skin) {
    if (!character->Skin(skin)) Log("Skin shop: skin ", skin, " has no texture; it is not for sale");
    if (const std::optional<int> price = character->Price(skin); price && *price < 0) {
      Log("Skin shop: skin ", skin, " has the negative price ", *price, "; it is not for sale");
    }
  }
}

// "gameEnd" asks for a fresh start: no score, only the default skins, mission 0.
void inappurchase::ResetRequested() {
  Prefs::Batch reset(Prefs::Of(GetWorld()));
  Prefs::Of(GetWorld()).SetInt(stored::kScore, 0);
  for (const playerSetting& character : playerData) {
    // Starts at 1 because skin 0 is the default, which Start marks as owned on each run.
    for (int skin = 1; skin < character.SkinCount(); ++skin) {
      const std::string key = SkinKey(character, skin);
      if (!key.empty()) Prefs::Of(GetWorld()).SetInt(key, 0);
    }
  }
  Prefs::Of(GetWorld()).SetInt(stored::kCurrentQuest, 0);
  // The request is cleared in the same batch as the work it asks for, so a failed commit leaves it
  // standing for the next Start.
  Prefs::Of(GetWorld()).SetInt(stored::kGameEnd, 0);
  if (!reset.Commit()) Log("Skin shop: the requested reset could not be stored");
}

void inappurchase::PutSkinOn(int skin) {
  const playerSetting* character = Character();
  if (!character) return;
  const std::optional<int> price = character->Price(skin);
  // The price label is set before the texture is looked at, so a skin without a texture still
  // updates the label while the model keeps its previous look.
  SetLabel(Playerprice, price && *price >= 0 ? std::to_string(*price) : std::string("-"));
  AssetRef<Texture> texture = character->Skin(skin);
  SkinnedMeshRenderer* body = character->PlayerBody.Get();
  if (body && texture) body->GetMaterial().mainTexture = std::move(texture);
}

void inappurchase::ShowScore() { SetLabel(scoretxt, std::to_string(scorecount)); }

// Play for an owned skin on show, Buy for one that is not.
void inappurchase::ShowChoiceButtons() {
  const bool owned = Owns(textureNo);
  Show(buyy, !owned);
  Show(playbtn, owned);
  ShowSkinMarks();
}

// List positions are skin numbers: with textureNo 2, the third swatch gets the outline and the
// others lose theirs. Call it after a change of textureNo or of ownership, as nothing refreshes
// the marks each frame.
void inappurchase::ShowSkinMarks() {
  const Color kChosenOutline{1.f, 0.82f, 0.48f, 1.f};
  for (size_t skin = 0; skin < skinSwatches.size(); ++skin) {
    if (Image* swatch = skinSwatches[skin].Get()) {
      const bool chosen = static_cast<int>(skin) == textureNo;
      swatch->outlineColor = chosen ? kChosenOutline : Color{0.f, 0.f, 0.f, 0.f};
      swatch->outlineWidth = chosen ? 6.f : 0.f;
    }
  }
  const playerSetting* character = Character();
  for (size_t skin = 0; skin < skinPrices.size() && character; ++skin) {
    const int index = static_cast<int>(skin);
    const std::optional<int> price = character->Price(index);
    // Ownership takes precedence over the price: an owned skin reads "Owned", an unowned one at
    // 300 reads "300", and one without a price reads "-".
    SetLabel(skinPrices[skin], Owns(index) ? std::string("Owned") : price ? std::to_string(*price) : std::string("-"));
  }
}

// Swaps the purchase panel for the offer, so the two are not up together.
void inappurchase::OfferVideo() {
  Show(watchVideoPanel, true);
  Show(BuyPnl, false);
}

// Searches the world on each call and may return null. OnDisable uses the remembered sequencer_
// instead, because the id belongs to the sequencer that issued it.
RewardedVideoLink* inappurchase::Sequencer() { return GetWorld().FindFirstComponent<RewardedVideoLink>(); }

void inappurchase::Register(TypeBuilder<inappurchase>& t) {
  t.Field("playerData", &inappurchase::playerData)
      .Field("p", &inappurchase::p)
      .Field("textureNo", &inappurchase::textureNo)
      .Field("scorecount", &inappurchase::scorecount)
      .Field("scoretxt", &inappurchase::scoretxt)
      .Field("Playerprice", &inappurchase::Playerprice)
      .Field("nameInInApp", &inappurchase::nameInInApp)
      .Field("playbtn", &inappurchase::playbtn)
      .Field("buyy", &inappurchase::buyy)
      .Field("BuyPnl", &inappurchase::BuyPnl)
      .Field("watchVideoPanel", &inappurchase::watchVideoPanel)
      .Field("skinSwatches", &inappurchase::skinSwatches)
      .Field("skinPrices", &inappurchase::skinPrices);
  t.Method("ChooseTexture", &inappurchase::ChooseTexture)
      .Method("openBuyPnl", &inappurchase::openBuyPnl)
      .Method("openbuyy", &inappurchase::openbuyy)
      .Method("buy", &inappurchase::buy)
      .Method("BuyLater", &inappurchase::BuyLater)
      .Method("getCoins", &inappurchase::getCoins)
      .Method("watchVideo", &inappurchase::watchVideo)
      .Method("NowatchVideo", &inappurchase::NowatchVideo)
      .Method("ifVideoNotWatched", &inappurchase::ifVideoNotWatched)
      .Method("close", &inappurchase::close)
      .Method("play", &inappurchase::play)
      .Method("GotoHome", &inappurchase::GotoHome)
      .Method("onRewardedVideoCompleted", &inappurchase::onRewardedVideoCompleted);
}

PROWL_REGISTER_COMPONENT(inappurchase);

}  // namespace prowl
