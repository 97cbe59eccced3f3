#pragma once
// What the SDK stand-ins did during a run, for `--dump sdk` and tests: ad
// loads, shows and banners, analytics events, and a few current values
// (the analytics dependency status, the screen name). Thread-safe: the
// network threads record answers as they give them.
//
// Each list keeps its first kMaxEntries entries and counts the rest, so a
// long run cannot grow it without bound.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace prowl {

class SdkRecorder {
 public:
  static constexpr std::size_t kMaxEntries = 2000;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Appends an entry to a list ("adLoads", "adShows", "banners",
  // "analyticsEvents"); its index for Update, or kNone when the list is full.
  std::size_t Add(std::string_view list, nlohmann::json entry);
  // Merges `changes` into an entry; kNone does nothing.
  void Update(std::string_view list, std::size_t index, const nlohmann::json& changes);
  void SetValue(std::string_view key, nlohmann::json value);

  // {"adLoads": [...], ..., "dropped": {list: count}, values...}
  nlohmann::json Dump() const;

 private:
  struct Entries {
    std::vector<nlohmann::json> entries;
    std::size_t dropped = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entries, std::less<>> lists_;
  std::map<std::string, nlohmann::json, std::less<>> values_;
};

}  // namespace prowl
