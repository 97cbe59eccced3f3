/*
 * Checks how the app data folder is derived from the environment and that a folder set by hand
 * takes its place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/prefs/AppDataFolder.h"

namespace prowl {

namespace {
// Sets an environment variable for one scope, then puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  // Empty when the variable was not set, which differs from being set to "".
  std::optional<std::string> old_;
};
}  // namespace

TEST(AppDataFolder, DefaultFollowsXdgThenHome) {
  EnvVar home("HOME", "/home/ann");
  {
    EnvVar xdg("XDG_DATA_HOME", "/data/ann");
    EXPECT_EQ(AppDataFolder::Default(), "/data/ann/prowl");
  }
  for (const char* ignored : {"", "relative/data"}) {
    EnvVar xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(AppDataFolder::Default(), "/home/ann/.local/share/prowl") << ignored;
  }
  EnvVar noXdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(AppDataFolder::Default(), "/home/ann/.local/share/prowl");
}

TEST(AppDataFolder, SetOverridesTheDefault) {
  AppDataFolder::Set("/tmp/prowl-run");
  EXPECT_EQ(AppDataFolder::Current(), "/tmp/prowl-run");
  // The folder is shared by the whole process, so the default is put back for later tests.
  AppDataFolder::Set(AppDataFolder::Default());
}

}  // namespace prowl
