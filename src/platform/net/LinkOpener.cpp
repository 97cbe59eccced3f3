#include "platform/net/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/Url.h"

extern char** environ;

namespace prowl {

namespace {
bool IsStoreLink(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  if (scheme != "market" && scheme != "itms-apps") return false;
  const std::string_view rest = url.substr(scheme.size() + 1);
  return rest.size() > 2 && rest.substr(0, 2) == "//" && !HasControlCharacters(rest);
}

// Addresses are ASCII (others arrive percent-encoded, hosts as punycode), so a
// host spelt with look-alike letters or a hidden direction mark never passes.
bool IsAscii(std::string_view url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// A refused link as the log shows it: control and non-ASCII bytes escaped so
// the line stays one line, and cut so a huge address cannot flood the log.
std::string Shown(std::string_view url) {
  constexpr size_t kShownBytes = 100;
  std::string shown;
  for (size_t i = 0; i < url.size() && i < kShownBytes; ++i) {
    const auto byte = static_cast<unsigned char>(url[i]);
    if (byte < 0x20 || byte >= 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += url[i];
    }
  }
  if (url.size() > kShownBytes) shown += "\u2026";
  return shown;
}
}  // namespace

bool LinkOpener::IsOpenableLink(std::string_view url) {
  return url.size() <= kMaxLinkLength && IsAscii(url) && (IsWebAddress(url) || IsStoreLink(url));
}

bool LinkOpener::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    LogError("Links: refused to open \"", Shown(url), "\" (only http, https and store links of plain ASCII, up to ",
             kMaxLinkLength, " characters, open)");
    return false;
  }
  if (mode_ == Mode::Record) {
    recorded_.emplace_back(url);
    Log("Links: recorded ", url);
    return true;
  }
  return Launch(std::string(url));
}

bool LinkOpener::Launch(const std::string& url) const {
  // argv holds the address as one element; nothing parses it on the way.
  std::string program = launcher_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error == ENOENT) {
    LogError("Links: cannot open ", url, ": the launcher ", program,
             " is not installed or not on PATH (Debian package xdg-utils)");
    return false;
  }
  if (error != 0) {
    LogError("Links: cannot open ", url, ": cannot start ", program, ": ", std::strerror(error));
    return false;
  }
  // The launcher may stay until the browser closes; reap it off the main thread.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  Log("Links: opened ", url);
  return true;
}

}  // namespace prowl
