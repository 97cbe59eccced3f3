#pragma once
// The bones of one animated model and the pose mixer that writes them.
//
// Clips are bound to the model once: each track's bone is looked up among the
// model's descendants (a path of names, or a bare name: the nearest match,
// children before their subtrees; empty means the model itself) and given a slot. A slot remembers the bone's
// rest pose (its local pose when first bound). Every frame the owner adds
// weighted samples layer by layer, lowest first: within a layer samples
// average by weight, and the layer covers what lies below it by its total
// weight (capped at 1) on each bone it animates; what no layer covers
// fully is filled from the rest pose. Bones no sample touched are left alone.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace prowl {

// A bone subtree that limits a layer or a clip (a mask, a mixing transform).
struct BoneFilter {
  Ref<Transform> bone;
  bool recursive = true;  // the bone's descendants too
};

class Rig {
 public:
  struct ClipBinding {
    std::shared_ptr<AnimationClip> clip;  // held so the binding never outlives its clip
    std::vector<int> slots;               // per track; -1 when the model lacks the bone
  };
  // One flag a slot: 1 when the slot passes.
  using Mask = std::vector<uint8_t>;

  // Forgets every binding and binds to a new model root.
  void Reset(Transform* root);
  Transform* Root() const { return root_.Get(); }

  // The clip's binding, made on first use (a missing bone is a log line, once).
  const ClipBinding& Bind(const std::shared_ptr<AnimationClip>& clip);
  size_t SlotCount() const { return slots_.size(); }
  // Slot of the model root when some clip animates it, else -1.
  int RootSlot() const { return rootSlot_; }
  void BuildMask(const std::vector<BoneFilter>& filters, Mask& mask) const;
  static bool Passes(const Mask* mask, int slot) {
    return !mask || (static_cast<size_t>(slot) < mask->size() && (*mask)[static_cast<size_t>(slot)]);
  }

  // ---- one frame ----
  void BeginLayer();
  // Adds a clip at clip time `clipTime` with `weight`; tracks outside the
  // mask (when given) and, with `skipRoot`, the root's track are left out.
  void AddSample(const ClipBinding& binding, float clipTime, float weight, const Mask* mask, bool skipRoot);
  void EndLayer();
  // Writes every bone touched since the last write and starts a new frame.
  void WritePose();

  // The root track's pose at a clip time (unanimated channels at identity);
  // false when the clip has none.
  bool SampleRoot(const ClipBinding& binding, float clipTime, BonePose& out) const;
  const BonePose& RestPose(int slot) const { return slots_[static_cast<size_t>(slot)].rest; }

  // Looks a bone up under a model root: "" is the root, "A/B" a path, a bare
  // name the nearest match (a node's children before their subtrees). Null when absent.
  static Transform* FindBone(Transform& root, const std::string& path);

 private:
  struct Slot {
    Ref<Transform> bone;
    BonePose rest;
    BonePose pose;      // result of this frame
    uint8_t posed = 0;  // channels of `pose` set this frame
    // Accumulation of the current layer.
    Vec3 positionSum{0.f}, scaleSum{0.f};
    Vec4 rotationSum{0.f};
    float positionWeight = 0.f, rotationWeight = 0.f, scaleWeight = 0.f;
    bool inLayer = false;
  };
  int SlotFor(Transform& bone);

  Ref<Transform> root_;
  std::vector<Slot> slots_;
  std::unordered_map<uint64_t, int> slotOfBone_;  // handle key -> slot
  std::unordered_map<const AnimationClip*, std::unique_ptr<ClipBinding>> bindings_;
  std::vector<int> layerSlots_;  // touched by the current layer
  std::vector<int> frameSlots_;  // touched since the last write
  int rootSlot_ = -1;
};

}  // namespace prowl
