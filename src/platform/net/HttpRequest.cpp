/*
 * Publishes the result before the done flag; the release store pairs with IsDone's acquire, so
 * readers see it whole.
 */
#include "platform/net/HttpRequest.h"

namespace prowl {

const HttpResult& HttpRequest::Result() const {
  static const HttpResult pending{false, 0, {}, "request still running"};
  return IsDone() ? result_ : pending;
}

void HttpRequest::Finish(HttpResult result) {
  result_ = std::move(result);
  done_.store(true, std::memory_order_release);
}

}  // namespace prowl
