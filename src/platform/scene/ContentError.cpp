/*
 * Joins file, pointer and reason with colons, leaving out empty file or pointer.
 */
#include "platform/scene/ContentError.h"

namespace prowl {

std::string ContentError::Message() const {
  std::string message;
  if (!file.empty()) message = file + ": ";
  if (!pointer.empty()) message += pointer + ": ";
  return message + reason;
}

}  // namespace prowl
