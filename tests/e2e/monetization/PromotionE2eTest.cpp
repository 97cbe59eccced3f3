// The promotion document through the real prowl executable: a server on
// 127.0.0.1 serves one "IDs" element and its pictures; a fresh menu run
// configures the ads, stores the games and their pictures and opens the
// clicked card's store page; a second run on the same data keeps what did
// not change and replaces the game whose picture address did.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "RunProcess.h"
#include "platform/net/Picture.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A local HTTP server on its own thread plays the promotion host, while the game runs as a child
// process that is pointed at it. Each test first puts the document and the pictures on the server,
// then runs the game, then compares the dumped preferences, SDK records and scene with what was
// served, and reads the stored pictures from disk. Files have to be put before the run that
// fetches them, since an unknown path is answered with 404. Runs within one test share a data
// folder, which is how the second run meets the results of the first.
std::string Png(int w, int h, unsigned char shade) {
  const std::vector<unsigned char> bytes = EncodePng({w, h, std::vector<unsigned char>(size_t(w * h * 4), shade)});
  return {bytes.begin(), bytes.end()};
}
// Four bytes a pixel, all of one shade. The size identifies a picture later, and the JPEG form
// shows that the stored copy is converted, as ExpectPng demands PNG bytes even for b.jpg.
std::string Jpeg(int w, int h, unsigned char shade) {
  const std::vector<unsigned char> bytes = EncodeJpeg({w, h, std::vector<unsigned char>(size_t(w * h * 4), shade)});
  return {bytes.begin(), bytes.end()};
}

// Requests are answered on the library's threads while the test thread calls Put, so files_ is
// touched only under mutex_.
class Server {
 public:
  Server() {
    // The pattern takes every GET, and the path is then looked up exactly, leading slash included.
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      const auto found = files_.find(req.path);
      if (found == files_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(found->second, req.path.ends_with(".xml") ? "text/xml" : "application/octet-stream");
    });
    // Each connection closes after one answer, so no idle one keeps a worker busy when the server
    // is stopped.
    server_.set_keep_alive_max_count(1);
    // The system picks a free port. Binding happens before the thread starts, so port_ is settled
    // by the time Base is called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Listening blocks until stop is called and so needs its own thread. The wait below holds the
    // constructor until the server is running, so a game started afterwards can connect.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stopping makes the listening call return, and only then can the join finish. Destroying a
  // thread that is still joinable would end the whole test program.
  ~Server() {
    server_.stop();
    thread_.join();
  }
  // An existing path is overwritten, which lets a test change a picture between two runs.
  void Put(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(bytes);
  }
  // The trailing slash matters: appending a.png to it yields the request path /a.png, the key
  // given to Put.
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  int port_ = 0;
  std::thread thread_;
};

class Promotion : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("prowl-e2e-promo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Only the second picture's name varies; calling this again replaces the whole document. The
  // empty entry in OnFailure and the bare 4 in onReward are deliberate inputs that ExpectSlotLists
  // checks.
  void ServeDocument(const std::string& secondPicture) {
    const std::string b = server.Base();
    server.Put("/AdsXML/com.prowl.spider.xml",
               R"(<promo><IDs MainMenu="ADMOBINTERSTITIAL,ENGINEADS" OnSuccess="FACEBOOKINTERSTITIAL" )"
               R"(OnFailure="ADMOBINTERSTITIAL,,CHARTBOOST" LoadingScene1="APPLOVININTERSTITIAL" )"
               R"(onReward="ADMOBREWARDEDVIDEO,4" onNative="AdmobNative" AdmobInterstitialAdUnitID="i0" )"
               R"(AdmobRewardedVideoAdUnitID="i1" AdmobBannerAdUnitID="i2" AdmobNativeAdUnitID="i3" )"
               R"(ApplovinID="i4" EngineadsAppID="i5" AdmobAppID="i15" FacebookInterstitialUnitId="fb" )"
               R"(storeLink="https://s.example/1,https://s.example/2" imgLinks=")" +
                   b + "a.png," + b + secondPicture + R"(" IconStoreLinks="https://s.example/3" IconImgLinks=")" + b +
                   R"(icon.png"/></promo>)");
  }

  // With the card clicked (promo.timeline) unless `extra` says otherwise.
  Json Run(std::vector<std::string> extra = {}, bool clickCard = true) {
    // The data folder is the same on every call, so preferences and pictures carry over from one
    // run to the next within a test.
    std::vector<std::string> args = {"--headless",
                                     "--content",
                                     PROWL_GAME_CONTENT,
                                     "--scene",
                                     "MainMenu",
                                     "--dt",
                                     "0.015625",
                                     "--seconds",
                                     "5",
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--set",
                                     "net.reachability=reachable",
                                     "--set",
                                     "promo.baseUrl=" + server.Base(),
                                     "--dump",
                                     "prefs",
                                     "--dump",
                                     "scene",
                                     "--dump",
                                     "sdk"};
    if (clickCard) {
      args.insert(args.end(), {"--input", std::string(PROWL_MONETIZATION_TIMELINES) + "/promo.timeline"});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult result = RunProcess(PROWL_BINARY, args);
    // These checks cannot be fatal, because a fatal one needs a function returning void. After a
    // failure the caller still gets the dump, possibly a discarded one.
    EXPECT_EQ(result.status, 0) << result.err;
    Json dump = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << result.out;
    return dump;
  }
  // A missing key gives a JSON null, which equals no string or number, so the caller's comparison
  // fails and prints null.
  static Json Pref(const Json& dump, const std::string& key) {
    return dump["prefs"].contains(key) ? dump["prefs"][key]["value"] : Json();
  }
  // A file that cannot be opened gives an empty vector, which ExpectPng rejects by its size check.
  std::vector<unsigned char> Bytes(const std::string& relative) const {
    std::ifstream in(folder / "data" / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stored file is a PNG of the served size.
  void ExpectPng(const std::string& relative, int w, int h) const {
    const std::vector<unsigned char> bytes = Bytes(relative);
    // Fatal, because the signature check below reads four bytes from the start.
    ASSERT_GT(bytes.size(), 8u) << relative;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "\x89PNG") << relative;
    const PictureDecode decoded = DecodePicture(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.picture) << relative;
    EXPECT_EQ(decoded.picture->width, w) << relative;
    EXPECT_EQ(decoded.picture->height, h) << relative;
  }

  // The id hand-over sets the networks up in its order: AdMob's interstitial
  // "i0" and rewarded "i1", EngineAds "i5", AppLovin "i4" (one preload),
  // Audience Network "fb". Each set-up starts its first load, so the loads'
  // order is the set-ups' order.
  static void ExpectNetworksSetUpInOrder(const Json& sdk) {
    std::vector<std::string> setUps;
    for (const Json& load : sdk["adLoads"]) {
      const std::string network = load["network"];
      // These two are listed without their unit so that repeated loads look alike and can be
      // merged below. AdMob keeps its unit, since its interstitial and rewarded set-ups must be
      // told apart.
      if (network == "engineads" || network == "applovin") {
        setUps.push_back(network);
      } else {
        setUps.push_back(network + " " + load["unit"].get<std::string>());
      }
    }
    // Only neighbouring repeats are merged, so a network that loads again after another one stays
    // in the list and fails the comparison.
    setUps.erase(std::unique(setUps.begin(), setUps.end()), setUps.end());  // EngineAds loads both its placements
    EXPECT_EQ(setUps, (std::vector<std::string>{"admob i0", "admob i1", "engineads", "applovin", "audience fb"}))
        << sdk["adLoads"];
    EXPECT_EQ(sdk["engineAds"]["gameId"], "i5");
    EXPECT_EQ(sdk["appLovin"]["sdkKey"], "i4");
    EXPECT_EQ(std::count(setUps.begin(), setUps.end(), "applovin"), 1) << "one preload";
  }

  // The document's lists in the sequencer's five slots, as the scene dump
  // names them (by number: 0 [2, 1], 1 [0], 2 [2, 0, 4], 4 [3], 3 rewarded
  // [1, 4] and native [1] with no interstitial list).
  static void ExpectSlotLists(const Json& scene) {
    const Json* sequencer = nullptr;
    for (const Json& object : scene["objects"]) {
      if (object["name"] != "Monetization") continue;
      for (const Json& component : object["components"]) {
        if (component["type"] == "AdsSequence") sequencer = &component;
      }
    }
    ASSERT_NE(sequencer, nullptr) << "no AdsSequence on Monetization";
    const Json& slots = (*sequencer)["fields"]["scenesArray"];
    // The lambda returns a copy of the slot's list, or null where the slot has none, as in slot 3.
    const auto interstitials = [&](int slot) { return slots[slot]["interstialScene"]["interstitialAndVideoDetails"]; };
    EXPECT_EQ(interstitials(0), Json::array({"ADMOBINTERSTITIAL", "ENGINEADS"}));
    EXPECT_EQ(interstitials(1), Json::array({"FACEBOOKINTERSTITIAL"}));
    // The document says ADMOBINTERSTITIAL, nothing, CHARTBOOST. The empty middle entry ends up as
    // number 0, which the dump names FACEBOOKINTERSTITIAL, giving [2, 0, 4].
    EXPECT_EQ(interstitials(2), Json::array({"ADMOBINTERSTITIAL", "FACEBOOKINTERSTITIAL", "CHARTBOOST"}));
    EXPECT_EQ(interstitials(4), Json::array({"APPLOVININTERSTITIAL"}));
    EXPECT_TRUE(interstitials(3).is_null()) << interstitials(3);
    // The 4 matches no rewarded name and so stays a number in the dump, next to an entry shown by
    // name.
    EXPECT_EQ(slots[3]["rewardedScene"]["RewardedVideoDetails"], Json::parse(R"(["ADMOBREWARDEDVIDEO", 4])"));
    EXPECT_EQ(slots[3]["nativeAdScene"]["NativeDetails"], Json::array({"AdmobNative"}));
    EXPECT_EQ(scene["AdsSequence"]["Internet_Available"], true);
  }

  fs::path folder;
  // Google Test builds a new fixture object for each test, so each test has its own server,
  // already answering when SetUp runs and stopped only after TearDown.
  Server server;
};

TEST_F(Promotion, AFreshMenuConfiguresTheAdsStoresTheGamesAndOpensTheClickedCard) {
  ServeDocument("b.jpg");
  // The three pictures differ in size, so a file stored under the wrong name would be noticed.
  server.Put("/a.png", Png(30, 17, 80));
  server.Put("/b.jpg", Jpeg(14, 14, 160));
  server.Put("/icon.png", Png(12, 12, 40));
  const Json dump = Run();
  // Entry n is the expected ID_n. The last four have no initialiser and are null pointers, which
  // the loop must replace before it compares.
  const char* ids[20] = {"i0", "i1", "i2", "i3", "i4", "i5", "", "fb", "", "", "", "", "", "", "", "i15"};
  for (int n = 0; n < 20; ++n) {
    EXPECT_EQ(Pref(dump, "ID_" + std::to_string(n)), ids[n] ? ids[n] : "") << n;
  }
  EXPECT_EQ(Pref(dump, "storeLink1"), "https://s.example/2");
  EXPECT_EQ(Pref(dump, "ImageName_0"), "a.png");
  EXPECT_EQ(Pref(dump, "ImageName_1"), "b.jpg");
  EXPECT_EQ(Pref(dump, "IconImageName_0"), "icon.png");
  ExpectPng("promo/a.png", 30, 17);
  ExpectPng("promo/b.jpg", 14, 14);
  ExpectPng("icon/icon.png", 12, 12);

  const Json& sdk = dump["sdk"];
  ASSERT_EQ(sdk["linksOpened"].size(), 1u) << sdk["linksOpened"];
  // Either card may have been the one clicked. If neither flag is 1 this picks card 1 and the next
  // check fails; if both are 1 the check after it fails.
  const int clicked = Pref(dump, "Imageclick_0") == 1 ? 0 : 1;
  EXPECT_EQ(Pref(dump, "Imageclick_" + std::to_string(clicked)), 1);
  EXPECT_EQ(Pref(dump, "Imageclick_" + std::to_string(1 - clicked)), 0);
  EXPECT_EQ(sdk["linksOpened"][0], Pref(dump, "storeLink" + std::to_string(clicked)));
  ASSERT_EQ(sdk["analyticsEvents"].size(), 1u) << sdk["analyticsEvents"];
  EXPECT_EQ(sdk["analyticsEvents"][0]["name"], "game_start");
  EXPECT_EQ(sdk["analyticsEvents"][0]["params"], Json::object());
  ExpectNetworksSetUpInOrder(sdk);
  ExpectSlotLists(dump["scene"]);
}

TEST_F(Promotion, ASecondRunKeepsWhatStayedAndReplacesTheGameThatChanged) {
  ServeDocument("b.jpg");
  server.Put("/a.png", Png(30, 17, 80));
  server.Put("/b.jpg", Jpeg(14, 14, 160));
  server.Put("/icon.png", Png(12, 12, 40));
  Run();
  // Read before the second run, as the reference for the comparison afterwards.
  const std::vector<unsigned char> firstA = Bytes("promo/a.png");
  ServeDocument("c.png");
  // Same name, new content of 9 x 9: if the game fetched the picture again, the stored bytes would
  // change.
  server.Put("/a.png", Png(9, 9, 200));
  server.Put("/c.png", Png(21, 11, 120));
  // Both click flags are forced to 1 and no card is clicked, so a 0 at the end can only have been
  // written by the game when it replaced the second entry.
  const Json dump = Run({"--set-pref", "Imageclick_0=1", "--set-pref", "Imageclick_1=1"}, false);
  EXPECT_EQ(Bytes("promo/a.png"), firstA) << "the same name is not rewritten";
  EXPECT_EQ(Pref(dump, "Imageclick_0"), 1);
  EXPECT_EQ(Pref(dump, "ImageName_1"), "c.png");
  ExpectPng("promo/c.png", 21, 11);
  EXPECT_EQ(Pref(dump, "Imageclick_1"), 0) << "a new game starts unclicked";
}

}  // namespace
}  // namespace prowl::e2e
