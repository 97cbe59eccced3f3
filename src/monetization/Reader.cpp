/*
 * Fetches the promotion document once at start and hands its contents to the ad sequencer, the
 * promotion picture and the icon. The path runs from Start through seturl and SendRequest to
 * WaitForRequest, which parses the answer, and on to getIDs, which applies the records in order.
 * The receivers are looked up only at that point, so one that has not registered itself by then is
 * passed over. A failed request applies the sequencer's built-in lists instead.
 */
#include "monetization/Reader.h"

#include "game/SharedInstance.h"
#include "monetization/AdsSequence.h"
#include "monetization/Icon_CrossPromo.h"
#include "monetization/Promo_Image.h"
#include "monetization/PromotionSettings.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/App.h"
#include "platform/net/Network.h"
#include "platform/scene/Config.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

void Reader::Start() {
  seturl();
  // One slot per id entry of a record, so ApplyAdStep can write by index.
  Adids.assign(AdNetworkIDs::kRememberedIds, "");
}

void Reader::seturl() {
  url = PromotionSettings::FromConfig(Config::Of(GetWorld())).baseUrl + "AdsXML/" + App::Of(GetWorld()).PackageId() +
        ".xml";
  if (!Network::Of(GetWorld()).Reach().IsReachable()) {
    Log("Internet Not Available...");
    // The flag is shared: while it is false, LoadRewarded asks for no reloads.
    AdRunState::Of(GetWorld()).Internet_Available = false;
    return;
  }
  SendRequest();
  AdRunState::Of(GetWorld()).Internet_Available = true;
}

void Reader::SendRequest() {
  const PromotionSettings settings = PromotionSettings::FromConfig(Config::Of(GetWorld()));
  StartRoutine(WaitForRequest(Network::Of(GetWorld()).Http().Get(url, settings.document)));
}

// Holding the shared pointer by value keeps the request alive across frames, and with it the
// result that answer refers to.
Routine Reader::WaitForRequest(std::shared_ptr<HttpRequest> request) {
  while (!request->IsDone()) co_await NextFrame();
  const HttpResult& answer = request->Result();
  if (!answer.ok) {
    Log("Error");
    Log(PrintableText(answer.error));
    AdsSequence* sequencer = AdRunState::Of(GetWorld()).instance.Get();
    if (!sequencer) {
      Log("Reader: no ad sequencer; the built-in ad lists are not applied");
      co_return;
    }
    // Built-in lists stand in only when the request itself fails. An answer that arrives but is
    // refused further down configures nothing.
    sequencer->InspectorInterstitialAdsInit_Withoutnet();
    sequencer->InspectorRewardAdsInit_Withoutnet();
    sequencer->InspectorNativeAdsInit_Withoutnet();
    sequencer->AdsIdsInit_withoutNet();
    co_return;
  }
  const std::string text = answer.Text();
  Log(PrintableText(text, text.size()));
  auto document = std::make_shared<PromotionDocument>(PromotionDocument::Read(text));
  if (!document->Ok()) {
    Log("Reader: the promotion document is refused (", document->refusal, "); nothing is configured");
    co_return;
  }
  // Replaced only after the document is accepted, so a refused one leaves the earlier records in
  // place.
  xmlObj = std::move(document);
  getIDs();
}

void Reader::getIDs() {
  // getIDs is also registered by name and may be called before a document has been accepted.
  if (!xmlObj) return;
  Log(xmlObj->records.size());
  for (const PromotionRecord& record : xmlObj->records) {
    ApplyAdStep(record);
    if (Promo_Image* promotion = SharedInstance<Promo_Image>::Of(GetWorld()).Get(); promotion && record.promotion) {
      // PromoLinks assigns its lists anew, so when two records both give links, those of the
      // second replace the first's.
      promotion->PromoLinks(record.promotion->storeLinks, record.promotion->pictureLinks);
    }
    if (Icon_CrossPromo* icon = SharedInstance<Icon_CrossPromo>::Of(GetWorld()).Get(); icon && record.icon) {
      icon->PromoLinks(record.icon->storeLinks, record.icon->pictureLinks);
    }
  }
}

// The lists the element gives, in order, then (when it gives every
// required one) its ids on top of those an earlier element left.
void Reader::ApplyAdStep(const PromotionRecord& record) {
  AdsSequence* sequencer = AdRunState::Of(GetWorld()).instance.Get();
  // Returning here also leaves Adids as it was, since the ids are copied further down.
  if (!sequencer) {
    Log("Reader: no ad sequencer; the document's ad lists are not applied");
    return;
  }
  for (const PromotionAdList& list : record.adLists) {
    switch (list.kind) {
      case AdListKind::Interstitial: sequencer->InspectorInterstitialAdsInit(list.names, list.slot); break;
      case AdListKind::Rewarded: sequencer->InspectorRewardAdsInit(list.names, list.slot); break;
      case AdListKind::Native: sequencer->InspectorNativeAdsInit(list.names, list.slot); break;
    }
  }
  for (size_t entry = 0; entry < record.ids.size(); ++entry) {
    // Ids add up over the records. If the first gives entry 7 and the second does not, the
    // second's AdsIdsInit still passes the first's value. An incomplete record leaves its ids here
    // too, for a later complete one to hand over.
    if (record.ids[entry]) Adids[entry] = *record.ids[entry];
  }
  if (record.adStepComplete) sequencer->AdsIdsInit(Adids);
}

void Reader::Register(TypeBuilder<Reader>& t) {
  t.Field("url", &Reader::url)
      .Field("result", &Reader::result)
      .Field("Adids", &Reader::Adids)
      .Method("getIDs", &Reader::getIDs);
}

PROWL_REGISTER_COMPONENT(Reader);

}  // namespace prowl
