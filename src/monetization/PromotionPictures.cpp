/*
 * Carries promotion pictures from a list of addresses to textures ready to draw. TakeLists stores
 * the links, Download fetches each picture, WritePicture puts it on disk, StoreName records it,
 * and Prepare decodes it for LoadSprite. The preferences, keyed by position, say which file
 * belongs to a position and whether it was clicked; prepared_ holds the decoded textures of this
 * run. Worker threads only decode, encode and touch files, while preferences and prepared_ are
 * used by the calling code.
 */
#include "monetization/PromotionPictures.h"

#include <chrono>
#include <optional>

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

// Separate key prefixes and folders keep position 0 of the promotion list apart from position 0 of
// the icon list.
const PromotionKeys PromotionPictures::kPromotion{"storeLink", "imgLink", "ImageName_", "Imageclick_", "promo", false};
const PromotionKeys PromotionPictures::kIcon{"IconStoreLink",   "IconImgLink", "IconImageName_",
                                             "IconImageclick_", "icon",        true};

namespace {

DataFiles Files(const PromotionKeys& keys) { return DataFiles(AppDataFolder::Current() / keys.folder); }

// The stored picture of that name as a texture; null when it is missing or
// does not decode.
std::shared_ptr<Texture> DecodeStored(const DataFiles& files, const std::string& name, const PictureLimits& limits) {
  std::optional<std::vector<unsigned char>> bytes = files.Read(name, limits.maxInputBytes);
  if (!bytes) return nullptr;
  PictureDecode decoded = DecodePicture(bytes->data(), bytes->size(), limits);
  if (!decoded.picture) return nullptr;
  auto texture = std::make_shared<Texture>();
  if (!texture->SetPixels(decoded.picture->width, decoded.picture->height, std::move(decoded.picture->rgba))) {
    return nullptr;
  }
  return texture;
}

}  // namespace

bool PromotionPictures::TakeLists(World& world, const std::vector<std::string>& stores,
                                  const std::vector<std::string>& pictures, std::vector<std::string>& storeIds,
                                  std::vector<std::string>& imgLinks) const {
  // Both lists get their full length first, so positions not taken stay empty. With 3 stores and 2
  // pictures, positions 0 and 1 are taken and the result is false; with 2 stores and 3 pictures it
  // is true, and Count gives 2.
  storeIds.assign(stores.size(), "");
  imgLinks.assign(pictures.size(), "");
  Prefs& store = Prefs::Of(world);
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
    // Compares the reduced names, since those name the files: two names that differ only in
    // replaced characters would still collide. If links 0 and 1 both end in "a.png", position 1
    // gets "1_a.png".
    if (!file.empty() && SanitizeFileName(LastPathSegment(links[earlier])) == file) {
      return std::to_string(n) + "_" + name;
    }
  }
  return name;
}

// Runs over many frames, during which PromoLinks may replace the caller's list; the by-value
// parameter keeps this walk on its own addresses. A failure at one position is logged and the walk
// goes on with the next.
Routine PromotionPictures::Download(World& world, std::vector<std::string> links) {
  const PromotionSettings settings = PromotionSettings::FromConfig(Config::Of(world));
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
    // The name alone decides. The same name at the same position keeps the file and, as StoreName
    // is passed over, the click flag too; only the decoding is started.
    if (Prefs::Of(world).GetString(Key(keys_.imageName, position)) == name) {
      Prepare(world, position);
      continue;
    }
    Log(PrintableText(name));
    std::future<std::string> written = WritePicture(answer.body, settings.pictureLimits, name);
    // Fixed frames wait, so the name is stored on the same frame every run.
    if (Network::Of(world).FramesWaitForRequests()) written.wait();
    while (written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
    // A std::future gives its value once, so the error is taken here a single time and kept in a
    // local.
    if (const std::string error = written.get(); !error.empty()) {
      Log("Promotion picture ", n, ": ", error);
      continue;
    }
    // The name follows the successful write, so a failed one leaves the earlier name in place.
    // Prepare reads the name back from the preferences and therefore has to come last.
    StoreName(world, position, name);
    Prepare(world, position);
  }
}

// Decoding, re-encoding and writing take milliseconds for a large picture:
// they run off the main thread. The answer is why it failed, empty when the
// file was written.
std::future<std::string> PromotionPictures::WritePicture(std::vector<unsigned char> bytes, PictureLimits limits,
                                                         std::string name) const {
  // The worker owns its bytes, limits, name and file access and does not capture this, so it uses
  // no member while it runs. The future comes from std::async, so dropping it early waits for the
  // worker to finish.
  return std::async(std::launch::async,
                    [bytes = std::move(bytes), limits, name = std::move(name), files = Files(keys_)]() -> std::string {
                      PictureDecode decoded = DecodePicture(bytes.data(), bytes.size(), limits);
                      if (!decoded.picture) return decoded.error;
                      const std::vector<unsigned char> png = EncodePng(*decoded.picture);
                      if (png.empty() || !files.Write(name, png)) return "the picture could not be written";
                      return {};
                    });
}

// After its file: the name and a cleared click flag together, so a new game
// at this position starts unclicked.
void PromotionPictures::StoreName(World& world, int n, const std::string& name) const {
  Prefs& store = Prefs::Of(world);
  Prefs::Batch batch(store);
  store.SetString(Key(keys_.imageName, n), name);
  store.SetInt(Key(keys_.imageClick, n), 0);
  batch.Commit();
}

bool PromotionPictures::Clicked(World& world, int n) const {
  return Prefs::Of(world).GetInt(Key(keys_.imageClick, n)) == 1;
}

void PromotionPictures::SetClicked(World& world, int n) const { Prefs::Of(world).SetInt(Key(keys_.imageClick, n), 1); }

// Decoding a large picture takes milliseconds: it runs off the main thread.
void PromotionPictures::Prepare(World& world, int n) {
  if (n < 0) return;
  const std::string name = Prefs::Of(world).GetString(Key(keys_.imageName, n));
  if (name.empty()) return;
  const PictureLimits limits = PromotionSettings::FromConfig(Config::Of(world)).pictureLimits;
  // Download may skip positions, so the vector can grow by several entries at once. Preparing
  // position 2 first gives size 3, with entries 0 and 1 holding no valid future; that is why
  // readers test valid().
  if (prepared_.size() <= static_cast<size_t>(n)) prepared_.resize(static_cast<size_t>(n) + 1);
  // A shared future lets const code read the texture again on each draw, where a plain one would
  // be spent after the first. The name is kept beside it so LoadSprite can tell which picture was
  // decoded.
  prepared_[static_cast<size_t>(n)] = {
      name, std::async(std::launch::async, DecodeStored, Files(keys_), name, limits).share()};
}

bool PromotionPictures::Ready(int n) const {
  if (n < 0 || static_cast<size_t>(n) >= prepared_.size()) return false;
  const auto& texture = prepared_[static_cast<size_t>(n)].texture;
  // A zero wait only polls. The valid() test goes first because waiting on an empty future is
  // undefined.
  return texture.valid() && texture.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<Texture> PromotionPictures::LoadSprite(World& world, int n) const {
  const std::string name = Prefs::Of(world).GetString(Key(keys_.imageName, n));
  if (name.empty()) return nullptr;
  if (n >= 0 && static_cast<size_t>(n) < prepared_.size()) {
    const PreparedPicture& prepared = prepared_[static_cast<size_t>(n)];
    // A prepared picture counts only while its name is still the stored one. get() blocks until
    // the worker is done, then hands out the same texture on each call; a failed decode gives null
    // here without another try from disk.
    if (prepared.name == name && prepared.texture.valid()) return prepared.texture.get();
  }
  // Reached, for example, when a draw comes before Download has prepared this position in the
  // present run. The caller then waits for the read and the decode.
  return DecodeStored(Files(keys_), name, PromotionSettings::FromConfig(Config::Of(world)).pictureLimits);
}

}  // namespace prowl
