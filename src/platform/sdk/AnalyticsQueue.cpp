/*
 * Stores analytics events as rows of an SQLite file, together with a counter that numbers the runs
 * of the game. The folder constructor opens the file, checks its layout and takes the next session
 * number; if that fails, the queue works in memory. Append adds an event and trims the oldest,
 * while Events and ReadFolder share ReadAll, the latter over its own read-only connection. A mutex
 * covers Append and Events; ReadAll takes no lock itself.
 */
#include "platform/sdk/AnalyticsQueue.h"

#include <sqlite3.h>

#include <ostream>

#include "platform/core/Log.h"
#include "platform/prefs/AppDataFolder.h"

namespace prowl {

namespace {

// Marks the file as ours ("Prwa") and gives its layout version.
constexpr int kApplicationId = 0x50727761;
// Prepare treats a file with another version as unreadable, so raising this number moves existing
// queues aside at the next start.
constexpr int kLayoutVersion = 1;
// How long a call waits for another connection's lock before it fails as busy.
constexpr int kBusyTimeoutMs = 250;

// AUTOINCREMENT never reuses an id, even after rows are deleted; the trimming in Append relies on
// ids that only grow.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, session INTEGER NOT NULL,"
    " at REAL NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL, screen TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;";

// A statement that finalises itself.
class Statement {
 public:
  // A failed prepare leaves the pointer null, which the bool operator exposes. Finalising null
  // does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  explicit operator bool() const { return statement_ != nullptr; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// SQLite leaves the handle null when it cannot allocate the connection.
std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql, std::string& reason) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  // The message belongs to SQLite, so it is copied before being freed.
  reason = message ? message : ErrorText(db);
  sqlite3_free(message);
  return false;
}

// A single integer from a pragma or query; false when it cannot be read.
bool QueryInt(sqlite3* db, const char* sql, std::int64_t& out, std::string& reason) {
  Statement statement(db, sql);
  if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
    reason = ErrorText(db);
    return false;
  }
  out = sqlite3_column_int64(statement.get(), 0);
  return true;
}

// The text is fetched before its byte count, so the count fits the UTF-8 form. Using the count
// keeps embedded zero bytes; NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column)) : "";
}

}  // namespace

AnalyticsQueue::AnalyticsQueue() { OpenInMemory(); }

// Only notes the path: ReadFolder opens the file itself, and no session is started.
AnalyticsQueue::AnalyticsQueue(ReadOnly, const std::filesystem::path& file) : filePath_(file) {}

AnalyticsQueue::AnalyticsQueue(const std::filesystem::path& folder) {
  filePath_ = folder / kFileName;
  std::string reason;
  bool unreadable = false;
  // The steps stop at the first failure. If Ensure is the one that fails, `reason` stays empty and
  // the log below says "no folder".
  bool ok =
      AppDataFolder::Ensure(folder) && Open(filePath_.string(), false, reason) && Prepare(false, reason, unreadable);
  // Only Prepare sets `unreadable`, so a file that merely fails to open stays in place. The
  // connection is closed before its files are renamed.
  if (!ok && unreadable) {
    Close();
    std::filesystem::path movedTo;
    std::string moveError;
    if (MoveAside(movedTo, moveError)) {
      LogError("Analytics: queue ", filePath_, " could not be read (", reason, "); moved it to ", movedTo,
               " and started a fresh queue");
      ok = Open(filePath_.string(), false, reason) && Prepare(false, reason, unreadable);
    } else {
      reason += "; it could not be moved aside (" + moveError + ")";
    }
  }
  if (ok) ok = StartSession(reason);
  if (!ok) {
    Close();
    LogError("Analytics: cannot use queue ", filePath_, ": ", reason.empty() ? "no folder" : reason,
             "; events are kept in memory only this run");
    filePath_.clear();
    OpenInMemory();
  }
}

AnalyticsQueue::~AnalyticsQueue() { Close(); }

// Also needed after a failed open, since SQLite usually returns a handle even then. Resetting the
// pointer makes a second call harmless.
void AnalyticsQueue::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void AnalyticsQueue::OpenInMemory() {
  std::string ignored;
  bool unreadable = false;
  Open(":memory:", false, ignored);
  Prepare(false, ignored, unreadable);
  // There is no earlier run to count from in memory, so the session is 1.
  session_ = 1;
}

// Overwrites db_, so an earlier connection must be closed first. On failure the handle is kept for
// the error text and for Close to release.
bool AnalyticsQueue::Open(const std::string& target, bool readOnly, std::string& reason) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (sqlite3_open_v2(target.c_str(), &db_, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    reason = ErrorText(db_);
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

bool AnalyticsQueue::Prepare(bool readOnly, std::string& reason, bool& unreadable) {
  // Call it right after a failed query, while the connection still holds that error. The mask
  // reduces an extended code to its primary one: 779 & 0xff is 11, SQLITE_CORRUPT.
  const auto damaged = [&] {
    const int code = sqlite3_errcode(db_) & 0xff;
    unreadable = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    return false;
  };
  std::int64_t applicationId = 0;
  std::int64_t tables = 0;
  // SQLite reads the file lazily, so a file that is no database is noticed here and not in Open.
  if (!QueryInt(db_, "PRAGMA application_id", applicationId, reason) ||
      !QueryInt(db_, "SELECT count(*) FROM sqlite_master", tables, reason)) {
    return damaged();
  }
  // No tables means a new or empty file, which is set up now. When reading only, it keeps
  // application id 0 and is refused below.
  if (tables == 0 && !readOnly) {
    const std::string create = std::string(kCreateSql) + "PRAGMA application_id=" + std::to_string(kApplicationId) +
                               ";PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";";
    if (!Exec(db_, create.c_str(), reason)) return false;
    applicationId = kApplicationId;
  }
  std::int64_t version = 0;
  std::int64_t count = 0;
  // Tables under another id belong to some other program, so nothing has been written to the file
  // by this point.
  if (applicationId != kApplicationId) {
    reason = "not an analytics queue";
    unreadable = true;
    return false;
  }
  if (!QueryInt(db_, "PRAGMA user_version", version, reason)) return damaged();
  if (version != kLayoutVersion) {
    reason = "layout version " + std::to_string(version) + ", expected " + std::to_string(kLayoutVersion);
    unreadable = true;
    return false;
  }
  // The count itself is unused; the query shows that the events table exists and can be read.
  if (!QueryInt(db_, "SELECT count(*) FROM events", count, reason)) return damaged();
  // Write-ahead logging lets ReadFolder read from another process while the game appends.
  return readOnly || Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", reason);
}

bool AnalyticsQueue::StartSession(std::string& reason) {
  std::int64_t last = 0;
  // max() yields a row even for an empty table, and coalesce turns its NULL into 0. The first run
  // thus gets session 1, and a stored 7 gives 8.
  if (!QueryInt(db_, "SELECT coalesce(max(value), 0) FROM meta WHERE key = 'session'", last, reason)) return false;
  session_ = last + 1;
  Statement statement(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('session', ?)");
  if (!statement) {
    reason = ErrorText(db_);
    return false;
  }
  sqlite3_bind_int64(statement.get(), 1, session_);
  if (sqlite3_step(statement.get()) != SQLITE_DONE) {
    reason = ErrorText(db_);
    return false;
  }
  return true;
}

bool AnalyticsQueue::MoveAside(std::filesystem::path& movedTo, std::string& reason) const {
  namespace fs = std::filesystem;
  std::error_code error;
  std::string target;
  // Takes the first free number, so earlier copies are kept: with ".corrupt-1" present the file
  // becomes ".corrupt-2".
  for (int n = 1;; ++n) {
    target = filePath_.string() + ".corrupt-" + std::to_string(n);
    if (!fs::exists(target, error)) break;
  }
  // The side files move along with the database; a leftover "-wal" must not sit beside the fresh
  // file.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = filePath_.string() + suffix;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, target + suffix, error);
    if (error) {
      reason = error.message();
      return false;
    }
  }
  movedTo = target;
  return true;
}

// Fills in the session and, once stored, the id of the caller's event.
bool AnalyticsQueue::Append(AnalyticsEvent& event) {
  std::lock_guard<std::mutex> lock(mutex_);
  event.session = session_;
  // Text parameters may carry bytes that are not UTF-8 (a typed name): they
  // are stored as U+FFFD rather than throwing out of the game.
  const std::string params =
      AnalyticsEvent::ParametersToJson(event.parameters).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Statement insert(db_, "INSERT INTO events(session, at, name, params, screen) VALUES(?, ?, ?, ?, ?)");
  if (!insert) {
    LogError("Analytics: could not queue \"", event.name, "\": ", ErrorText(db_));
    return false;
  }
  sqlite3_bind_int64(insert.get(), 1, event.session);
  sqlite3_bind_double(insert.get(), 2, event.at);
  sqlite3_bind_text(insert.get(), 3, event.name.data(), static_cast<int>(event.name.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(insert.get(), 4, params.data(), static_cast<int>(params.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(insert.get(), 5, event.screen.data(), static_cast<int>(event.screen.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(insert.get()) != SQLITE_DONE) {
    LogError("Analytics: could not queue \"", event.name, "\": ", ErrorText(db_));
    return false;
  }
  event.id = sqlite3_last_insert_rowid(db_);
  Statement trim(db_, "DELETE FROM events WHERE id <= ?");
  // With a limit of 3, event 5 deletes ids up to 2 and leaves 3, 4 and 5. A failed trim is not an
  // error: the event is stored, and the next Append covers the same ids.
  if (trim && event.id > kMaxEvents) {
    sqlite3_bind_int64(trim.get(), 1, event.id - kMaxEvents);
    sqlite3_step(trim.get());
  }
  return true;
}

// The caller must hold the mutex or own the queue alone. Rows read before an error stay in
// `events`.
bool AnalyticsQueue::ReadAll(std::vector<AnalyticsEvent>& events, std::string& reason) const {
  Statement select(db_, "SELECT id, session, at, name, params, screen FROM events ORDER BY id");
  if (!select) {
    reason = ErrorText(db_);
    return false;
  }
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    AnalyticsEvent event;
    event.id = sqlite3_column_int64(select.get(), 0);
    event.session = sqlite3_column_int64(select.get(), 1);
    event.at = sqlite3_column_double(select.get(), 2);
    event.name = ColumnText(select.get(), 3);
    // Parsing without exceptions turns damaged text into a non-object, so the event is kept with
    // no parameters.
    event.parameters =
        AnalyticsEvent::ParametersFromJson(nlohmann::json::parse(ColumnText(select.get(), 4), nullptr, false));
    event.screen = ColumnText(select.get(), 5);
    events.push_back(std::move(event));
  }
  // The loop also ends on errors; only SQLITE_DONE means that the last row was reached.
  if (step != SQLITE_DONE) {
    reason = ErrorText(db_);
    return false;
  }
  return true;
}

std::vector<AnalyticsEvent> AnalyticsQueue::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<AnalyticsEvent> events;
  std::string reason;
  if (!ReadAll(events, reason)) LogError("Analytics: could not read the queue: ", reason);
  return events;
}

bool AnalyticsQueue::ReadFolder(const std::filesystem::path& folder, std::vector<AnalyticsEvent>& events,
                                std::string& error) {
  events.clear();
  const std::filesystem::path file = folder / kFileName;
  std::error_code ignored;
  // No file means nothing was queued, which is a success with an empty list.
  if (!std::filesystem::exists(file, ignored)) return true;
  AnalyticsQueue queue(ReadOnly{}, file);
  std::string reason;
  bool unreadable = false;
  if (!queue.Open(file.string(), true, reason) || !queue.Prepare(true, reason, unreadable) ||
      !queue.ReadAll(events, reason)) {
    error = file.string() + ": " + reason;
    return false;
  }
  return true;
}

// Writes only after the whole read succeeded, so a failure prints nothing; an empty queue prints
// []. Names and screens are stored as raw bytes, so invalid UTF-8 is replaced here instead of
// throwing.
bool PrintAnalyticsEvents(const std::filesystem::path& folder, std::ostream& out, std::string& error) {
  std::vector<AnalyticsEvent> events;
  if (!AnalyticsQueue::ReadFolder(folder, events, error)) return false;
  nlohmann::json list = nlohmann::json::array();
  for (const AnalyticsEvent& event : events) list.push_back(event.ToJson());
  out << list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return true;
}

}  // namespace prowl
