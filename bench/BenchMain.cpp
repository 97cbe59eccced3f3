// The main of every benchmark program: runs the benchmarks like Google
// Benchmark's own main, and exits 1 when any of them could not set up or run
// (state.SkipWithError), so a broken benchmark never reads as a figure.

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class FailureCountingReporter : public benchmark::ConsoleReporter {
 public:
  int failures = 0;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) ++failures;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FailureCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.failures > 0) {
    std::fprintf(stderr, "%d benchmark(s) failed to set up or run\n", reporter.failures);
    return 1;
  }
  return 0;
}
