#include "monetization/PromotionPictures.h"

#include "monetization/PromotionSettings.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/DataFiles.h"
#include "platform/net/FileName.h"
#include "platform/net/Network.h"
#include "platform/net/Picture.h"
#include "platform/net/Url.h"
#include "platform/prefs/AppDataFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Texture.h"
#include "platform/scene/Config.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

const PromotionKeys PromotionPictures::kPromotion{"storeLink", "imgLink", "ImageName_", "Imageclick_", "promo", false};
const PromotionKeys PromotionPictures::kIcon{"IconStoreLink", "IconImgLink", "IconImageName_", "IconImageclick_",
                                             "icon", true};

namespace {

DataFiles Files(const PromotionKeys& keys) { return DataFiles(AppDataFolder::Current() / keys.folder); }

}  // namespace

bool PromotionPictures::TakeLists(const std::vector<std::string>& stores, const std::vector<std::string>& pictures,
                                  std::vector<std::string>& storeIds, std::vector<std::string>& imgLinks) const {
  storeIds.assign(stores.size(), "");
  imgLinks.assign(pictures.size(), "");
  Prefs& store = Prefs::Instance();
  for (size_t n = 0; n < stores.size(); ++n) {
    if (n >= pictures.size()) return false;
    storeIds[n] = stores[n];
    imgLinks[n] = pictures[n];
    const int position = static_cast<int>(n);
    store.SetString(Key(keys_.storeLink, position), stores[n]);
    store.SetString(Key(keys_.imageLink, position), pictures[n]);
    if (keys_.logLinks) {
      Log(PrintableText(stores[n]));
      Log(PrintableText(pictures[n]));
    }
  }
  return true;
}

int PromotionPictures::Count(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks) {
  return static_cast<int>(std::min(storeIds.size(), imgLinks.size()));
}

// Two addresses of one list that end alike would share a file: the later
// one's name takes its position as a prefix.
std::string PromotionPictures::DerivedName(const std::vector<std::string>& links, size_t n) {
  const std::string name = LastPathSegment(links[n]);
  const std::string file = SanitizeFileName(name);
  for (size_t earlier = 0; earlier < n; ++earlier) {
    if (!file.empty() && SanitizeFileName(LastPathSegment(links[earlier])) == file) {
      return std::to_string(n) + "_" + name;
    }
  }
  return name;
}

Routine PromotionPictures::Download(World& world, std::vector<std::string> links) const {
  const PromotionSettings settings = PromotionSettings::FromConfig(Config::Instance());
  for (size_t n = 0; n < links.size(); ++n) {
    const std::string name = DerivedName(links, n);
    if (SanitizeFileName(name).empty()) {
      Log("Promotion picture ", n, ": ", PrintableText(links[n]), " names no file; skipped");
      continue;
    }
    if (!IsWebAddress(links[n])) {
      Log("Promotion picture ", n, ": ", PrintableText(links[n]), " is not an http or https address; skipped");
      continue;
    }
    std::shared_ptr<HttpRequest> request = Network::Of(world).Http().Get(links[n], settings.picture);
    while (!request->IsDone()) co_await NextFrame();
    const HttpResult& answer = request->Result();
    if (!answer.ok) {
      Log("Promotion picture ", n, ": ", PrintableText(answer.error));
      continue;
    }
    const int position = static_cast<int>(n);
    if (Prefs::Instance().GetString(Key(keys_.imageName, position)) == name) continue;
    PictureDecode decoded = DecodePicture(answer.body.data(), answer.body.size(), settings.pictureLimits);
    if (!decoded.picture) {
      Log("Promotion picture ", n, ": ", decoded.error);
      continue;
    }
    SavePicture(position, name, EncodePng(*decoded.picture));
  }
}

// The file first, then its name and a cleared click flag together: a new
// game at this position starts unclicked, and a failed write stores nothing.
void PromotionPictures::SavePicture(int n, const std::string& name, const std::vector<unsigned char>& png) const {
  Log(PrintableText(name));
  if (png.empty() || !Files(keys_).Write(name, png)) return;
  Prefs& store = Prefs::Instance();
  Prefs::Batch batch(store);
  store.SetString(Key(keys_.imageName, n), name);
  store.SetInt(Key(keys_.imageClick, n), 0);
  batch.Commit();
}

bool PromotionPictures::Clicked(int n) const { return Prefs::Instance().GetInt(Key(keys_.imageClick, n)) == 1; }

void PromotionPictures::SetClicked(int n) const { Prefs::Instance().SetInt(Key(keys_.imageClick, n), 1); }

std::shared_ptr<Texture> PromotionPictures::LoadSprite(int n) const {
  const std::string name = Prefs::Instance().GetString(Key(keys_.imageName, n));
  if (name.empty()) return nullptr;
  const PromotionSettings settings = PromotionSettings::FromConfig(Config::Instance());
  std::optional<std::vector<unsigned char>> bytes = Files(keys_).Read(name, settings.pictureLimits.maxInputBytes);
  if (!bytes) return nullptr;
  PictureDecode decoded = DecodePicture(bytes->data(), bytes->size(), settings.pictureLimits);
  if (!decoded.picture) return nullptr;
  auto texture = std::make_shared<Texture>();
  if (!texture->SetPixels(decoded.picture->width, decoded.picture->height, std::move(decoded.picture->rgba))) {
    return nullptr;
  }
  return texture;
}

}  // namespace prowl
