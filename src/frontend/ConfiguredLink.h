#pragma once
// Opens a link whose address is configuration (content/config/links.json:
// "links.rate", "links.moreGames", "links.privacy") through the run's link
// service, which records links in headless runs and opens only web and store
// addresses. An absent or empty address is skipped with a log line.

#include <string_view>

namespace prowl {

class World;

void OpenConfiguredLink(World& world, std::string_view configKey);

}  // namespace prowl
