/*
 * Registers the test components and the palette loader during static initialisation, so content
 * files can name them once tests run.
 */
#include "SceneTestSupport.h"

namespace prowl::scenetest {

PROWL_REGISTER_COMPONENT(Marker);
PROWL_REGISTER_COMPONENT(Every);

namespace {
[[maybe_unused]] const bool kPaletteKind = AssetRegistry::RegisterKind(
    Palette::kKind, "palettes", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      // The loader reports a missing key through the error text and a null result.
      if (!source.definition.contains("colour")) {
        error = "needs \"colour\"";
        return nullptr;
      }
      auto palette = std::make_shared<Palette>();
      palette->colour = source.definition["colour"].get<std::string>();
      return palette;
    });
}  // namespace

}  // namespace prowl::scenetest
