/*
 * Keeps a world of scene objects and components and drives it one frame at a time. New objects are
 * registered by NewObject, and their components pass through Awake, OnEnable and Start before
 * Dispatch calls their frame hooks. Step fixes the order of a frame: clock, posted work, input
 * phases, starts, fixed steps, updates, invokes, routines, rendering, removals. Destroy only marks
 * and queues; memory is released in FlushRemovals, near the end of Step, so raw pointers in the
 * lists stay valid while hooks run. Callbacks may create, destroy or reschedule things, so loops
 * here work on fixed counts or on lists moved aside first.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace prowl {

namespace {
// Live worlds in creation order, and the one whose Step is running (the
// innermost, should a frame step another world).
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
World*& SteppingWorld() {
  static World* stepping = nullptr;
  return stepping;
}

// Saves the world that was stepping and puts it back on exit, also when an exception leaves Step.
// If world A steps world B, Current gives B during the inner Step and A again after it.
class SteppingScope {
 public:
  explicit SteppingScope(World& world) : previous_(SteppingWorld()) { SteppingWorld() = &world; }
  ~SteppingScope() { SteppingWorld() = previous_; }
  SteppingScope(const SteppingScope&) = delete;
  SteppingScope& operator=(const SteppingScope&) = delete;

 private:
  World* previous_;
};

// Lists a tree parent first, children in sibling order. RemoveNow relies on this for its callback
// order: a parent's OnDisable comes before its children's.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().Children()) CollectTree(child->Object(), out);
}
}  // namespace

// Worlds are appended, so the back of LiveWorlds is the newest one, which Current falls back to
// outside a Step.
World::World(uint64_t seed) : random(seed), routines_(time), seed_(seed) { LiveWorlds().push_back(this); }

World::~World() {
  routines_.StopEverything();
  // Components still get OnDisable and OnDestroy, so engine systems (which
  // outlive the objects) drop their registrations.
  for (SceneObject* object : objects_) {
    // Only roots are passed on, since Destroy marks the whole tree below. It queues without
    // touching objects_, so the walk over that list stays valid.
    if (!object->GetTransform().Parent()) Destroy(*object);
  }
  FlushRemovals();
  // OnDisable and OnDestroy ran during the flush and may have started routines, so they are
  // stopped once more before the objects go.
  routines_.StopEverything();
  // Templates are not in objects_, so they were not destroyed above and go here without callbacks.
  // Systems are cleared afterwards so that they still exist while objects are being destructed.
  owned_.clear();
  systems_.clear();
  std::erase(LiveWorlds(), this);
  if (SteppingWorld() == this) SteppingWorld() = nullptr;
}

// Prefers the world being stepped, then the newest live one; null when no world exists.
World* World::Current() {
  if (SteppingWorld()) return SteppingWorld();
  return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

// Holds one service per type: providing a type again replaces the earlier service in its slot.
void World::ProvideService(std::type_index type, std::shared_ptr<void> service) {
  for (auto& [kind, existing] : services_) {
    if (kind == type) {
      existing = std::move(service);
      return;
    }
  }
  services_.emplace_back(type, std::move(service));
}

// ---- creation ---------------------------------------------------------------------

SceneObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  owned_.push_back(std::move(owned));
  // Serials only grow, so appending to a tag list below keeps it sorted by serial. OnTagChanged's
  // binary search depends on that order.
  object.serial_ = nextSerial_++;
  // Anything created under a template is a template too, whatever the caller asked for, so a tree
  // never starts out mixed.
  object.isTemplate_ = isTemplate || (parent && parent->Object().IsTemplate());
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  }
  // Templates leave before being entered in objects_ and byTag_. Together with the early return in
  // OnComponentAttached this keeps them out of Find, the tag lists, Awake and the frame hooks.
  if (object.isTemplate_) {
    templates_.push_back(&object);
    return object;
  }
  object.activeInHierarchy_ = parent ? parent->Object().ActiveInHierarchy() : true;
  objects_.push_back(&object);
  byTag_[object.tag_].push_back(&object);
  if (batchDepth_ > 0) {
    batchCreated_.push_back(&object);
  } else {
    // Outside a batch an active object counts as awakened while it is still empty, so each
    // component gets Awake as it is attached. Within a batch the flag stays false and CloseBatch
    // does the waking, once the whole group has been built.
    object.awakened_ = object.activeInHierarchy_;
  }
  return object;
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

SceneObject& World::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

void World::OnComponentAttached(Component& component) {
  SceneObject& object = *component.object_;
  if (object.isTemplate_) return;
  components_.push_back(&component);
  // On an inactive or not yet awakened object the component is only registered; Awaken picks it up
  // later through its awoken_ flag.
  if (object.awakened_ && object.activeInHierarchy_) {
    component.awoken_ = true;
    component.Awake();
    RefreshLive(component);
  }
}

World::LifecycleBatch::LifecycleBatch(World& world) : world_(world) { ++world_.batchDepth_; }
World::LifecycleBatch::~LifecycleBatch() { world_.CloseBatch(); }

void World::CloseBatch() {
  // Batches nest: with two open, closing the inner one takes the depth from 2 to 1 and wakes
  // nothing.
  if (--batchDepth_ > 0) return;
  std::vector<SceneObject*> created = std::move(batchCreated_);
  batchCreated_.clear();
  for (SceneObject* object : created) {
    // Checked at the moment of waking, because the Awake of an earlier object may have
    // deactivated, awakened or destroyed this one.
    if (object->activeInHierarchy_ && !object->awakened_ && !object->removalPending_) Awaken(*object);
  }
}

// ---- lifecycle ---------------------------------------------------------------------

void World::Awaken(SceneObject& object) {
  // Set before the loop because OnComponentAttached tests it: a component added by an Awake below
  // is woken there, outside the count taken here.
  object.awakened_ = true;
  // Awake may add components; those are awoken by OnComponentAttached.
  const size_t count = object.components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component& component = *object.components_[i];
    if (!component.awoken_) {
      component.awoken_ = true;
      component.Awake();
    }
    // Each component is enabled right after its own Awake. With A and B on one object the order is
    // A.Awake, A.OnEnable, B.Awake, B.OnEnable, so B has not been woken when A is enabled.
    RefreshLive(component);
  }
}

// Brings live_ in line with the four conditions and fires OnEnable or OnDisable only on a change,
// so repeated calls are harmless. The flag is set before the callback, so a nested call sees the
// new state and does not fire the same callback twice.
void World::RefreshLive(Component& component) {
  const SceneObject& object = *component.object_;
  const bool shouldLive = component.enabled_ && component.awoken_ && object.awakened_ && object.activeInHierarchy_;
  if (shouldLive && !component.live_) {
    component.live_ = true;
    component.OnEnable();
    // A component switched off and on before its Start is queued twice; RunPendingStarts skips the
    // second entry by started_.
    if (!component.started_) pendingStarts_.emplace_back(component);
  } else if (!shouldLive && component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
}

// Works in two passes: first the new activeInHierarchy_ values are written for the whole tree,
// then the callbacks run. A callback therefore sees a consistent hierarchy instead of one that is
// half updated.
void World::OnActivationChanged(SceneObject& root) {
  std::vector<SceneObject*> changed;
  const Transform* parent = root.transform_.Parent();
  std::vector<std::pair<SceneObject*, bool>> pending{{&root, parent ? parent->Object().activeInHierarchy_ : true}};
  while (!pending.empty()) {
    auto [object, parentActive] = pending.back();
    pending.pop_back();
    const bool active = parentActive && object->activeSelf_;
    if (active != object->activeInHierarchy_) {
      object->activeInHierarchy_ = active;
      changed.push_back(object);
    }
    const auto& children = object->transform_.Children();
    // Children are pushed in reverse because the stack pops the last one first; objects are thus
    // visited parent first and in sibling order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({&(*it)->Object(), active});
  }
  for (SceneObject* object : changed) {
    if (object->activeInHierarchy_ !=
        (object->activeSelf_ &&
         (!object->transform_.Parent() || object->transform_.Parent()->Object().activeInHierarchy_))) {
      continue;  // changed again by a callback of an earlier object
    }
    if (object->activeInHierarchy_) {
      // Awaken also wakes components added while the object was inactive.
      if (object->awakened_ || batchDepth_ == 0) Awaken(*object);
      continue;
    }
    const size_t count = object->components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component& component = *object->components_[i];
      RefreshLive(component);
      // Tested again for each component, since an OnDisable may have switched the object back on,
      // and its routines should then go on.
      if (!object->activeInHierarchy_) routines_.StopAll(component);
    }
  }
}

void World::OnTagChanged(SceneObject& object, const std::string& previousTag) {
  auto& oldList = byTag_[previousTag];
  oldList.erase(std::remove(oldList.begin(), oldList.end(), &object), oldList.end());
  auto& newList = byTag_[object.tag_];
  // Inserts by serial rather than at the end, so tag lists stay in creation order. If objects 3
  // and 9 carry the tag, object 5 goes between them.
  auto at = std::lower_bound(newList.begin(), newList.end(), &object,
                             [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; });
  newList.insert(at, &object);
}

void World::RunPendingStarts() {
  // Start may create objects whose components queue up in turn, so rounds repeat until the queue
  // is empty. A Start that keeps creating components with a Start of the same kind would never let
  // this end.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> starting = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const Ref<Component>& ref : starting) {
      Component* component = ref.Get();
      // A component disabled before its turn is dropped here without being started; RefreshLive
      // queues it again when it next becomes live.
      if (!component || component->started_ || component->removalPending_ || !component->live_) continue;
      component->started_ = true;
      component->Start();
    }
  }
}

// ---- removal -----------------------------------------------------------------------

void World::Destroy(SceneObject& object) {
  if (object.removalPending_) return;
  // The whole tree is marked at once, but only its root is queued. A later Destroy on a child
  // returns early and adds no second entry.
  MarkRemoval(object);
  pendingRemovals_.push_back(&object);
}

void World::Destroy(SceneObject& object, double delaySeconds) {
  // Written as a negated comparison so that NaN, like zero and negative delays, means removal at
  // the end of the current frame.
  if (!(delaySeconds > 0.0)) {
    Destroy(object);
    return;
  }
  delayedRemovals_.push_back({Ref<SceneObject>(object), {}, time.time + delaySeconds});
}

void World::Destroy(Component& component) {
  if (component.removalPending_) return;
  component.removalPending_ = true;
  routines_.StopAll(component);
  pendingComponentRemovals_.push_back(&component);
}

void World::MarkRemoval(SceneObject& root) {
  std::vector<SceneObject*> tree;
  CollectTree(root, tree);
  for (SceneObject* object : tree) {
    object->removalPending_ = true;
    for (const auto& component : object->components_) {
      component->removalPending_ = true;
      routines_.StopAll(*component);
    }
  }
}

void World::FlushRemovals() {
  // OnDisable and OnDestroy may call Destroy again, so batches are taken until both queues stay
  // empty.
  while (!pendingRemovals_.empty() || !pendingComponentRemovals_.empty()) {
    std::vector<Ref<Component>> components(pendingComponentRemovals_.begin(), pendingComponentRemovals_.end());
    std::vector<Ref<SceneObject>> objects(pendingRemovals_.begin(), pendingRemovals_.end());
    pendingComponentRemovals_.clear();
    pendingRemovals_.clear();
    for (const Ref<Component>& ref : components) {
      // A component whose object is also marked is skipped, because RemoveNow runs its callbacks
      // with the rest of the tree.
      if (Component* component = ref.Get(); component && !component->object_->removalPending_) {
        RemoveComponentNow(*component);
      }
    }
    // The lists are cut once for all removed trees: one pass each, however many roots.
    std::unordered_set<const SceneObject*> removed;
    for (const Ref<SceneObject>& ref : objects) {
      SceneObject* object = ref.Get();
      // An object may have been moved under another removed root by a callback; it then went with
      // that tree and must not get its callbacks twice.
      if (object && !removed.count(object)) RemoveNow(*object, removed);
    }
    EraseRemoved(removed);
  }
}

void World::RemoveComponentNow(Component& component) {
  if (component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
  // A component that was never awoken gets no OnDestroy, so Awake and OnDestroy stay paired.
  if (component.awoken_) component.OnDestroy();
  auto& list = component.object_->components_;
  components_.erase(std::remove(components_.begin(), components_.end(), &component), components_.end());
  // Erasing the owning entry destroys the component, so it comes last, after the world's own list
  // has dropped its pointer.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; }),
             list.end());
}

// Runs OnDisable across the whole tree before the first OnDestroy, then unhooks the root from its
// parent. Nothing is freed: the objects are added to removed, and EraseRemoved drops them
// together.
void World::RemoveNow(SceneObject& root, std::unordered_set<const SceneObject*>& removed) {
  std::vector<SceneObject*> tree;
  CollectTree(root, tree);
  std::vector<Ref<SceneObject>> refs(tree.begin(), tree.end());
  for (SceneObject* object : tree) {
    for (const auto& component : object->components_) {
      if (component->live_) {
        component->live_ = false;
        component->OnDisable();
      }
    }
  }
  for (SceneObject* object : tree) {
    for (const auto& component : object->components_) {
      if (component->awoken_) component->OnDestroy();
    }
  }
  // Callbacks may have added children; take the tree again.
  tree.clear();
  CollectTree(root, tree);
  root.transform_.DetachFromParent();
  for (SceneObject* object : tree) {
    object->removalPending_ = true;
    removed.insert(object);
  }
}

void World::EraseRemoved(const std::unordered_set<const SceneObject*>& removed) {
  if (removed.empty()) return;
  auto isRemoved = [&](const SceneObject* object) { return removed.count(object) > 0; };
  std::erase_if(templates_, isRemoved);
  for (auto& [tag, tagged] : byTag_) std::erase_if(tagged, isRemoved);
  std::erase_if(components_, [&](const Component* component) { return isRemoved(component->object_); });
  std::erase_if(objects_, isRemoved);
  // Must come last: it frees the objects and their components, while the filter over components_
  // above still reads component->object_.
  std::erase_if(owned_, [&](const auto& owned) { return isRemoved(owned.get()); });
}

void World::KeepAcrossLoads(SceneObject& object) {
  Transform& root = object.GetTransform().Root();
  if (&root != &object.GetTransform()) {
    Log("KeepAcrossLoads: ", object.Path(), " is not a root; keeping its root ", root.Object().Name());
  }
  root.Object().keptAcrossLoads_ = true;
}

void World::EndKeepAcrossLoads(SceneObject& object) { object.GetTransform().Root().Object().keptAcrossLoads_ = false; }

std::vector<SceneObject*> World::TakeSceneRoots() {
  std::vector<SceneObject*> leaving;
  for (SceneObject* object : objects_) {
    // An object can carry its own flag and still have a parent, for instance when it was marked as
    // a root and reparented later. If it no longer counts as kept there, it is detached below so
    // that it does not leave with that parent.
    if (object->keptAcrossLoads_ && object->GetTransform().Parent() && !object->KeptAcrossLoads()) {
      leaving.push_back(object);
    }
  }
  // Detaching waits until the walk over objects_ is finished, so whatever SetParent sets off
  // cannot disturb that walk.
  for (SceneObject* object : leaving) object->GetTransform().SetParent(nullptr);
  std::vector<SceneObject*> roots;
  for (SceneObject* object : objects_) {
    if (!object->GetTransform().Parent() && !object->keptAcrossLoads_) roots.push_back(object);
  }
  return roots;
}

void World::RemoveSceneObjects() {
  for (SceneObject* root : TakeSceneRoots()) Destroy(*root);
  FlushRemovals();
}

void World::RunDelayedRemovals() {
  std::vector<DelayedRemoval> due;
  // Due times are in scaled game time, so a delay does not run down while timeScale is 0.
  // Destroyed at time 5 with a delay of 2, an object goes in the first frame that reaches 7, less
  // the tolerance.
  auto notDue = [&](const DelayedRemoval& removal) { return time.time < removal.due - GameTime::kTolerance; };
  auto split = std::stable_partition(delayedRemovals_.begin(), delayedRemovals_.end(), notDue);
  due.assign(split, delayedRemovals_.end());
  // Due entries are cut from the list before Destroy is called on them, so each is handled once.
  delayedRemovals_.erase(split, delayedRemovals_.end());
  for (const DelayedRemoval& removal : due) {
    if (SceneObject* object = removal.object.Get()) Destroy(*object);
    if (Component* component = removal.component.Get()) Destroy(*component);
  }
}

// ---- finding -----------------------------------------------------------------------

SceneObject* World::Find(std::string_view nameOrPath) const {
  // A plain name matches an active object at any depth, the earliest created first. A path starts
  // at a root: "Camp/Tent/Flap" looks for a root named "Camp" and searches "Tent/Flap" below it,
  // going on to the next root of that name if the search fails.
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (SceneObject* object : objects_) {
      if (object->activeInHierarchy_ && object->name_ == nameOrPath) return object;
    }
    return nullptr;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (SceneObject* object : objects_) {
    if (object->transform_.Parent() || object->name_ != rootName) continue;
    Transform* found = object->transform_.Find(nameOrPath.substr(slash + 1));
    if (found && found->Object().activeInHierarchy_) return &found->Object();
  }
  return nullptr;
}

World::TaggedObjects World::WithTag(std::string_view tag) const {
  // A tag that was never used has no list, so a null pointer stands for the empty result. The list
  // holds inactive objects as well, since activation does not touch byTag_.
  auto it = byTag_.find(tag);
  return TaggedObjects(it == byTag_.end() ? nullptr : &it->second);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  const TaggedObjects tagged = WithTag(tag);
  const auto first = tagged.begin();
  return first == tagged.end() ? nullptr : *first;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (SceneObject* object : WithTag(tag)) found.push_back(object);
  return found;
}

SceneObject* World::FindTemplate(std::string_view name) const {
  for (SceneObject* object : templates_) {
    if (!object->transform_.Parent() && object->name_ == name) return object;
  }
  return nullptr;
}

Component* World::FindFirstComponent(const TypeInfo& type) const {
  ++componentScans_;
  for (Component* component : components_) {
    // Tests only the object's activity, so a disabled component on an active object is found too.
    if (component->object_->activeInHierarchy_ && component->Type().IsA(type)) return component;
  }
  return nullptr;
}

// ---- the frame ---------------------------------------------------------------------

void World::Step(double frameSeconds) {
  const SteppingScope stepping(*this);
  // A negative, NaN or infinite frame time counts as 0: the frame still runs, but no clock moves.
  const double unscaled = std::isfinite(frameSeconds) && frameSeconds > 0.0 ? frameSeconds : 0.0;
  ++time.frameCount;
  time.unscaledDeltaTime = unscaled;
  time.realtimeSinceStartup += unscaled;
  const double scale = std::isfinite(time.timeScale) && time.timeScale > 0.0 ? time.timeScale : 0.0;
  // The cap applies before the scale, so at timeScale 2 game time may advance by up to twice
  // kMaxDeltaTime. Real time above takes the full frame length.
  time.deltaTime = std::min(unscaled, GameTime::kMaxDeltaTime) * scale;
  time.time += time.deltaTime;

  RunMainThreadWork();
  RunPhase(FramePhase::PollInput);
  RunPhase(FramePhase::PointerEvents);
  RunPendingStarts();
  RunFixedSteps();
  RunPendingStarts();
  Dispatch(&Component::Update);
  RunInvokes();
  routines_.ResumeAfterUpdate();
  RunPhase(FramePhase::Animation);
  Dispatch(&Component::LateUpdate);
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::GuiBegin);
  Dispatch(&Component::OnGUI);
  RunPhase(FramePhase::GuiEnd);
  routines_.ResumeEndOfFrame();
  RunDelayedRemovals();
  // Objects destroyed during the frame stay in the lists up to this point, though Dispatch already
  // skips their components. Systems see the cleaned lists in the EndOfFrame phase.
  FlushRemovals();
  RunPhase(FramePhase::EndOfFrame);
  // Moved out first, so work requested by one of these items waits for the end of the next frame
  // instead of growing the list being walked.
  std::vector<std::function<void()>> work = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& item : work) item();
}

void World::StepFrames(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void World::StepSeconds(double seconds, double frameSeconds) {
  // Measured in real time, so it also finishes while the game is paused by timeScale. Needs a
  // positive, finite frameSeconds, as that alone moves the clock towards end. The tolerance keeps
  // rounding from adding a frame: 1 second at 0.25 takes 4 steps.
  const double end = time.realtimeSinceStartup + seconds - GameTime::kTolerance;
  while (time.realtimeSinceStartup < end) Step(frameSeconds);
}

// Turns frame time into whole fixed steps and carries the remainder over. With a step of 0.02 and
// a frame of 0.05, two steps run, if the cap allows, and 0.01 waits for the next frame.
void World::RunFixedSteps() {
  fixedStepsLastFrame_ = 0;
  if (time.deltaTime <= 0.0) return;
  fixedAccumulator_ += time.deltaTime;
  const double step = time.fixedDeltaTime;
  // Hooks read time.deltaTime, so it holds the fixed step during each pass and is set back to the
  // frame's value afterwards, ready for Update.
  const double frameDelta = time.deltaTime;
  while (fixedAccumulator_ >= step - 1e-9 && fixedStepsLastFrame_ < GameTime::kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++fixedStepsLastFrame_;
    ++time.fixedStepCount;
    time.fixedTime += step;
    time.inFixedStep = true;
    time.deltaTime = step;
    // Components enabled by the previous pass must get their Start before their first FixedUpdate,
    // as Dispatch skips those not started.
    RunPendingStarts();
    Dispatch(&Component::FixedUpdate);
    routines_.ResumeFixedStep();
    // Objects made by FixedUpdate or a routine start before their first contact.
    RunPendingStarts();
    RunPhase(FramePhase::PhysicsStep);
    time.inFixedStep = false;
    time.deltaTime = frameDelta;
  }
  // Past the cap the backlog is dropped rather than carried into later frames.
  if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
  // The small allowance in the loop condition lets a step run when the accumulator is a hair
  // short, which can leave it slightly below zero.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void World::Dispatch(void (Component::*hook)()) {
  // The count is fixed and access is by index because a hook may attach components, which can
  // reallocate the vector. Those newcomers are not visited in this pass.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component->live_ && component->started_ && !component->removalPending_) (component->*hook)();
  }
}

void World::RunPhase(FramePhase phase) {
  const size_t count = systems_.size();
  for (size_t i = 0; i < count; ++i) systems_[i].second->OnPhase(phase, *this);
}

EngineSystem& World::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  // The reference stays valid through the sort, which moves the owning pointers and not the
  // systems. Systems of equal Order keep the order in which they were added.
  EngineSystem& added = *system;
  systems_.emplace_back(type, std::move(system));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a.second->Order() < b.second->Order(); });
  return added;
}

// ---- invokes -----------------------------------------------------------------------

void World::Invoke(Component& target, std::string_view method, double delay, double interval, bool repeating) {
  InvokeEntry entry;
  entry.target = Ref<Component>(target);
  entry.method = std::string(method);
  // A negative or NaN delay counts as 0. Called from Update, such an invoke runs in the same
  // frame, because RunInvokes follows that dispatch.
  entry.nextTime = time.time + std::max(0.0, delay);
  entry.interval = interval;
  entry.repeating = repeating;
  invokes_.push_back(std::move(entry));
}

void World::Invoke(Component& target, std::function<void()> call, double delay) {
  InvokeEntry entry;
  entry.target = Ref<Component>(target);
  entry.call = std::move(call);
  entry.nextTime = time.time + std::max(0.0, delay);
  invokes_.push_back(std::move(entry));
}

void World::CancelInvoke(const Component& target, std::string_view method) {
  for (InvokeEntry& entry : invokes_) {
    // Only marks the entry, since this may be called from an invoke while RunInvokes walks the
    // list. An empty name matches all entries of the target; a given name cannot match entries
    // made from a function, whose method is empty.
    if (entry.target.Get() == &target && (method.empty() || entry.method == method)) entry.cancelled = true;
  }
}

bool World::IsInvoking(const Component& target, std::string_view method) const {
  for (const InvokeEntry& entry : invokes_) {
    if (!entry.cancelled && entry.target.Get() == &target && (method.empty() || entry.method == method)) return true;
  }
  return false;
}

void World::RunInvokes() {
  // Entries added by the calls below lie past this count and wait for the next frame.
  const size_t count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    InvokeEntry& entry = invokes_[i];
    if (entry.cancelled) continue;
    Component* target = entry.target.Get();
    if (!target || target->removalPending_) {
      entry.cancelled = true;
      continue;
    }
    if (time.time < entry.nextTime - GameTime::kTolerance) continue;
    if (entry.repeating) {
      // At most one call a frame: missed calls of a long frame are skipped.
      if (entry.interval <= 0.0) {
        entry.nextTime = time.time;
      } else {
        while (entry.nextTime <= time.time + GameTime::kTolerance) entry.nextTime += entry.interval;
      }
    } else {
      // Marked before the call, so IsInvoking no longer reports it from inside, and the target can
      // schedule itself anew.
      entry.cancelled = true;
    }
    if (entry.call) {
      // Copied because the call may add invokes and reallocate invokes_, leaving entry dangling.
      // For the same reason entry is not touched after the call.
      std::function<void()> call = entry.call;
      call();
    } else {
      const std::string method = entry.method;
      CallMethod(*target, method);
    }
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());
}

// ---- threads and end of frame ---------------------------------------------------------

void World::PostToMainThread(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mainThreadMutex_);
  mainThreadWork_.push_back(std::move(work));
}

void World::RunMainThreadWork() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    // Swapped out so the lock is not held while the work runs; an item may then post more work
    // without deadlock, and it runs in the next Step.
    work.swap(mainThreadWork_);
  }
  for (auto& item : work) item();
}

// Takes no lock, unlike PostToMainThread, so it is meant for the thread that runs Step.
void World::RequestEndOfFrame(std::function<void()> work) { endOfFrame_.push_back(std::move(work)); }

// ---- references in a live world ----------------------------------------------------------

SceneObject* WorldRefResolver::ResolveObject(const std::string& path, std::string& error) {
  // Compares full paths one by one, so the first object wins when several share a path. The error
  // text is written only on failure.
  for (SceneObject* object : world_.Objects()) {
    if (object->Path() == path) return object;
  }
  error = "no object at path \"" + path + "\"";
  return nullptr;
}

// "Wolf" names a template's root, "Wolf/Body/Head" an object inside it.
SceneObject* WorldRefResolver::ResolveTemplate(const std::string& name, std::string& error) {
  const size_t slash = name.find('/');
  // Without a slash the position is npos, and substr then yields the whole name.
  SceneObject* root = world_.FindTemplate(name.substr(0, slash));
  if (root && slash == std::string::npos) return root;
  if (root) {
    if (Transform* inside = root->GetTransform().Find(name.substr(slash + 1))) return &inside->Object();
  }
  error = "no template object \"" + name + "\"";
  return nullptr;
}

// Fails for any asset and says why in error, as this resolver has only a world to search.
std::shared_ptr<Asset> WorldRefResolver::ResolveAsset(std::string_view kind, const std::string& name,
                                                      std::string& error) {
  error = "no asset registry to find " + std::string(kind) + " \"" + name + "\"";
  return nullptr;
}

}  // namespace prowl
