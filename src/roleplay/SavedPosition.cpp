/*
 * Writes a position as three float preferences in one batch and reads them back under the same
 * keys; StoreShared answers with the batch's Commit.
 */
#include "roleplay/SavedPosition.h"

#include "platform/prefs/Prefs.h"

namespace prowl::saved_position {

bool StoreShared(Prefs& prefs, const Vec3& position) {
  Prefs::Batch batch(prefs);
  prefs.SetFloat("PlayerX", position.x);
  prefs.SetFloat("PlayerY", position.y);
  prefs.SetFloat("PlayerZ", position.z);
  return batch.Commit();
}

Vec3 Shared(const Prefs& prefs) {
  return {prefs.GetFloat("PlayerX"), prefs.GetFloat("PlayerY"), prefs.GetFloat("PlayerZ")};
}

}  // namespace prowl::saved_position
