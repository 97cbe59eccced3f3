#pragma once
// The development log: plain diagnostic lines the player never sees.
// Lines go to stderr and, once a file is set, to the log file. Tests can
// capture lines to check that a failure was reported. Safe to call from any
// thread (lines are written whole).

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace prowl {

enum class LogLevel { Info, Error };

namespace log_detail {
void Write(LogLevel level, std::string line);

template <class... Args>
std::string Join(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}
}  // namespace log_detail

// Log("Loaded ", count, " objects"): one ordinary line.
template <class... Args>
void Log(const Args&... args) {
  log_detail::Write(LogLevel::Info, log_detail::Join(args...));
}

// LogError(...): one line at error level.
template <class... Args>
void LogError(const Args&... args) {
  log_detail::Write(LogLevel::Error, log_detail::Join(args...));
}

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSettings {
 public:
  // Also appends every line to this file (created if absent). Empty stops it.
  static bool SetFile(const std::string& path);
  // Silences stderr (the file and captures still receive lines).
  static void SetQuiet(bool quiet);
  static bool Quiet();
};

// Collects every line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // True when some captured line contains the text.
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void log_detail::Write(LogLevel, std::string);
  std::vector<LogLine> lines_;
  LogCapture* previous_ = nullptr;
};

}  // namespace prowl
