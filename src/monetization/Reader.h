#pragma once
// The promotion reader: when it starts it downloads the promotion server's
// document (configuration "promo.baseUrl" + "AdsXML/" + the package id +
// ".xml") if the device reaches a network, and hands what it holds to the
// live ad sequencer (lists per slot, then the ids), the promotion picture and
// the cross-promotion icon. A failed download applies the sequencer's
// built-in lists and remembered ids; a document that does not parse
// configures nothing. Once per start of the component.

#include <memory>
#include <string>
#include <vector>

#include "monetization/PromotionDocument.h"
#include "platform/core/Component.h"

namespace prowl {

class HttpRequest;

class Reader : public Component {
  PROWL_COMPONENT(Reader, Component)
 public:
  std::string url;
  std::string result;  // not consulted
  // The ids handed to the sequencer: 20 entries, "" while unset; kept for
  // the component's life, so an id a later "IDs" element lacks keeps its value.
  std::vector<std::string> Adids;
  // The last document read.
  std::shared_ptr<const PromotionDocument> xmlObj;

  void Start() override;

  void seturl();
  void SendRequest();
  void getIDs();

  static void Register(TypeBuilder<Reader>& t);

 private:
  Routine WaitForRequest(std::shared_ptr<HttpRequest> request);
  void ApplyAdStep(const PromotionRecord& record);
};

}  // namespace prowl
