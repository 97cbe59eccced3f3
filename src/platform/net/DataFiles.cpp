/*
 * Stores, reads and removes whole files inside one fixed folder. Each operation first turns the
 * caller's name into a path through PathOf and gives up if nothing is left of it. Write replaces a
 * file by way of a temporary one: data is synced first, then renamed into place, then the folder
 * is synced.
 */
#include "platform/net/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/FileName.h"

namespace prowl {

namespace {
// write may accept only part of the data, so this loops over the rest. An interrupted call is
// repeated; a result of zero counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: by now the new content is in place, so Write still reports success.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::optional<std::filesystem::path> DataFiles::PathOf(std::string_view name) const {
  const std::string reduced = SanitizeFileName(name);
  if (reduced.empty()) {
    LogError("Data files: refused the file name \"", name, "\" (nothing usable is left of it)");
    return std::nullopt;
  }
  return folder_ / reduced;
}

bool DataFiles::Write(std::string_view name, const void* data, size_t size) const {
  const auto path = PathOf(name);
  if (!path) return false;
  std::error_code error;
  // The error is not checked here, because a missing folder makes mkostemp fail below, and that is
  // logged.
  std::filesystem::create_directories(folder_, error);
  // Sanitised names never start with a dot, so the temporary cannot be one.
  std::string tempName = ".";
  // "a.png" becomes ".a.png.XXXXXX"; mkostemp replaces the six X in the string itself, so temp
  // then holds the real name.
  tempName += path->filename().string();
  tempName += ".XXXXXX";
  std::string temp = (folder_ / tempName).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    LogError("Data files: cannot create a file in ", folder_, ": ", std::strerror(errno));
    return false;
  }
  errno = 0;
  bool ok = WriteAll(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
  // Saved before close can overwrite it. It is 0 when writing and syncing worked, and the log then
  // uses the errno of close or rename.
  const int savedErrno = errno;
  // close stands first so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), path->c_str()) == 0;
  if (!ok) {
    LogError("Data files: cannot write ", *path, ": ", std::strerror(savedErrno ? savedErrno : errno));
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder_);
  return true;
}

std::optional<std::vector<unsigned char>> DataFiles::Read(std::string_view name, size_t maxBytes) const {
  const auto path = PathOf(name);
  if (!path) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(*path, error);
  if (error) return std::nullopt;
  // Checked before the buffer is allocated; a file of exactly maxBytes is still read.
  if (size > maxBytes) {
    LogError("Data files: ", *path, " is larger than ", maxBytes, " bytes; not read");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank since its size was taken is refused, not returned in part. An empty file
  // gives an empty vector, not nullopt.
  if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    LogError("Data files: cannot read ", *path);
    return std::nullopt;
  }
  return bytes;
}

bool DataFiles::Exists(std::string_view name) const {
  const auto path = PathOf(name);
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

bool DataFiles::Remove(std::string_view name) const {
  const auto path = PathOf(name);
  if (!path) return false;
  std::error_code error;
  std::filesystem::remove(*path, error);
  // remove reports no error for an absent file, so that counts as success.
  return !error;
}

}  // namespace prowl
