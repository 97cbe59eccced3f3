#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {
namespace {

// Every clip the game ships loads (a broken file names itself here first).
TEST(Content, EveryClipLoads) {
  AssetRegistry registry(std::filesystem::path(PROWL_SOURCE_DIR) / "content");
  const auto names = registry.Names(AnimationClip::kKind);
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::string error;
    EXPECT_TRUE(registry.Load<AnimationClip>(name, error)) << error;
  }
}

}  // namespace
}  // namespace prowl
