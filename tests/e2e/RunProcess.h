#pragma once
// Runs a program with arguments (no shell) and collects its output and status.

#include <string>
#include <vector>

namespace prowl::e2e {

struct ProcessResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace prowl::e2e
