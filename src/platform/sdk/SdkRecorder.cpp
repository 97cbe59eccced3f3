/*
 * Gathers JSON entries in named, capped lists beside single named values, all under one mutex, and
 * copies them into one object on Dump. Entries are appended and never removed, so the index from
 * Add stays valid for later Update calls.
 */
#include "platform/sdk/SdkRecorder.h"

namespace prowl {

std::size_t SdkRecorder::Add(std::string_view list, nlohmann::json entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = lists_.find(list);
  if (it == lists_.end()) it = lists_.emplace(std::string(list), Entries{}).first;
  Entries& entries = it->second;
  // A full list keeps its oldest entries: number 2001 is only counted, and its caller gets kNone,
  // which Update ignores.
  if (entries.entries.size() >= kMaxEntries) {
    ++entries.dropped;
    return kNone;
  }
  entries.entries.push_back(std::move(entry));
  return entries.entries.size() - 1;
}

void SdkRecorder::Update(std::string_view list, std::size_t index, const nlohmann::json& changes) {
  if (index == kNone) return;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = lists_.find(list);
  if (it == lists_.end() || index >= it->second.entries.size()) return;
  // Keys present in the changes overwrite the old ones, and the entry's other keys stay.
  it->second.entries[index].update(changes);
}

void SdkRecorder::SetValue(std::string_view key, nlohmann::json value) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.insert_or_assign(std::string(key), std::move(value));
}

nlohmann::json SdkRecorder::Dump() const {
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::json dump = nlohmann::json::object();
  // These lists appear as empty arrays even when nothing was recorded.
  for (const char* list : {"adLoads", "adShows", "banners", "analyticsEvents"}) dump[list] = nlohmann::json::array();
  nlohmann::json dropped = nlohmann::json::object();
  for (const auto& [name, entries] : lists_) {
    dump[name] = entries.entries;
    if (entries.dropped > 0) dropped[name] = entries.dropped;
  }
  if (!dropped.empty()) dump["dropped"] = dropped;
  // Values go in last, so a value named like a list would replace it in the dump.
  for (const auto& [key, value] : values_) dump[key] = value;
  return dump;
}

}  // namespace prowl
