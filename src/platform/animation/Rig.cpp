/*
 * Mixes sampled tracks into one pose a frame and writes it to the transforms. Bind resolves a
 * clip's tracks to slots once; after that a frame runs BeginLayer, AddSample for each clip and
 * EndLayer for each layer, lowest first, and then WritePose. AddSample gathers weighted sums in
 * the slots, EndLayer averages them and blends the result over the layers below, and WritePose
 * applies the channels that were set. Two index lists record the touched slots, so blending,
 * writing and clearing visit just those.
 */
#include "platform/animation/Rig.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace prowl {

namespace {

Transform* FindByName(Transform& parent, const std::string& name) {
  for (Transform* child : parent.Children()) {
    if (child->Object().Name() == name) return child;
  }
  // Subtrees are searched one after another, so a deep match under an earlier child wins over a
  // shallower one under a later child.
  for (Transform* child : parent.Children()) {
    if (Transform* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

Vec4 AsVec4(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
Quat AsQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

// Normalised blend of two rotations along the shorter way.
Quat Nlerp(const Quat& from, const Quat& to, float t) {
  // q and -q are the same rotation; a negative dot product means the blend would otherwise go the
  // long way round.
  const Quat target = glm::dot(from, to) < 0.f ? -to : to;
  return glm::normalize(Quat(from.w + (target.w - from.w) * t, from.x + (target.x - from.x) * t,
                             from.y + (target.y - from.y) * t, from.z + (target.z - from.z) * t));
}

}  // namespace

Transform* Rig::FindBone(Transform& root, const std::string& path) {
  if (path.empty()) return &root;
  if (path.find('/') != std::string::npos) return root.Find(path);
  return FindByName(root, path);
}

void Rig::Reset(Transform* root) {
  root_ = Ref<Transform>(root);
  slots_.clear();
  slotOfBone_.clear();
  bindings_.clear();
  layerSlots_.clear();
  frameSlots_.clear();
  rootSlot_ = -1;
}

int Rig::SlotFor(Transform& bone) {
  const uint64_t key = bone.Handle().Key();
  if (auto found = slotOfBone_.find(key); found != slotOfBone_.end()) return found->second;
  Slot slot;
  slot.bone = Ref<Transform>(bone);
  // The local pose at this moment serves as the rest pose for every clip that uses the bone until
  // Reset.
  slot.rest = {bone.LocalPosition(), bone.LocalRotation(), bone.LocalScale()};
  const int index = static_cast<int>(slots_.size());
  slots_.push_back(slot);
  slotOfBone_[key] = index;
  if (&bone == root_.Get()) rootSlot_ = index;
  return index;
}

const Rig::ClipBinding& Rig::Bind(const std::shared_ptr<AnimationClip>& clip) {
  // The address is a sound key because the binding holds the clip alive, so no other clip can take
  // that address while the entry exists.
  auto& binding = bindings_[clip.get()];
  if (binding) return *binding;
  binding = std::make_unique<ClipBinding>();
  binding->clip = clip;
  Transform* root = root_.Get();
  for (const auto& track : clip->Tracks()) {
    Transform* bone = root ? FindBone(*root, track->Bone()) : nullptr;
    if (!bone && root) {
      Log("Clip \"", clip->Name(), "\": no bone \"", track->Bone(), "\" under ", root->Object().Path(),
          "; that track is not played");
    }
    // A missing bone still gets an entry, because sampling uses one index for both the tracks and
    // the slots.
    binding->slots.push_back(bone ? SlotFor(*bone) : -1);
  }
  return *binding;
}

void Rig::BuildMask(const std::vector<BoneFilter>& filters, Mask& mask) const {
  // The mask covers the slots known now. Slots added by a later Bind lie past its end and are
  // rejected by Passes, so the mask has to be rebuilt when SlotCount grows.
  mask.assign(slots_.size(), 0);
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Transform* bone = slots_[i].bone.Get();
    if (!bone) continue;
    for (const BoneFilter& filter : filters) {
      const Transform* top = filter.bone.Get();
      if (top && (bone == top || (filter.recursive && bone->IsChildOf(*top)))) mask[i] = 1;
    }
  }
}

void Rig::BeginLayer() { layerSlots_.clear(); }

void Rig::AddSample(const ClipBinding& binding, float clipTime, float weight, const Mask* mask, bool skipRoot) {
  // Written as a negation so that a NaN weight is skipped along with zero and negative ones.
  if (!(weight > 0.f)) return;
  const auto& tracks = binding.clip->Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const int index = binding.slots[i];
    if (index < 0 || !Passes(mask, index) || (skipRoot && index == rootSlot_)) continue;
    Slot& slot = slots_[static_cast<size_t>(index)];
    BonePose sample = slot.rest;
    const ClipTrack& track = *tracks[i];
    track.Sample(clipTime, slot.rest, sample);
    const uint8_t channels = track.Channels();
    if (channels & kChannelPosition) {
      slot.positionSum += sample.position * weight;
      slot.positionWeight += weight;
    }
    if (channels & kChannelRotation) {
      Vec4 rotation = AsVec4(sample.rotation);
      // Two quaternions of opposite sign can mean nearly the same rotation yet cancel in a sum, so
      // each sample is flipped to agree with the running sum, or with the rest rotation when it is
      // the first.
      const Vec4 reference = slot.rotationWeight > 0.f ? slot.rotationSum : AsVec4(slot.rest.rotation);
      if (glm::dot(rotation, reference) < 0.f) rotation = -rotation;
      slot.rotationSum += rotation * weight;
      slot.rotationWeight += weight;
    }
    if (channels & kChannelScale) {
      slot.scaleSum += sample.scale * weight;
      slot.scaleWeight += weight;
    }
    if (!slot.inLayer) {
      slot.inLayer = true;
      layerSlots_.push_back(index);
    }
  }
}

void Rig::EndLayer() {
  for (int index : layerSlots_) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    // `posed` is still 0 if no lower layer touched the slot this frame. The test must come before
    // the channel bits are set below, or the slot would not be listed for WritePose.
    if (!slot.posed) frameSlots_.push_back(index);
    const BonePose& below = slot.rest;
    if (slot.positionWeight > 0.f) {
      const Vec3 value = slot.positionSum / slot.positionWeight;
      const Vec3 base = (slot.posed & kChannelPosition) ? slot.pose.position : below.position;
      // Samples at 2 and 4 with weight 0.25 each average to 3, and their total of 0.5 over a base
      // of 1 gives 2. A total above 1 still averages correctly and simply covers the base.
      slot.pose.position = glm::mix(base, value, std::min(1.f, slot.positionWeight));
      slot.posed |= kChannelPosition;
    }
    if (slot.rotationWeight > 0.f) {
      const Quat value = glm::normalize(AsQuat(slot.rotationSum));
      const Quat base = (slot.posed & kChannelRotation) ? slot.pose.rotation : below.rotation;
      slot.pose.rotation = Nlerp(base, value, std::min(1.f, slot.rotationWeight));
      slot.posed |= kChannelRotation;
    }
    if (slot.scaleWeight > 0.f) {
      const Vec3 value = slot.scaleSum / slot.scaleWeight;
      const Vec3 base = (slot.posed & kChannelScale) ? slot.pose.scale : below.scale;
      slot.pose.scale = glm::mix(base, value, std::min(1.f, slot.scaleWeight));
      slot.posed |= kChannelScale;
    }
    slot.positionSum = slot.scaleSum = Vec3(0.f);
    slot.rotationSum = Vec4(0.f);
    slot.positionWeight = slot.rotationWeight = slot.scaleWeight = 0.f;
    slot.inLayer = false;
  }
  layerSlots_.clear();
}

void Rig::WritePose() {
  for (int index : frameSlots_) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (Transform* bone = slot.bone.Get()) {
      if (slot.posed & kChannelPosition) bone->SetLocalPosition(slot.pose.position);
      if (slot.posed & kChannelRotation) bone->SetLocalRotation(slot.pose.rotation);
      if (slot.posed & kChannelScale) bone->SetLocalScale(slot.pose.scale);
    }
    // Cleared even if the bone is gone, so that EndLayer lists the slot again next frame.
    slot.posed = 0;
  }
  frameSlots_.clear();
}

bool Rig::SampleRoot(const ClipBinding& binding, float clipTime, BonePose& out) const {
  if (rootSlot_ < 0) return false;
  const auto& tracks = binding.clip->Tracks();
  bool found = false;
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (binding.slots[i] != rootSlot_) continue;
    // Resetting just before the first root track lets several root tracks build up one pose, and
    // leaves `out` untouched when there is none.
    if (!found) out = BonePose();  // channels the clip leaves alone do not move the object
    tracks[i]->Sample(clipTime, slots_[static_cast<size_t>(rootSlot_)].rest, out);
    found = true;
  }
  return found;
}

}  // namespace prowl
