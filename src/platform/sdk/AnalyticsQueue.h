#pragma once
// The analytics service's queue of events: a SQLite file in the app data
// folder (analytics.sqlite), so events logged in one run are still there in
// the next (`prowl --analytics-events` lists them). Each append is committed
// before it returns (WAL, synchronous=NORMAL: it survives the game crashing;
// see the preferences store for the same trade-off).
//
// A file that cannot be read as a queue is moved aside (.corrupt-N) with an
// error line and a fresh queue is started; when no file can be used at all
// the queue lives in memory for the run. Thread-safe.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsEvent.h"

struct sqlite3;

namespace prowl {

class AnalyticsQueue {
 public:
  static constexpr const char* kFileName = "analytics.sqlite";
  // The queue keeps the newest events up to this many; older ones are dropped.
  static constexpr std::int64_t kMaxEvents = 10000;

  // In memory only.
  AnalyticsQueue();
  // `folder`/analytics.sqlite; the folder is made when missing. Starts a new session.
  explicit AnalyticsQueue(const std::filesystem::path& folder);
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  // Fills in id and session; false (error line) when it could not be stored.
  bool Append(AnalyticsEvent& event);
  std::vector<AnalyticsEvent> Events() const;
  bool InMemory() const { return filePath_.empty(); }

  // The events queued in `folder`, oldest first, without changing the file
  // (none when there is no queue yet). False with the reason when the file
  // cannot be read.
  static bool ReadFolder(const std::filesystem::path& folder, std::vector<AnalyticsEvent>& events, std::string& error);

 private:
  struct ReadOnly {};
  AnalyticsQueue(ReadOnly, const std::filesystem::path& file);

  bool Open(const std::string& target, bool readOnly, std::string& reason);
  // Makes the layout in a new file and checks it in an old one; `unreadable`
  // tells a file that is not a queue of ours, or is damaged, from one that
  // merely cannot be opened.
  bool Prepare(bool readOnly, std::string& reason, bool& unreadable);
  bool StartSession(std::string& reason);
  bool MoveAside(std::filesystem::path& movedTo, std::string& reason) const;
  bool ReadAll(std::vector<AnalyticsEvent>& events, std::string& reason) const;
  void Close();
  void OpenInMemory();

  std::filesystem::path filePath_;
  sqlite3* db_ = nullptr;
  std::int64_t session_ = 1;
  mutable std::mutex mutex_;
};

// `prowl --analytics-events`: the events queued in `folder`, oldest first,
// as a JSON array on `out`. False with the reason when the queue cannot be read.
bool PrintAnalyticsEvents(const std::filesystem::path& folder, std::ostream& out, std::string& error);

}  // namespace prowl
