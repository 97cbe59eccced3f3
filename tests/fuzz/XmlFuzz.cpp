// The downloaded promotion document: parsed with small caps, and when it
// parses, walked whole. A refused document has a reason and no root; one
// that parses stays within every cap.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/net/XmlDocument.h"

namespace {

using prowl::fuzz::Check;

const prowl::XmlLimits kLimits{/*maxDepth=*/8, /*maxElements=*/64, /*maxAttributes=*/128};

struct Walk {
  size_t elements = 0;
  int deepest = 0;
};

void WalkElement(const prowl::XmlElement& element, int depth, Walk& walk) {
  ++walk.elements;
  walk.deepest = std::max(walk.deepest, depth);
  element.Name();
  element.Text();
  element.Attribute("href");
  element.Child("icon");
  for (const prowl::XmlElement& child : element.Children()) WalkElement(child, depth + 1, walk);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const prowl::XmlDocument document = prowl::XmlDocument::Parse(data, size, kLimits);
  if (!document.Ok()) {
    Check(!document.Error().empty(), "a refused document without a reason");
    Check(!document.Root(), "a refused document still has a root");
    return 0;
  }
  Walk walk;
  if (document.Root()) WalkElement(document.Root(), 1, walk);
  Check(walk.elements <= kLimits.maxElements, "more elements than the cap");
  Check(walk.deepest <= kLimits.maxDepth, "nesting deeper than the cap");
  return 0;
}
