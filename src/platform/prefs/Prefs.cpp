#include "platform/prefs/Prefs.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/AppDataFolder.h"

namespace prowl {

// Durability: WAL with synchronous=NORMAL. A commit appends its frames to the
// WAL file with write() before the call returns, so once a write has returned
// it is in the operating system's hands and survives the game crashing or
// being killed; only a power loss or an OS crash can lose the last commits
// (fsync happens at checkpoints). synchronous=FULL would fsync every commit,
// which costs milliseconds on a phone and breaks the 50 us budget of a write.
//
// Locking: the store is held with an exclusive lock while open, so a second
// copy of the game cannot silently overwrite values the first has cached; it
// gets a store in memory instead, with an error line. Exclusive WAL also keeps
// the WAL index in memory (no -shm file).

namespace {

// Row types of the table; part of the file format.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
// Marks the file as ours ("Prwl") and gives its layout version.
constexpr int kApplicationId = 0x5072776C;
constexpr int kLayoutVersion = 1;
// How long to wait for a lock held by someone else before giving up (ms).
constexpr int kBusyTimeoutMs = 250;

std::string CreateSql() {
  return "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA application_id=" +
         std::to_string(kApplicationId) +
         ";"
         "PRAGMA user_version=" +
         std::to_string(kLayoutVersion) + ";";
}

bool IsUnreadable(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// The float as a JSON number that prints as the shortest text reading back to it.
double ShortestDouble(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// Floats compare by their bits, so 0 and -0 are different values.
bool SameValue(const std::variant<std::int32_t, float, std::string>& a,
               const std::variant<std::int32_t, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

struct Prefs::Statements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  Statements() = default;
  Statements(const Statements&) = delete;
  Statements& operator=(const Statements&) = delete;
  ~Statements() {
    for (sqlite3_stmt* statement : {upsert, remove, clear, begin, commit, rollback}) {
      sqlite3_finalize(statement);
    }
  }

  int Prepare(sqlite3* db) {
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&upsert,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&clear, "DELETE FROM prefs"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : all) {
      const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
      if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
  }
};

Prefs::Prefs() { OpenInMemoryDatabase(); }

Prefs::Prefs(const std::filesystem::path& folder) {
  if (!AppDataFolder::Ensure(folder)) {
    LogError("Prefs: keeping preferences in memory only; nothing will be saved this run");
    KeepInMemory("the data folder " + folder.string() + " cannot be made");
    return;
  }
  filePath_ = folder / kFileName;
  std::string reason;
  OpenResult result = TryOpen(filePath_.string(), reason);
  if (result == OpenResult::Unreadable) {
    // Moved while still open: closing an unreadable file makes SQLite delete
    // the WAL beside it, which may hold the latest values.
    std::filesystem::path movedTo;
    std::string moveError;
    const bool moved = MoveAside(movedTo, moveError);
    CloseDatabase();
    if (moved) {
      LogError("Prefs: store ", filePath_, " could not be read (", reason, "); moved it to ", movedTo,
               " and started a fresh store");
      result = TryOpen(filePath_.string(), reason);
    } else {
      reason += "; it could not be moved aside (" + moveError + ") and was left in place";
      result = OpenResult::Failed;
    }
  }
  if (result != OpenResult::Ok) {
    CloseDatabase();
    if (TryReadOnly()) return;
    LogError("Prefs: cannot use store ", filePath_, ": ", reason,
             "; keeping preferences in memory only, nothing will be saved this run");
    filePath_.clear();
    KeepInMemory("the store is in use by another copy of the game or cannot be opened (" + reason + ")");
    return;
  }
  Log("Prefs: ", cache_.size(), " keys in ", filePath_);
}

// A store that can be read but not written (a read-only folder or file): its
// values are read once and the game plays on with them in memory. Opened
// without the exclusive lock, which would need the WAL files written; a store
// closed cleanly has none beside it, and one that cannot make them is read as
// immutable (the main file alone). A store another copy holds stays unread:
// its latest values are in that copy's WAL.
bool Prefs::TryReadOnly() {
  std::error_code ignored;
  if (!std::filesystem::exists(filePath_, ignored)) return false;
  for (const bool immutable : {false, true}) {
    const ReadOnlyResult result = ReadOnlyLoad(immutable);
    if (result == ReadOnlyResult::Loaded) {
      Cache held = std::move(cache_);
      CloseDatabase();
      Log("Prefs: store ", filePath_, " can only be read; playing with its ", held.size(),
          " keys, changes are not saved this run");
      KeepInMemory("the store " + filePath_.string() + " can only be read");
      filePath_.clear();  // the store in use is in memory; the file is never written
      cache_ = std::move(held);
      return true;
    }
    CloseDatabase();
    if (result == ReadOnlyResult::Busy) return false;
  }
  return false;
}

Prefs::ReadOnlyResult Prefs::ReadOnlyLoad(bool immutable) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(filePath_).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789abcdef";
      uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
    } else {
      uri += c;
    }
  }
  uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    return ReadOnlyResult::Failed;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  std::string reason;
  bool empty = false;
  if (CheckLayout(empty, reason) == OpenResult::Ok && !empty && LoadAll(reason) == OpenResult::Ok) {
    return ReadOnlyResult::Loaded;
  }
  return (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY ? ReadOnlyResult::Busy : ReadOnlyResult::Failed;
}

void Prefs::KeepInMemory(std::string reason) {
  OpenInMemoryDatabase();
  cannotSave_ = std::move(reason);
}

// One line per change that only this run sees.
void Prefs::NoteUnsaved(std::string_view what) {
  if (CannotSave()) Log("Prefs: ", what, " is not saved: ", cannotSave_);
}

Prefs::~Prefs() {
  if (batchDepth_ > 0) {
    LogError("Prefs: closed with a batch open; rolling it back");
    batchDepth_ = 1;
    EndBatch(false);
  }
  CloseDatabase();
}

Prefs::OpenResult Prefs::TryOpen(const std::string& target, std::string& reason) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int code = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return OpenResult::Failed;
  }
  return Configure(target != ":memory:", reason);
}

bool Prefs::Exec(const char* sql, std::string& reason) {
  char* message = nullptr;
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    reason = message != nullptr ? message : sqlite3_errstr(code);
  }
  sqlite3_free(message);
  return code == SQLITE_OK;
}

// The WAL journal is what makes a commit cheap; without it (a file system that
// refuses it) the store still works, with a slower rollback journal.
int Prefs::EnableWal() {
  sqlite3_stmt* query = nullptr;
  int code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &query, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(query);
  if (code == SQLITE_ROW) {
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    if (mode == nullptr || std::string_view(mode) != "wal") {
      Log("Prefs: the store cannot use a WAL journal; writes will be slower");
    }
    code = SQLITE_OK;
  }
  sqlite3_finalize(query);
  return code;
}

Prefs::OpenResult Prefs::Failure(std::string& reason) const {
  const int code = sqlite3_extended_errcode(db_);
  if (reason.empty()) reason = sqlite3_errmsg(db_);
  return IsUnreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
}

// The file's layout is checked before anything is written to it, so a file
// that is not ours is moved aside exactly as it was found.
Prefs::OpenResult Prefs::Configure(bool onDisk, std::string& reason) {
  reason.clear();
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (onDisk && !Exec("PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=NORMAL", reason)) return Failure(reason);
  bool empty = false;
  if (const OpenResult marks = CheckLayout(empty, reason); marks != OpenResult::Ok) return marks;
  if (onDisk && EnableWal() != SQLITE_OK) return Failure(reason);
  if (!Exec("BEGIN IMMEDIATE", reason)) return Failure(reason);
  if (empty && !Exec(CreateSql().c_str(), reason)) return Failure(reason);
  if (const OpenResult loaded = LoadAll(reason); loaded != OpenResult::Ok) return loaded;
  if (!Exec("COMMIT", reason)) return Failure(reason);
  statements_ = std::make_unique<Statements>();
  if (statements_->Prepare(db_) != SQLITE_OK) return Failure(reason);
  return OpenResult::Ok;
}

// An empty file becomes a store; a file with anything else in it must carry
// this store's application id and layout version.
Prefs::OpenResult Prefs::CheckLayout(bool& empty, std::string& reason) {
  sqlite3_stmt* query = nullptr;
  const char* sql =
      "SELECT (SELECT count(*) FROM sqlite_schema), application_id, user_version "
      "FROM pragma_application_id, pragma_user_version";
  if (sqlite3_prepare_v2(db_, sql, -1, &query, nullptr) != SQLITE_OK || sqlite3_step(query) != SQLITE_ROW) {
    sqlite3_finalize(query);
    return Failure(reason);
  }
  const int objects = sqlite3_column_int(query, 0);
  const int applicationId = sqlite3_column_int(query, 1);
  const int version = sqlite3_column_int(query, 2);
  sqlite3_finalize(query);
  empty = objects == 0;
  if (empty || (applicationId == kApplicationId && version == kLayoutVersion)) return OpenResult::Ok;
  reason = "not a preferences store of this game (application id " + std::to_string(applicationId) + ", layout " +
           std::to_string(version) + ")";
  return OpenResult::Unreadable;
}

// Loads every row into the cache. A row this store could not have written
// makes the file unreadable: it is moved aside rather than guessed at. So do
// keys out of order: SQLite finds a key by its order, so a write to a key whose
// row sits out of place would add a second row, and the next run could read
// the stale one instead of what was written.
Prefs::OpenResult Prefs::LoadAll(std::string& reason) {
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &query, nullptr) != SQLITE_OK) {
    // A missing table or column is a layout this store does not know.
    const bool missing = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_ERROR;
    const OpenResult result = Failure(reason);
    return missing ? OpenResult::Unreadable : result;
  }
  const auto badRow = [&](std::string why) {
    reason = std::move(why);
    sqlite3_finalize(query);
    return OpenResult::Unreadable;
  };
  Cache loaded;
  std::string previousKey;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(query)) == SQLITE_ROW) {
    if (sqlite3_column_type(query, 0) != SQLITE_TEXT) return badRow("a row has a key that is not text");
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(query, 0)));
    if (!loaded.empty() && key <= previousKey) return badRow("its keys are out of order (the file is damaged)");
    previousKey = key;
    const int type = sqlite3_column_int(query, 1);
    const int storage = sqlite3_column_type(query, 2);
    const sqlite3_int64 number = sqlite3_column_int64(query, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
      loaded.emplace(std::move(key), static_cast<std::int32_t>(number));
    } else if (type == kTypeFloat && storage == SQLITE_FLOAT) {
      loaded.emplace(std::move(key), static_cast<float>(sqlite3_column_double(query, 2)));
    } else if (type == kTypeString && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 2));
      loaded.emplace(std::move(key), std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(query, 2))));
    } else {
      return badRow("the value of key " + Quoted(key) + " does not match its type");
    }
  }
  sqlite3_finalize(query);
  if (code != SQLITE_DONE) return Failure(reason);
  cache_ = std::move(loaded);
  return OpenResult::Ok;
}

void Prefs::OpenInMemoryDatabase() {
  std::string reason;
  if (TryOpen(":memory:", reason) != OpenResult::Ok) {
    LogError("Prefs: cannot make a store in memory: ", reason);
    CloseDatabase();
  }
}

void Prefs::CloseDatabase() {
  statements_.reset();
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  cache_.clear();
}

// Renames the store and its WAL/shared-memory files to
// prefs.sqlite.corrupt-<UTC time>[-n] (plus -wal, -shm), so SQLite still finds
// the moved WAL next to the moved file. All or none: a failed rename puts the
// files already moved back.
bool Prefs::MoveAside(std::filesystem::path& movedTo, std::string& reason) {
  namespace fs = std::filesystem;
  const std::string base = filePath_.string() + ".corrupt-" + Timestamp();
  const auto taken = [](const std::string& name) {
    std::error_code ignored;
    return fs::exists(name, ignored) || fs::exists(name + "-wal", ignored) || fs::exists(name + "-shm", ignored);
  };
  std::string target = base;
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

  std::vector<std::pair<fs::path, fs::path>> done;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path from = filePath_.string() + suffix;
    const fs::path to = target + suffix;
    std::error_code error;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, to, error);
    if (error) {
      reason = "renaming " + from.string() + ": " + error.message();
      for (const auto& [original, moved] : done) fs::rename(moved, original, error);
      return false;
    }
    done.emplace_back(from, to);
  }
  movedTo = target;
  return true;
}

const Prefs::Value* Prefs::Find(std::string_view key) const {
  const auto found = cache_.find(key);
  return found != cache_.end() ? &found->second : nullptr;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const Value* value = Find(key);
  const auto* number = value != nullptr ? std::get_if<std::int32_t>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  const auto* number = value != nullptr ? std::get_if<float>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool Prefs::SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }

bool Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogError("Prefs: refused to store ", value, " under ", Quoted(key), ": a stored float must be finite");
    return Stored(false);
  }
  return Write(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  if (value.size() > static_cast<std::size_t>(kMaxBytes)) {
    LogError("Prefs: refused a text of ", value.size(), " bytes under ", Quoted(key), " (at most ", kMaxBytes, ")");
    return Stored(false);
  }
  return Write(key, std::string(value));
}

bool Prefs::Write(std::string_view key, Value value) {
  if (key.size() > static_cast<std::size_t>(kMaxBytes)) {
    LogError("Prefs: refused a key of ", key.size(), " bytes (at most ", kMaxBytes, ")");
    return Stored(false);
  }
  if (batchDepth_ > 0 && batchFailed_) return false;
  if (const Value* same = Find(key); same != nullptr && SameValue(*same, value)) return true;
  if (batchDepth_ == 0) ReviveIfRemoved();
  if (db_ == nullptr) return Stored(false);
  const Value* old = Find(key);
  const bool stored = Upsert(key, value) || (batchDepth_ == 0 && RecoverFromDamage() && Upsert(key, value));
  if (!stored) return Stored(false);

  if (batchDepth_ > 0) Remember(key, old != nullptr ? std::optional<Value>(*old) : std::nullopt);
  cache_.insert_or_assign(std::string(key), std::move(value));
  NoteUnsaved("the change of " + Quoted(key));
  return true;
}

bool Prefs::Upsert(std::string_view key, const Value& value) {
  sqlite3_stmt* upsert = statements_->upsert;
  sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(upsert, 2, kTypeInt);
    sqlite3_bind_int(upsert, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert, 2, kTypeFloat);
    sqlite3_bind_double(upsert, 3, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(upsert, 2, kTypeString);
    sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return Run(upsert, "write", key);
}

// Makes a fresh store file in place with every value the game holds. When
// that fails (a full disk, say) the half-made file is removed, so the next
// write tries again and nothing is lost once the disk can take it.
bool Prefs::Remake(std::string& reason) {
  Cache held = std::move(cache_);
  CloseDatabase();
  reason = "its folder cannot be made";
  bool ok = AppDataFolder::Ensure(filePath_.parent_path()) && TryOpen(filePath_.string(), reason) == OpenResult::Ok;
  ok = ok && Exec("BEGIN IMMEDIATE", reason);
  for (const auto& [key, value] : held) ok = ok && Upsert(key, value);
  ok = ok && Exec("COMMIT", reason);
  if (!ok) {
    CloseDatabase();
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(filePath_.string() + suffix, ignored);
  }
  cache_ = std::move(held);
  return ok;
}

// A store whose file went away while the game ran (the data folder deleted by
// hand or by a cleaning tool) would take every later write into a file no one
// can open again: it is made again. Checked before a write that changes
// something, never inside a batch.
void Prefs::ReviveIfRemoved() {
  std::error_code error;
  if (InMemory() || std::filesystem::exists(filePath_, error) || error) return;
  if (!removalLogged_) {
    LogError("Prefs: store ", filePath_, " was removed while the game ran; making it again with the ", cache_.size(),
             " values the game holds");
    removalLogged_ = true;
  }
  std::string reason;
  if (!Remake(reason)) {
    LogError("Prefs: cannot make store ", filePath_, " again (", reason, "); the game goes on with what it holds");
  }
}

// A store that read well at opening may still be damaged where a write lands
// (SQLite then refuses every write to it, this run and the next). After such
// a failed write outside a batch, the damaged file is moved aside and a fresh
// store is made with every value the game holds; true when the write can be
// tried again.
bool Prefs::RecoverFromDamage() {
  if (InMemory() || db_ == nullptr || !IsUnreadable(sqlite3_extended_errcode(db_))) return false;
  std::filesystem::path movedTo;
  std::string reason;
  if (!MoveAside(movedTo, reason)) {
    LogError("Prefs: store ", filePath_, " is damaged and cannot be moved aside (", reason, ")");
    return false;
  }
  LogError("Prefs: store ", filePath_, " is damaged; moved it to ", movedTo, " and making a fresh one with the ",
           cache_.size(), " values the game holds");
  if (!Remake(reason)) {
    LogError("Prefs: cannot make store ", filePath_, " again (", reason, "); the game goes on with what it holds");
    return false;
  }
  return true;
}

bool Prefs::DeleteKey(std::string_view key) {
  if (batchDepth_ > 0 && batchFailed_) return false;
  if (!HasKey(key)) return true;
  if (batchDepth_ == 0) ReviveIfRemoved();
  const auto found = cache_.find(key);
  if (db_ == nullptr) return Stored(false);
  sqlite3_bind_text(statements_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (!Run(statements_->remove, "delete", key)) return Stored(false);
  if (batchDepth_ > 0) Remember(key, std::move(found->second));
  cache_.erase(found);
  NoteUnsaved("the removal of " + Quoted(key));
  return true;
}

bool Prefs::DeleteAll() {
  if (batchDepth_ > 0 && batchFailed_) return false;
  if (cache_.empty()) return true;
  if (batchDepth_ == 0) ReviveIfRemoved();
  if (db_ == nullptr) return Stored(false);
  if (!Run(statements_->clear, "erase of every key", std::nullopt)) return Stored(false);
  if (batchDepth_ > 0) {
    for (auto& [key, value] : cache_) Remember(key, std::move(value));
  }
  cache_.clear();
  NoteUnsaved("the erase of every key");
  return true;
}

bool Prefs::Run(sqlite3_stmt* statement, const char* what, std::optional<std::string_view> key) {
  ++statementsRun_;
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) {
    LogError("Prefs: ", what, key ? " of " + Quoted(*key) : std::string(), " in ",
             InMemory() ? std::string("memory") : filePath_.string(), " failed: ", sqlite3_errmsg(db_));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

bool Prefs::Stored(bool ok) {
  if (!ok && batchDepth_ > 0) batchFailed_ = true;
  return ok;
}

void Prefs::Remember(std::string_view key, std::optional<Value> previous) {
  undo_.emplace_back(std::string(key), std::move(previous));
}

void Prefs::BeginBatch() {
  if (batchDepth_ > 0) {
    ++batchDepth_;
    return;
  }
  ReviveIfRemoved();
  batchDepth_ = 1;
  batchFailed_ = db_ == nullptr || !Run(statements_->begin, "batch start", std::nullopt);
}

bool Prefs::EndBatch(bool commit) {
  if (!commit) batchFailed_ = true;
  if (--batchDepth_ > 0) return !batchFailed_;

  const bool open = db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
  bool committed = !batchFailed_ && open && Run(statements_->commit, "batch commit", std::nullopt);
  if (!committed) {
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) Run(statements_->rollback, "batch rollback", std::nullopt);
    for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
      if (undo->second) {
        cache_.insert_or_assign(std::move(undo->first), std::move(*undo->second));
      } else {
        cache_.erase(undo->first);
      }
    }
    Log("Prefs: batch rolled back; none of its ", undo_.size(), " changes were kept");
    committed = false;
  }
  undo_.clear();
  batchFailed_ = false;
  return committed;
}

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }

Prefs::Batch::~Batch() {
  if (!done_) prefs_.EndBatch(false);
}

bool Prefs::Batch::Commit() {
  if (done_) return false;
  done_ = true;
  return prefs_.EndBatch(true);
}

nlohmann::json Prefs::Dump() const {
  nlohmann::json dump = nlohmann::json::object();
  for (const auto& [key, value] : cache_) {
    nlohmann::json entry;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      entry = {{"type", "int"}, {"value", *number}};
    } else if (const auto* real = std::get_if<float>(&value)) {
      entry = {{"type", "float"}, {"value", ShortestDouble(*real)}};
    } else {
      entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    dump[key] = std::move(entry);
  }
  return dump;
}

Prefs& Prefs::Of(World& world) {
  if (Prefs* provided = world.FindService<Prefs>()) return *provided;
  Log("Prefs: no store opened; keeping preferences in memory");
  return world.Provide(std::make_unique<Prefs>());
}

}  // namespace prowl
