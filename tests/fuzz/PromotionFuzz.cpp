// The promotion document read as the promotion reader reads it: whatever the
// bytes, a refusal has a reason and no records; an accepted document gives
// lists whose items join back into their attributes, slots in range, ids only
// at the entries the document fills, and picture file names that are either
// skipped or stay within the allowed characters.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "monetization/PromotionDocument.h"
#include "platform/net/FileName.h"
#include "platform/net/Url.h"
#include "platform/net/XmlDocument.h"

namespace {

using prowl::fuzz::Check;

// The two arrays run in parallel: entry i names an attribute and gives the slot its list must
// carry. Slots are neither in order nor unique, as entries 4 and 5 both use slot 3, so a list is
// identified by its position and not by its slot.
constexpr const char* kListNames[] = {"MainMenu", "OnSuccess", "OnFailure", "LoadingScene1", "onReward", "onNative"};
constexpr int kListSlots[] = {0, 1, 2, 4, 3, 3};
// Entries 6 and 11 to 14 are absent here, so an id found at one of them fails the run.
constexpr size_t kFilledEntries[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 15};

// The comma goes before each item but the first, so {"a", "", "b"} gives "a,,b" and an empty item
// still shows in the comparison.
std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) joined += (i ? "," : "") + items[i];
  return joined;
}

// Accepts 1 to 100 bytes of the listed ASCII characters. The leading dot is refused apart from
// them, which rules out "." and "..".
bool FileNameAllowed(const std::string& name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (const char c : name) {
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

void CheckLinks(const prowl::PromotionLinks& links) {
  for (const std::string& link : links.pictureLinks) {
    const std::string file = prowl::SanitizeFileName(prowl::LastPathSegment(link));
    Check(file.empty() || FileNameAllowed(file), "a picture file name outside the allowed characters");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const prowl::PromotionDocument document = prowl::PromotionDocument::Read(bytes);
  const prowl::XmlDocument xml = prowl::XmlDocument::Parse(data, size);
  // Both readers get the same bytes. Their agreement here lets the code below pair record r with
  // element r.
  Check(document.Ok() == xml.Ok(), "the document and the XML reader disagree on refusing");
  if (!document.Ok()) {
    Check(document.records.empty(), "a refused document with records");
    return 0;
  }
  const std::vector<prowl::XmlElement> elements = xml.Root().Children("IDs");
  Check(document.records.size() == elements.size(), "records and \"IDs\" elements differ in number");
  Check(document.records.size() <= prowl::XmlLimits{}.maxElements, "more records than the element cap");
  for (size_t r = 0; r < document.records.size(); ++r) {
    const prowl::PromotionRecord& record = document.records[r];
    // Must stay ahead of the loop below, which indexes the six-entry arrays by list position.
    Check(record.adLists.size() <= 6, "more than six ad lists");
    Check(!record.adStepComplete || record.adLists.size() == 6, "a complete ad step without its six lists");
    for (size_t i = 0; i < record.adLists.size(); ++i) {
      Check(record.adLists[i].slot == kListSlots[i], "an ad list for the wrong slot");
      Check(!record.adLists[i].names.empty(), "a list without items");
      // Compared with the raw attribute, so a trimmed, dropped or reordered item fails.
      Check(elements[r].Attribute(kListNames[i]) == Joined(record.adLists[i].names),
            "list items do not join back into their attribute");
    }
    for (size_t entry = 0; entry < record.ids.size(); ++entry) {
      const bool filled =
          std::find(std::begin(kFilledEntries), std::end(kFilledEntries), entry) != std::end(kFilledEntries);
      Check(filled || !record.ids[entry], "an id at an entry the document never fills");
    }
    if (record.promotion) CheckLinks(*record.promotion);
    if (record.icon) CheckLinks(*record.icon);
  }
  return 0;
}
