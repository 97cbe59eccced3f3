#pragma once
// Opens web addresses and store pages in the system's handler. Links come
// from configuration and from the downloaded promotion document, so only
// http, https and the store schemes pass, and the launcher is started
// directly (no shell) with the address as one argument. Headless runs and
// tests record links instead of opening them.

#include <string>
#include <string_view>
#include <vector>

namespace prowl {

class LinkOpener {
 public:
  enum class Mode {
    Record,  // keep the link in RecordedLinks(); nothing is started
    Launch,  // start the launcher program with the link
  };

  // Longest address that opens (bytes); longer ones are refused.
  static constexpr size_t kMaxLinkLength = 8192;

  explicit LinkOpener(Mode mode = Mode::Record) : mode_(mode) {}

  // http, https, market:// and itms-apps:// addresses of printable ASCII
  // (no control characters), up to kMaxLinkLength bytes.
  static bool IsOpenableLink(std::string_view url);

  // False (with a log line) for a refused link or a launcher that could not
  // be started. Never waits for the launcher.
  bool OpenLink(std::string_view url);

  void SetMode(Mode mode) { mode_ = mode; }
  Mode GetMode() const { return mode_; }
  // The program started in Launch mode, found on PATH ("xdg-open").
  void SetLauncher(std::string program) { launcher_ = std::move(program); }
  // Every link accepted in Record mode, in order.
  const std::vector<std::string>& RecordedLinks() const { return recorded_; }

 private:
  bool Launch(const std::string& url) const;

  Mode mode_;
  std::string launcher_ = "xdg-open";
  std::vector<std::string> recorded_;
};

}  // namespace prowl
