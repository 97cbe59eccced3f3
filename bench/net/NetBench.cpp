// Costs of the promotion path: parsing the remote document, decoding and
// re-encoding a picture, deriving file names, and one loopback GET.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/net/FileName.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Picture.h"
#include "platform/net/XmlDocument.h"

namespace prowl {
namespace {

// Measures the promotion path piece by piece on generated input, with no outside network needed.
// PromotionDocument supplies both the text for the parser and the body served over loopback, and
// Noise supplies the pixels for PNG work in both directions. Inputs are built before the timed
// loops, except that the loopback handler builds its reply for every request, so that cost is part
// of the round trip.
std::string PromotionDocument(int elements) {
  std::string text = "<AdsConfig>";
  for (int i = 0; i < elements; ++i) {
    text +=
        "<IDs MainMenu=\"ADMOBINTERSTITIAL,ENGINEADS,FACEBOOKINTERSTITIAL\" "
        "OnSuccess=\"ENGINEADS,ADMOBINTERSTITIAL\" OnFailure=\"ADMOBINTERSTITIAL,,CHARTBOOST\" "
        "LoadingScene1=\"APPLOVIN\" onReward=\"ADMOBREWARDEDVIDEO,ENGINEADS\" onNative=\"AdmobNative\" "
        "AdmobInterstitialAdUnitID=\"ca-app-pub-0000/1111\" AdmobRewardedVideoAdUnitID=\"ca-app-pub-0000/2222\" "
        "AdmobBannerAdUnitID=\"ca-app-pub-0000/3333\" AdmobNativeAdUnitID=\"ca-app-pub-0000/4444\" "
        "AdmobAppID=\"ca-app-pub-0000~5555\" ApplovinID=\"key\" EngineadsAppID=\"123456\" "
        "storeLink=\"market://details?id=a,market://details?id=b,market://details?id=c\" "
        "imgLinks=\"http://promo.example.com/a.png,http://promo.example.com/b.png,http://promo.example.com/c.png\" "
        "IconStoreLinks=\"market://details?id=a,market://details?id=b\" "
        "IconImgLinks=\"http://promo.example.com/ia.png,http://promo.example.com/ib.png\"/>";
  }
  return text + "</AdsConfig>";
}

// The fixed seed gives the same pixels on every run, which keeps results comparable. The first
// byte is 28: the state becomes 3554416254, shifting by 16 leaves 54236, and the mask keeps its
// low six bits. Bytes therefore stay within 0 to 63.
Picture Noise(int side) {
  Picture picture{side, side, std::vector<unsigned char>(static_cast<size_t>(side) * side * 4)};
  unsigned state = 12345;
  for (unsigned char& byte : picture.rgba) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<unsigned char>((state >> 16) & 0x3f);  // some redundancy, like art
  }
  return picture;
}

void BM_ParsePromotionDocument(benchmark::State& state) {
  const std::string text = PromotionDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The document lives inside the loop, so tearing it down is timed along with parsing.
    XmlDocument document = XmlDocument::Parse(text.data(), text.size());
    benchmark::DoNotOptimize(document.Root().Children("IDs").size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParsePromotionDocument)->Arg(1)->Arg(100);

void BM_DecodePng(benchmark::State& state) {
  // Encoded once, outside the loop, so only decoding is timed.
  const std::vector<unsigned char> png = EncodePng(Noise(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    PictureDecode decoded = DecodePicture(png.data(), png.size());
    benchmark::DoNotOptimize(decoded.picture->rgba.data());
  }
}
BENCHMARK(BM_DecodePng)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_EncodePng(benchmark::State& state) {
  const Picture picture = Noise(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodePng(picture).size());
}
BENCHMARK(BM_EncodePng)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

void BM_SanitizeFileName(benchmark::State& state) {
  // Mixes percent-encoded slashes, parent-folder dots, spaces and parentheses in one name.
  const std::string name = "..%2F..%2Fpromo picture (final) v2.png";
  for (auto _ : state) benchmark::DoNotOptimize(SanitizeFileName(name));
}
BENCHMARK(BM_SanitizeFileName);

void BM_LoopbackGet(benchmark::State& state) {
  httplib::Server server;
  server.set_tcp_nodelay(true);  // the server's replies are small; no Nagle wait
  server.Get("/doc.xml", [](const auto&, auto& res) { res.set_content(PromotionDocument(1), "text/xml"); });
  // Binding comes before the thread starts because the URL needs the port the system picked. The
  // wait below then holds the client back until the server is running.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/doc.xml";
  HttpClient client;
  for (auto _ : state) {
    auto request = client.Get(url);
    // The request must finish before its result is read, so this wait is what makes an iteration a
    // full round trip.
    client.WaitIdle(10.0);
    benchmark::DoNotOptimize(request->Result().body.size());
  }
  // listen_after_bind blocks its thread until the server is stopped, so joining first would hang.
  server.stop();
  thread.join();
}
BENCHMARK(BM_LoopbackGet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
