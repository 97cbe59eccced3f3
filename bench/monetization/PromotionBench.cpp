// What the promotion path costs the main thread. Budgets: a 1024×1024
// promotion picture <= 2 ms from its stored file to the widget showing it
// (decode and texture hand-over; the codec and the file write run off the
// main thread); the promotion document at its 256 KiB cap read and
// interpreted <= 5 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "monetization/PromotionDocument.h"
#include "monetization/PromotionPictures.h"
#include "platform/core/World.h"
#include "platform/net/DataFiles.h"
#include "platform/net/Picture.h"
#include "platform/prefs/AppDataFolder.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace prowl {
namespace {

// One "IDs" element as the promotion server writes it: every ad list, the
// ids and four promotion games.
std::string IdsElement(int index) {
  const std::string n = std::to_string(index);
  return "<IDs MainMenu=\"ADMOBINTERSTITIAL,ENGINEADS\" OnSuccess=\"FACEBOOKINTERSTITIAL\" "
         "OnFailure=\"ADMOBINTERSTITIAL,,CHARTBOOST\" LoadingScene1=\"APPLOVININTERSTITIAL\" "
         "onReward=\"ADMOBREWARDEDVIDEO,4\" onNative=\"AdmobNative\" "
         "AdmobInterstitialAdUnitID=\"ca-app-pub-0000/" +
         n + "1\" AdmobRewardedVideoAdUnitID=\"ca-app-pub-0000/" + n + "2\" AdmobBannerAdUnitID=\"ca-app-pub-0000/" +
         n + "3\" AdmobAppID=\"ca-app-pub-0000~" + n + "\" ApplovinID=\"key" + n + "\" EngineadsAppID=\"" + n +
         "\" FacebookInterstitialUnitId=\"fb" + n +
         "\" "
         "storeLink=\"https://s.example/1,https://s.example/2,https://s.example/3,https://s.example/4\" "
         "imgLinks=\"https://p.example/g1/a.png,https://p.example/g2/b.jpg,https://p.example/g3/c.png,"
         "https://p.example/g4/d.png\" IconStoreLinks=\"https://s.example/5,https://s.example/6\" "
         "IconImgLinks=\"https://p.example/i1/icon.png,https://p.example/i2/icon.png\"/>\n";
}

// As many elements as fit in `bytes`.
std::string DocumentOf(size_t bytes) {
  std::string text = "<AdsConfig>\n";
  const std::string end = "</AdsConfig>\n";
  for (int index = 0;; ++index) {
    const std::string element = IdsElement(index);
    if (text.size() + element.size() + end.size() > bytes) break;
    text += element;
  }
  return text + end;
}

void BM_ReadPromotionDocumentAtItsCap(benchmark::State& state) {
  const std::string text = DocumentOf(256 * 1024);
  for (auto _ : state) {
    const PromotionDocument document = PromotionDocument::Read(text);
    if (!document.Ok()) {
      state.SkipWithError(document.refusal.c_str());
      break;
    }
    benchmark::DoNotOptimize(document.records.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["records"] = static_cast<double>(PromotionDocument::Read(text).records.size());
}
BENCHMARK(BM_ReadPromotionDocumentAtItsCap)->Unit(benchmark::kMillisecond);

// A picture with the detail of artwork: smooth gradients with some noise.
Picture Artwork(int side) {
  Picture picture{side, side, std::vector<unsigned char>(static_cast<size_t>(side) * side * 4)};
  unsigned noise = 12345;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      noise = noise * 1103515245u + 12345u;
      unsigned char* pixel = &picture.rgba[(static_cast<size_t>(y) * side + x) * 4];
      pixel[0] = static_cast<unsigned char>(x * 255 / side);
      pixel[1] = static_cast<unsigned char>(y * 255 / side);
      pixel[2] = static_cast<unsigned char>((noise >> 16) & 0x1f);
      pixel[3] = 255;
    }
  }
  return picture;
}

// What the main thread spends on a stored picture of position 0 from its
// preparation (the decode is started off the main thread; the wait for it is
// not counted) to a promotion card showing it.
void BM_ShowStoredPromotionPicture(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "prowl-bench-promotion";
  std::filesystem::remove_all(folder);
  AppDataFolder::Set(folder);
  if (!DataFiles(folder / PromotionPictures::kPromotion.folder).Write("card.png", EncodePng(Artwork(side)))) {
    state.SkipWithError("the picture could not be written");
    return;
  }
  World world;
  Prefs::Of(world).SetString("ImageName_0", "card.png");
  Image& card = world.CreateObject("Card").AddComponent<Image>();
  PromotionPictures pictures(PromotionPictures::kPromotion);
  for (auto _ : state) {
    pictures.Prepare(world, 0);
    state.PauseTiming();
    while (!pictures.Ready(0)) std::this_thread::sleep_for(std::chrono::microseconds(100));
    state.ResumeTiming();
    std::shared_ptr<Texture> picture = pictures.LoadSprite(world, 0);
    if (!picture || picture->Width() != side) {
      state.SkipWithError("the stored picture did not load");
      break;
    }
    card.SetPicture(std::move(picture));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShowStoredPromotionPicture)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace prowl
