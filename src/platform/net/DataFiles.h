#pragma once
// Files in one folder of the app data folder (the promotion pictures live in
// "promo/" and "icon/"). The caller fixes the folder; a name only picks a
// file inside it: every name goes through SanitizeFileName, so the same
// derived name always maps to the same file and never to one elsewhere.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace prowl {

class DataFiles {
 public:
  // The folder is created on the first write.
  explicit DataFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& Folder() const { return folder_; }
  // Where a name lands; nothing (and a log line) when it reduces to nothing.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  // Replaces the file as a whole: a temporary file in the same folder is
  // written, flushed to disk and renamed over it, so a crash leaves the old
  // content or the new, never a part. False (with a log line) on failure.
  bool Write(std::string_view name, const void* data, size_t size) const;
  bool Write(std::string_view name, const std::vector<unsigned char>& bytes) const {
    return Write(name, bytes.data(), bytes.size());
  }
  // Nothing when absent, unreadable or longer than maxBytes.
  std::optional<std::vector<unsigned char>> Read(std::string_view name, size_t maxBytes = size_t{64} << 20) const;
  bool Exists(std::string_view name) const;
  // True when the file is gone afterwards (also when it never existed).
  bool Remove(std::string_view name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace prowl
