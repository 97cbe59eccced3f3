/*
 * Wraps pugixml node queries, copying names and values into strings that outlive the document,
 * while returned elements remain views into it.
 */
#include "platform/net/XmlElement.h"

namespace prowl {

std::string XmlElement::Name() const { return node_.name(); }

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  // pugixml wants a terminated string, which a string_view does not promise, hence the temporary
  // copy.
  const pugi::xml_attribute attribute = node_.attribute(std::string(name).c_str());
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  for (pugi::xml_node child : node_.children()) {
    // Text and CDATA nodes are children too and are left out.
    if (child.type() == pugi::node_element) out.emplace_back(child);
  }
  return out;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> out;
  // The range keeps a pointer to the name, so the name must outlive the loop.
  const std::string wanted(name);
  for (pugi::xml_node child : node_.children(wanted.c_str())) out.emplace_back(child);
  return out;
}

XmlElement XmlElement::Child(std::string_view name) const { return XmlElement(node_.child(std::string(name).c_str())); }

// For an element without text, get() returns an empty string, not null.
std::string XmlElement::Text() const { return node_.text().get(); }

}  // namespace prowl
