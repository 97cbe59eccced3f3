/*
 * Sends each line to stderr, then the log file, then the active capture, holding one mutex
 * throughout so that lines from different threads do not mix. Captures nest through previous_, and
 * only the innermost receives lines. They must therefore be destroyed in reverse order of
 * creation.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace prowl {

namespace {
std::unique_ptr<std::ofstream>& LogFile() {
  static std::unique_ptr<std::ofstream> file;
  return file;
}
bool& QuietFlag() {
  static bool quiet = false;
  return quiet;
}
LogCapture*& ActiveCapture() {
  static LogCapture* capture = nullptr;
  return capture;
}
// Worker threads (downloads, SDK stand-ins) may log too.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void log_detail::Write(LogLevel level, std::string line) {
  std::lock_guard<std::mutex> lock(LogMutex());
  const char* prefix = level == LogLevel::Error ? "[error] " : "";
  if (!QuietFlag()) {
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  }
  if (auto& file = LogFile()) {
    *file << prefix << line << '\n';
    // Flushed per line, so the text has left the process's buffer even if it crashes next.
    file->flush();
  }
  if (LogCapture* capture = ActiveCapture()) {
    // The last use of the line, so its text can be moved.
    capture->lines_.push_back({level, std::move(line)});
  }
}

// The old file is closed before the new one opens. If opening fails, file logging stays off and
// the old file is not reopened.
bool LogSettings::SetFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(LogMutex());
  auto& file = LogFile();
  file.reset();
  if (path.empty()) return true;
  file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) {
    file.reset();
    return false;
  }
  return true;
}

void LogSettings::SetQuiet(bool quiet) { QuietFlag() = quiet; }
bool LogSettings::Quiet() { return QuietFlag(); }

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(LogMutex());
  previous_ = ActiveCapture();
  ActiveCapture() = this;
}
LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(LogMutex());
  ActiveCapture() = previous_;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int count = 0;
  for (const LogLine& line : lines_) {
    if (line.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace prowl
