#pragma once
// The preferences store: integer, float and text values by key that outlive
// the run of the game. Everything is cached in memory, so reads do no I/O; a
// write that changes a value is committed to disk before it returns, and one
// that does not change it does nothing at all. See docs/prefs.md.
//
// Main thread only (SDK callbacks are handed to the main thread first).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace prowl {

class World;

class Prefs {
 public:
  // The file name of the store inside its folder.
  static constexpr const char* kFileName = "prefs.sqlite";
  // Longest key or text value accepted (bytes); longer writes are refused.
  static constexpr int kMaxBytes = 1 << 20;

  // A store kept in memory only: nothing survives the object.
  Prefs();
  // The store in `folder`/prefs.sqlite; the folder is made when missing. A file
  // that cannot be read is moved aside and a fresh store is used; if no store
  // can be made there at all, the store is kept in memory (each with an
  // error line in the log).
  explicit Prefs(const std::filesystem::path& folder);
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A key holds one type at a time. Reading an absent key, or a key that holds
  // another type (an integer read as float, say), gives the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  // Writing a key replaces its value and its type. True once the value is
  // stored: committed on disk, or part of the open batch. False, with an error
  // line, when it could not be stored (the key then keeps its old value);
  // a NaN float or a key or text longer than kMaxBytes is refused so.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Deleting an absent key, or erasing an empty store, does nothing.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Commits a group of writes as one transaction: all of them, or none.
  //   Prefs::Batch batch(prefs); ...writes...; batch.Commit();
  // Reads see the batch's writes at once. A batch that ends without Commit,
  // or any of whose writes failed, is rolled back, cached values included.
  // A batch opened while another is open joins it: only the outer one
  // commits, and an inner one left uncommitted abandons the whole batch.
  class Batch {
   public:
    explicit Batch(Prefs& prefs);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // True when every write of the batch is on disk (or, for an inner batch,
    // still part of the outer one).
    bool Commit();

   private:
    Prefs& prefs_;
    bool done_ = false;
  };

  // Every key as {"key": {"type": "int" | "float" | "string", "value": v}}.
  nlohmann::json Dump() const;

  // The store file; empty when the store is in memory.
  const std::filesystem::path& FilePath() const { return filePath_; }
  bool InMemory() const { return filePath_.empty(); }
  // Why changes last only for this run although a folder was given (a store
  // that can only be read, one held by another copy of the game, a folder that
  // cannot be made); empty when they are saved, or the store is in memory on
  // purpose. Such a store plays with what it could read, keeps changes in
  // memory and writes one log line per change that is not saved.
  const std::string& CannotSaveReason() const { return cannotSave_; }
  bool CannotSave() const { return !cannotSave_.empty(); }
  // SQL statements run by writes and batches since opening (those of the
  // opening itself not counted); tests check with it that a write which
  // changes nothing does no I/O.
  std::uint64_t StatementsRun() const { return statementsRun_; }

  // The store of a world: the one the executable provided
  // (world.Provide(store), once, from the app data folder); a world given none
  // keeps a store in memory of its own, made on first use with a log line.
  static Prefs& Of(World& world);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  enum class OpenResult { Ok, Unreadable, Failed };
  struct Statements;

  OpenResult TryOpen(const std::string& target, std::string& reason);
  enum class ReadOnlyResult { Loaded, Busy, Failed };
  bool TryReadOnly();
  ReadOnlyResult ReadOnlyLoad(bool immutable);
  void KeepInMemory(std::string reason);
  void NoteUnsaved(std::string_view what);
  OpenResult Configure(bool onDisk, std::string& reason);
  int EnableWal();
  OpenResult CheckLayout(bool& empty, std::string& reason);
  OpenResult LoadAll(std::string& reason);
  OpenResult Failure(std::string& reason) const;
  void OpenInMemoryDatabase();
  void CloseDatabase();
  bool MoveAside(std::filesystem::path& movedTo, std::string& reason);

  const Value* Find(std::string_view key) const;
  bool Write(std::string_view key, Value value);
  bool Upsert(std::string_view key, const Value& value);
  bool Remake(std::string& reason);
  void ReviveIfRemoved();
  bool RecoverFromDamage();
  bool Run(sqlite3_stmt* statement, const char* what, std::optional<std::string_view> key);
  bool Exec(const char* sql, std::string& reason);
  bool Stored(bool ok);
  void Remember(std::string_view key, std::optional<Value> previous);

  void BeginBatch();
  bool EndBatch(bool commit);

  std::filesystem::path filePath_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  Cache cache_;
  std::uint64_t statementsRun_ = 0;
  std::string cannotSave_;

  // Open batch: nesting depth, whether some write in it failed or an inner
  // batch was abandoned, and each key's value before the batch first touched
  // it (absent = the key did not exist), to restore on rollback.
  int batchDepth_ = 0;
  bool batchFailed_ = false;
  std::vector<std::pair<std::string, std::optional<Value>>> undo_;
  // The store file was found removed while open (said once in the log).
  bool removalLogged_ = false;
};

}  // namespace prowl
