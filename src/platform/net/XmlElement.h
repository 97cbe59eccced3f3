#pragma once
// A read-only view of one element of an XmlDocument; valid while the
// document lives. An empty view (absent child) answers every query with
// "nothing".

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace prowl {

class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(pugi::xml_node node) : node_(node) {}

  explicit operator bool() const { return static_cast<bool>(node_); }
  std::string Name() const;
  // Absent attribute: nothing; present and empty (a=""): an empty text.
  std::optional<std::string> Attribute(std::string_view name) const;
  // Direct child elements, in document order; all of them, or those named so.
  std::vector<XmlElement> Children() const;
  std::vector<XmlElement> Children(std::string_view name) const;
  // The first direct child element of that name; empty when there is none.
  XmlElement Child(std::string_view name) const;
  // The element's own text (first text or CDATA child); empty when none.
  std::string Text() const;

 private:
  pugi::xml_node node_;
};

}  // namespace prowl
