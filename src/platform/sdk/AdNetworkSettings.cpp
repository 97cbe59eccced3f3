/*
 * Builds the behaviour of the simulated ad networks by laying a JSON configuration over built-in
 * defaults. FromJson starts from Defaults(), then a Reader for each JSON object overwrites the
 * fields whose values pass their checks. A bad value leaves its field as it was and adds a line to
 * the shared error list, so one pass can report several mistakes. A Reader remembers the keys it
 * was asked for and reports the rest when it is destroyed, so the reads must come before that.
 */
#include "platform/sdk/AdNetworkSettings.h"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

namespace prowl {

namespace {

using Json = nlohmann::json;

// Fields not passed here keep the initialisers of AdNetworkSettings, such as a 5 second ad.
AdNetworkSettings Network(std::string displayName, double fillRate, double latency) {
  AdNetworkSettings settings;
  settings.displayName = std::move(displayName);
  settings.fillRate = fillRate;
  settings.loadLatency = latency;
  return settings;
}

// Reads one JSON object key by key. It holds references to the JSON and the error list, so both
// must outlive it. The path is the prefix of its messages, as in "/networks/admob/fillRate: ...".
class Reader {
 public:
  Reader(const Json& json, std::string path, std::vector<std::string>& errors)
      : json_(json), path_(std::move(path)), errors_(errors) {}

  // Reports keys of the object that no Read call asked for.
  ~Reader() {
    // Without an object there are no keys to check, and IsObject has already reported the
    // mismatch.
    if (!json_.is_object()) return;
    for (const auto& [key, value] : json_.items()) {
      if (!known_.contains(key)) errors_.push_back(path_ + "/" + key + ": unknown key");
    }
  }

  bool IsObject() {
    if (json_.is_object()) return true;
    errors_.push_back(path_ + ": expected an object");
    return false;
  }

  // Changes `out` only when the checks pass. Both limits are allowed and whole numbers count as
  // numbers: for fillRate 0 and 1 pass, while 1.5 is reported.
  void Number(const char* key, double& out, double min, double max) {
    const Json* value = Take(key);
    if (!value) return;
    if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < min ||
        value->get<double>() > max) {
      Bad(key, "expected a number from " + Text(min) + " to " + Text(max));
      return;
    }
    out = value->get<double>();
  }

  void Integer(const char* key, int& out, int min) {
    const Json* value = Take(key);
    if (!value) return;
    // The range is tested as long long before narrowing, so 3000000000 is reported instead of
    // being squeezed into an int. 2.0 is refused too, because the JSON library holds it as a
    // floating-point value.
    if (!value->is_number_integer() || value->get<long long>() < min ||
        value->get<long long>() > std::numeric_limits<int>::max()) {
      Bad(key, "expected a whole number of at least " + std::to_string(min));
      return;
    }
    out = value->get<int>();
  }

  void Bool(const char* key, bool& out) {
    const Json* value = Take(key);
    if (!value) return;
    if (!value->is_boolean()) return Bad(key, "expected true or false");
    out = value->get<bool>();
  }

  void Text(const char* key, std::string& out) {
    const Json* value = Take(key);
    if (!value) return;
    if (!value->is_string()) return Bad(key, "expected a text");
    out = value->get<std::string>();
  }

  void Texts(const char* key, std::vector<std::string>& out, bool allowEmpty) {
    const Json* value = Take(key);
    if (!value) return;
    // Collected aside, so one wrong item leaves the previous list whole. A valid list replaces the
    // default list and is not added to it.
    std::vector<std::string> texts;
    if (value->is_array()) {
      for (const Json& item : *value) {
        if (!item.is_string()) return Bad(key, "expected a list of texts");
        texts.push_back(item.get<std::string>());
      }
    }
    if (!value->is_array()) return Bad(key, "expected a list of texts");
    if (texts.empty() && !allowEmpty) return Bad(key, "expected at least one text");
    out = std::move(texts);
  }

  // Replaces the whole map: testUnits with only "banner" drops the default "interstitial" and
  // "rewardedVideo" entries.
  void TextMap(const char* key, std::map<std::string, std::string>& out) {
    const Json* value = Take(key);
    if (!value) return;
    std::map<std::string, std::string> texts;
    if (!value->is_object()) return Bad(key, "expected an object of texts");
    for (const auto& [name, item] : value->items()) {
      if (!item.is_string()) return Bad(key, "expected an object of texts");
      texts[name] = item.get<std::string>();
    }
    out = std::move(texts);
  }

  void Viewer(const char* key, AdViewer& out) {
    const Json* value = Take(key);
    if (!value) return;
    // Matching against AdViewerName keeps the spellings in one place. A new AdViewer value must
    // also be added to this list to be configurable.
    for (AdViewer viewer : {AdViewer::Watch, AdViewer::CloseEarly, AdViewer::Manual}) {
      if (value->is_string() && value->get<std::string>() == AdViewerName(viewer)) {
        out = viewer;
        return;
      }
    }
    Bad(key, "expected \"watch\", \"closeEarly\" or \"manual\"");
  }

  // Marks the key as known even when it is absent. Null means "keep the default" to the callers;
  // otherwise the pointer refers into the JSON itself.
  const Json* Take(const char* key) {
    known_.insert(key);
    if (!json_.is_object()) return nullptr;
    auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
  }

 private:
  // Stream formatting keeps the limits short in messages: 0.1 prints as "0.1", where
  // std::to_string gives "0.100000".
  static std::string Text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
  }
  void Bad(const char* key, const std::string& reason) { errors_.push_back(path_ + "/" + key + ": " + reason); }

  const Json& json_;
  std::string path_;
  std::vector<std::string>& errors_;
  std::set<std::string> known_;
};

void ReadNetwork(const Json& json, const std::string& path, AdNetworkSettings& settings,
                 std::vector<std::string>& errors) {
  Reader read(json, path, errors);
  if (!read.IsObject()) return;
  // The limits keep the settings usable: showSeconds stays above zero, and a configured
  // failureMessages or placements list has at least one entry to pick. An empty
  // testPlacementPrefixes is accepted, since having no test prefixes is a valid choice.
  read.Text("displayName", settings.displayName);
  read.Number("fillRate", settings.fillRate, 0.0, 1.0);
  read.Number("testFillRate", settings.testFillRate, 0.0, 1.0);
  read.Number("loadLatency", settings.loadLatency, 0.0, 3600.0);
  read.Integer("failFirstLoads", settings.failFirstLoads, 0);
  read.Texts("failureMessages", settings.failureMessages, false);
  read.Bool("testMode", settings.testMode);
  read.Number("showSeconds", settings.showSeconds, 0.1, 3600.0);
  read.Viewer("viewer", settings.viewer);
  read.Number("closeAfter", settings.closeAfter, 0.0, 3600.0);
  read.TextMap("testUnits", settings.testUnits);
  read.Texts("testPlacementPrefixes", settings.testPlacementPrefixes, true);
  read.Texts("placements", settings.placements, false);
  read.Text("rewardType", settings.rewardType);
  read.Number("rewardAmount", settings.rewardAmount, 0.0, 1e9);
}

}  // namespace

const char* AdViewerName(AdViewer viewer) {
  switch (viewer) {
    case AdViewer::Watch: return "watch";
    case AdViewer::CloseEarly: return "closeEarly";
    case AdViewer::Manual: return "manual";
  }
  // Reached only by a value outside the enum.
  return "watch";
}

AdNetworksSettings AdNetworksSettings::Defaults() {
  AdNetworksSettings defaults;
  AdNetworkSettings admob = Network("AdMob", 0.9, 1.0);
  // Google's published test units: they always serve test ads.
  admob.testUnits = {{"interstitial", "ca-app-pub-3940256099942544/1033173712"},
                     {"rewardedVideo", "ca-app-pub-3940256099942544/5224354917"},
                     {"banner", "ca-app-pub-3940256099942544/6300978111"}};
  AdNetworkSettings audience = Network("Audience Network", 0.8, 1.2);
  audience.testPlacementPrefixes = {"VID_HD_16_9_46S_APP_INSTALL#", "VID_HD_16_9_46S_LINK#",
                                    "VID_HD_16_9_15S_APP_INSTALL#", "VID_HD_16_9_15S_LINK#",
                                    "IMG_16_9_APP_INSTALL#",        "IMG_16_9_LINK#"};
  AdNetworkSettings engine = Network("EngineAds", 0.9, 1.5);
  engine.placements = {"video", "rewardedVideo"};
  // These keys are the full set of networks: FromJson looks entries up here and does not add new
  // ones.
  defaults.networks = {
      {"admob", admob}, {"audience", audience}, {"engineads", engine}, {"applovin", Network("AppLovin", 0.85, 0.8)}};
  return defaults;
}

AdNetworksSettings AdNetworksSettings::FromJson(const Json& json, std::vector<std::string>& errors) {
  AdNetworksSettings settings = Defaults();
  Reader read(json, "", errors);
  if (!read.IsObject()) return settings;
  read.Text("houseAdTitle", settings.houseAdTitle);
  read.Text("houseAdText", settings.houseAdText);
  // Going through Take marks "networks" as known, so the destructor does not report it.
  const Json* networks = read.Take("networks");
  if (!networks) return settings;
  if (!networks->is_object()) {
    errors.push_back("/networks: expected an object");
    return settings;
  }
  // A bad entry does not stop the others. Unknown top-level keys are listed after these errors,
  // because `read` is destroyed on return.
  for (const auto& [key, value] : networks->items()) {
    auto it = settings.networks.find(key);
    if (it == settings.networks.end()) {
      errors.push_back("/networks/" + key + ": unknown network (admob, audience, engineads, applovin)");
      continue;
    }
    ReadNetwork(value, "/networks/" + key, it->second, errors);
  }
  return settings;
}

}  // namespace prowl
