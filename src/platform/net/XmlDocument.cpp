/*
 * Parses a whole buffer with pugixml, then checks the resulting tree against the limits before
 * anyone can see it. Parse() stores the first failure in error_, and that text alone decides Ok()
 * and whether Root() gives an element.
 */
#include "platform/net/XmlDocument.h"

#include <utility>
#include <vector>

namespace prowl {

XmlDocument XmlDocument::Parse(const void* data, size_t size, const XmlLimits& limits) {
  XmlDocument document;
  // The tree sits on the heap, so element views stay valid when the XmlDocument itself is moved.
  document.doc_ = std::make_unique<pugi::xml_document>();
  // parse_doctype keeps DOCTYPE as a node, so that it can be found and refused.
  const unsigned options = pugi::parse_default | pugi::parse_doctype;
  const pugi::xml_parse_result parsed = document.doc_->load_buffer(data, size, options);
  if (!parsed) {
    document.error_ =
        std::string("not well formed: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
  } else {
    document.error_ = document.CheckShape(limits);
  }
  // Drops the nodes of a refused tree; only the error text remains.
  if (!document.error_.empty()) document.doc_->reset();
  return document;
}

XmlElement XmlDocument::Root() const {
  if (!Ok()) return {};
  return XmlElement(doc_->document_element());
}

// One pass over every node without recursion, so depth alone cannot exhaust
// the stack.
std::string XmlDocument::CheckShape(const XmlLimits& limits) const {
  size_t rootElements = 0;
  size_t elements = 0;
  size_t attributes = 0;
  std::vector<std::pair<pugi::xml_node, int>> stack;
  // Top-level nodes start at depth 1, so with maxDepth 100 an element at level 100 passes and one
  // at 101 is refused.
  for (pugi::xml_node top : doc_->children()) stack.emplace_back(top, 1);
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (node.type() == pugi::node_doctype) return "refused: the document has a DOCTYPE";
    if (node.type() != pugi::node_element) continue;
    if (depth == 1) ++rootElements;
    if (depth > limits.maxDepth) {
      return "refused: nesting deeper than " + std::to_string(limits.maxDepth) + " levels";
    }
    // Counting before comparing lets exactly maxElements through.
    if (++elements > limits.maxElements) {
      return "refused: more than " + std::to_string(limits.maxElements) + " elements";
    }
    // The attribute count runs across all elements and is not reset for each one.
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
      if (++attributes > limits.maxAttributes) {
        return "refused: more than " + std::to_string(limits.maxAttributes) + " attributes";
      }
    }
    for (pugi::xml_node child : node.children()) stack.emplace_back(child, depth + 1);
  }
  // Needs the full pass, since top-level elements are counted as they leave the stack.
  if (rootElements != 1) return "not well formed: more than one root element";
  return {};
}

}  // namespace prowl
