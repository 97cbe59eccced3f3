// Preference writes and reads on a store file in a temporary folder (put
// TMPDIR on the disk you want measured). Budgets: a changed write <= 50 us,
// an unchanged write <= 1 us.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace prowl {
namespace {

// A store with a realistic number of keys, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    LogSettings::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "prowl-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : "prowl-bench";
    prefs_ = std::make_unique<Prefs>(folder_);
    Prefs::Batch batch(*prefs_);
    for (int i = 0; i < 300; ++i) prefs_->SetInt("Item" + std::to_string(i) + "0", i);
    batch.Commit();
  }
  ~BenchStore() {
    prefs_.reset();
    std::filesystem::remove_all(folder_);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  Prefs& prefs() { return *prefs_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Prefs> prefs_;
};

void BM_ChangedIntWrite(benchmark::State& state) {
  BenchStore store;
  std::int32_t score = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().SetInt("Score", ++score));
}
BENCHMARK(BM_ChangedIntWrite);

void BM_ChangedStringWrite(benchmark::State& state) {
  BenchStore store;
  const std::string links[2] = {"https://example.org/store/game-one", "https://example.org/store/game-two"};
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().SetString("storeLink3", links[++n % 2]));
}
BENCHMARK(BM_ChangedStringWrite);

void BM_UnchangedWrite(benchmark::State& state) {
  BenchStore store;
  store.prefs().SetInt("Score", 200);
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().SetInt("Score", 200));
}
BENCHMARK(BM_UnchangedWrite);

void BM_Read(benchmark::State& state) {
  BenchStore store;
  store.prefs().SetFloat("PlayerPositionX", 525.8f);
  for (auto _ : state) benchmark::DoNotOptimize(store.prefs().GetFloat("PlayerPositionX"));
}
BENCHMARK(BM_Read);

// A save slot: 40 keys in one batch (per batch, not per key).
void BM_SlotBatchOf40(benchmark::State& state) {
  BenchStore store;
  std::int32_t round = 0;
  for (auto _ : state) {
    ++round;
    Prefs::Batch batch(store.prefs());
    for (int i = 0; i < 40; ++i) store.prefs().SetInt("Item" + std::to_string(i) + "0", round + i);
    benchmark::DoNotOptimize(batch.Commit());
  }
}
BENCHMARK(BM_SlotBatchOf40);

}  // namespace
}  // namespace prowl
