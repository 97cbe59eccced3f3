#pragma once
// A parsed XML document from outside input (the remote promotion document).
// Parsing reads exactly the bytes given, and a document past any cap, with a
// DOCTYPE, or not well formed is refused as a whole: nothing of it is used.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/XmlElement.h"

namespace prowl {

struct XmlLimits {
  int maxDepth = 100;            // nesting levels; the root element is level 1
  size_t maxElements = 10000;    // elements in the whole document
  size_t maxAttributes = 50000;  // attributes in the whole document
};

class XmlDocument {
 public:
  static XmlDocument Parse(const void* data, size_t size, const XmlLimits& limits = {});

  bool Ok() const { return error_.empty(); }
  // Why the document was refused; empty when it parsed.
  const std::string& Error() const { return error_; }
  // The root element; empty when the document was refused.
  XmlElement Root() const;

 private:
  XmlDocument() = default;
  std::string CheckShape(const XmlLimits& limits) const;

  std::unique_ptr<pugi::xml_document> doc_;
  std::string error_;
};

}  // namespace prowl
