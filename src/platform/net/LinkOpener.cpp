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
}  // namespace

bool LinkOpener::IsOpenableLink(std::string_view url) {
  return IsWebAddress(url) || IsStoreLink(url);
}

bool LinkOpener::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    // Control characters are shown escaped so the log line stays one line.
    std::string shown;
    for (char c : url) {
      if (HasControlCharacters(std::string_view(&c, 1))) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
        shown += escaped;
      } else {
        shown += c;
      }
    }
    LogError("Links: refused to open \"", shown, "\" (only http, https and store links open)");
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
