#pragma once
// Runs a program with arguments (no shell) and collects its output and status.

#include <filesystem>
#include <string>
#include <vector>

namespace prowl::e2e {

struct ProcessResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

// Writes to `out` the lines of the timeline `file` timed before `seconds`
// (comments and blank lines kept) and returns `out`: one script can drive runs
// of several lengths, while the runner refuses lines after a run's end.
std::filesystem::path TimelineBefore(const std::string& file, double seconds, const std::filesystem::path& out);

}  // namespace prowl::e2e
