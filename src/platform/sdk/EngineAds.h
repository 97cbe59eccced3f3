#pragma once
// EngineAds, the engine vendor's ad network (stand-in): the SDK's one
// object, sdk.GetEngineAds(). After Initialize the SDK keeps every
// placement of the configuration loaded by itself: it retries failed loads
// and loads the next ad once one has been shown. A placement whose name
// contains "rewarded" serves rewarded videos; the others serve skippable
// videos. The first configured placement is the default one.
//
// A show's result callback runs on the network's thread: Finished for an ad
// watched to its end, Skipped for one closed earlier, Failed when nothing
// could be shown.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SimulatedAd.h"

namespace prowl {

enum class EngineAdsShowResult { Failed, Skipped, Finished };
const char* EngineAdsShowResultName(EngineAdsShowResult result);

struct EngineAdsShowOptions {
  std::function<void(EngineAdsShowResult)> resultCallback;
};

// A named record of settings handed to the SDK ("gdpr" → "consent" = "true").
class EngineAdsMetaData {
 public:
  explicit EngineAdsMetaData(std::string category) : category_(std::move(category)) {}
  void Set(std::string key, std::string value) { values_.insert_or_assign(std::move(key), std::move(value)); }
  const std::string& Category() const { return category_; }
  const std::map<std::string, std::string>& Values() const { return values_; }

 private:
  std::string category_;
  std::map<std::string, std::string> values_;
};

class EngineAds {
 public:
  // (s) wait before a failed placement loads again.
  static constexpr double kRetrySeconds = 5.0;

  explicit EngineAds(SdkServices& sdk);
  ~EngineAds();
  EngineAds(const EngineAds&) = delete;
  EngineAds& operator=(const EngineAds&) = delete;

  // Main thread. A repeated call with the same game id does nothing more;
  // another id is refused (the SDK initialises once per run).
  void Initialize(const std::string& gameId, bool testMode);
  bool IsInitialized() const;
  bool IsTestMode() const;

  // The default placement, or the named one.
  bool IsReady() const;
  bool IsReady(const std::string& placementId) const;
  // Main thread.
  void Show();
  void Show(const std::string& placementId, EngineAdsShowOptions options = {});

  // Merges the values into the category's record.
  void SetMetaData(const EngineAdsMetaData& metaData);
  std::map<std::string, std::string> MetaData(const std::string& category) const;

 private:
  struct Placement {
    std::string name;
    std::unique_ptr<SimulatedAd> ad;
  };

  Placement* Find(const std::string& placementId);
  const Placement* Find(const std::string& placementId) const;
  void LoadPlacement(Placement& placement);
  void Fail(const EngineAdsShowOptions& options, const std::string& placementId, const std::string& reason);
  const std::string& DefaultPlacement() const;

  SdkServices& sdk_;
  SimulatedAdNetwork& network_;
  std::string gameId_;
  bool testMode_ = false;
  std::vector<Placement> placements_;  // made at Initialize, never resized after
  mutable std::mutex metaMutex_;
  std::map<std::string, std::map<std::string, std::string>> metaData_;
};

}  // namespace prowl
