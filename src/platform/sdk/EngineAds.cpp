/*
 * Keeps a set of named ad placements loaded and shows them on request. Initialize makes one ad per
 * configured placement and starts its first load; from then on a failed load posts a retry and a
 * closed ad loads its successor, so the game never asks for a load. Show either puts a loaded ad
 * on screen or goes through Fail, which logs, records and reports the refusal. Load and show
 * callbacks hold pointers into the placement list, which therefore must not change after
 * Initialize. Metadata is separate, under its own mutex.
 */
#include "platform/sdk/EngineAds.h"

#include <algorithm>
#include <cctype>

#include "platform/sdk/SdkText.h"

namespace prowl {

namespace {
// Taken by value because it is lowered in place: "RewardedVideo" and "myREWARDED" both match.
bool IsRewardedPlacement(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("rewarded") != std::string::npos;
}
// Gives DefaultPlacement something lasting to return by reference when there are no placements.
const std::string kNoPlacement;
}  // namespace

const char* EngineAdsShowResultName(EngineAdsShowResult result) {
  switch (result) {
    case EngineAdsShowResult::Failed: return "Failed";
    case EngineAdsShowResult::Skipped: return "Skipped";
    case EngineAdsShowResult::Finished: return "Finished";
  }
  return "Failed";
}

EngineAds::EngineAds(SdkServices& sdk) : sdk_(sdk), network_(sdk.Network("engineads")) {}

EngineAds::~EngineAds() {
  for (Placement& placement : placements_) placement.ad->Destroy();
}

void EngineAds::Initialize(const std::string& gameId, bool testMode) {
  if (IsInitialized()) {
    if (gameId != gameId_) sdk_.LogLine("EngineAds: already initialised with another game id; ignored");
    return;
  }
  if (std::string problem = SimulatedAdNetwork::CheckId(gameId); !problem.empty()) {
    sdk_.LogLine("EngineAds: initialisation failed: " + problem);
    return;
  }
  // A non-empty game id is also the initialised flag, so it is set only once the id has passed the
  // check; after a refusal Initialize can be called again.
  gameId_ = gameId;
  // Either the caller or the configuration can turn test mode on; neither can turn off the other's
  // choice.
  testMode_ = testMode || network_.Settings().testMode;
  sdk_.Recorder().SetValue("engineAds", {{"gameId", PrintableText(gameId_)}, {"testMode", testMode_}});
  for (const std::string& name : network_.Settings().placements) {
    const AdFormat format = IsRewardedPlacement(name) ? AdFormat::RewardedVideo : AdFormat::Interstitial;
    placements_.push_back({name, std::make_unique<SimulatedAd>(sdk_, "engineads", format)});
  }
  // A second loop on purpose: LoadPlacement's callbacks keep a reference to the element, and a
  // later push_back could move the vector's storage from under it.
  for (Placement& placement : placements_) LoadPlacement(placement);
}

bool EngineAds::IsInitialized() const { return !gameId_.empty(); }
bool EngineAds::IsTestMode() const { return testMode_; }

// Any thread: retries run on the network's thread.
void EngineAds::LoadPlacement(Placement& placement) {
  placement.ad->Load(placement.name, testMode_, {},
                     [this, &placement](const std::string&) {
                       // Tries again 5 seconds after each failure, with no limit on the number of
                       // tries. Posting returns from the failure callback before the next Load
                       // begins.
                       network_.Thread().Post(sdk_.Clock().Now() + kRetrySeconds, [this, &placement] {
                         if (!placement.ad->Destroyed()) LoadPlacement(placement);
                       });
                     },
                     {{"gameId", PrintableText(gameId_)}});
}

EngineAds::Placement* EngineAds::Find(const std::string& placementId) {
  auto it = std::find_if(placements_.begin(), placements_.end(),
                         [&](const Placement& placement) { return placement.name == placementId; });
  return it == placements_.end() ? nullptr : &*it;
}

const EngineAds::Placement* EngineAds::Find(const std::string& placementId) const {
  // The cast only shares the search; the other overload changes nothing.
  return const_cast<EngineAds*>(this)->Find(placementId);
}

const std::string& EngineAds::DefaultPlacement() const {
  // With no placements the search finds nothing whatever the name, so IsReady() is false and
  // Show() ends in Fail.
  return placements_.empty() ? kNoPlacement : placements_.front().name;
}

bool EngineAds::IsReady() const { return IsReady(DefaultPlacement()); }

bool EngineAds::IsReady(const std::string& placementId) const {
  const Placement* placement = Find(placementId);
  return placement && placement->ad->IsLoaded();
}

void EngineAds::Show() { Show(DefaultPlacement()); }

void EngineAds::Fail(const EngineAdsShowOptions& options, const std::string& placementId, const std::string& reason) {
  sdk_.LogLine("EngineAds: cannot show placement \"" + PrintableText(placementId) + "\": " + reason);
  sdk_.Recorder().Add(
      "adShows",
      {{"network", "engineads"}, {"unit", PrintableText(placementId)}, {"outcome", "refused"}, {"reason", reason}});
  if (options.resultCallback) {
    // Posted instead of called here, so a refusal reaches the game on the network's thread like
    // any other result, and not from inside its own Show call. The callback is copied since
    // `options` may be gone by then.
    network_.Thread().PostNow([callback = options.resultCallback] { callback(EngineAdsShowResult::Failed); });
  }
}

void EngineAds::Show(const std::string& placementId, EngineAdsShowOptions options) {
  if (!IsInitialized()) return Fail(options, placementId, "not initialised");
  Placement* placement = Find(placementId);
  if (!placement) return Fail(options, placementId, "no such placement");
  if (!placement->ad->IsLoaded()) return Fail(options, placementId, "not ready");
  AdPresentation presentation;
  // The callback is copied, not moved, because Fail below still needs it in `options` when the ad
  // does not go on screen.
  presentation.closed = [this, placement, callback = options.resultCallback](bool watchedToEnd) {
    if (callback) callback(watchedToEnd ? EngineAdsShowResult::Finished : EngineAdsShowResult::Skipped);
    // Loads the next ad only after the game has had its result.
    LoadPlacement(*placement);
  };
  if (!placement->ad->Show(std::move(presentation))) Fail(options, placementId, "another ad is on screen");
}

void EngineAds::SetMetaData(const EngineAdsMetaData& metaData) {
  nlohmann::json record = nlohmann::json::object();
  {
    std::lock_guard<std::mutex> lock(metaMutex_);
    auto& values = metaData_[metaData.Category()];
    for (const auto& [key, value] : metaData.Values()) values.insert_or_assign(key, value);
    // The recorder's value is set whole, so all categories are written again, not just the one
    // that changed. A category without values gets no entry.
    for (const auto& [category, entries] : metaData_) {
      for (const auto& [key, value] : entries)
        record[PrintableText(category)][PrintableText(key)] = PrintableText(value);
    }
  }
  sdk_.Recorder().SetValue("engineAdsMetaData", record);
}

std::map<std::string, std::string> EngineAds::MetaData(const std::string& category) const {
  // Returns a copy made under the lock, so the caller can keep it while SetMetaData goes on
  // merging.
  std::lock_guard<std::mutex> lock(metaMutex_);
  auto it = metaData_.find(category);
  return it == metaData_.end() ? std::map<std::string, std::string>{} : it->second;
}

}  // namespace prowl
