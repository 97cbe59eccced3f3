/*
 * Logs a missing partner once per caller and partner type; a repeat returns early even if its
 * wording differs.
 */
#include "game/Partner.h"

#include "platform/core/Log.h"

namespace prowl {

void MissingPartnerLog::Report(const Component& caller, std::type_index partner, std::string_view partnerName,
                               std::string_view where, std::string_view lost) {
  if (!reported_.emplace(caller.Handle().Key(), partner).second) return;
  Log(caller.Object().Path(), ": no ", partnerName, " ", where, "; ", lost);
}

}  // namespace prowl
