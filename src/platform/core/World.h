#pragma once
// A world: the objects of the running scene (and of kept objects and
// templates), the clock, the random source, routines, invokes and the engine
// systems. The main loop, the headless runner and tests advance it one frame
// at a time with Step(), so a fixed frame length and seed give exact runs.

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameTime.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"

namespace prowl {

class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static shortcuts (Physics::Raycast, Input::GetKey,
  // Camera::Main) speak for: the world whose Step is running, and outside any
  // Step the newest world that still lives. Step sets it only for its own
  // length, so stepping one world never re-points another's callers. Code
  // that holds its world (every component) can ask it directly instead.
  static World* Current();

  GameTime time;
  Random random;
  // The seed the world was made with; services that draw from sources of
  // their own (the SDK stand-ins) seed them from it, so a run repeats.
  uint64_t Seed() const { return seed_; }

  // ---- objects ----
  // Created active, under `parent` if given.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A stored object tree: never active, only copied by Instantiate.
  SceneObject& CreateTemplate(std::string name, Transform* parent = nullptr);
  // Copies an object tree (template or live); references inside the tree
  // point at the copies. The copy keeps the original's name.
  SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);

  // Removal takes effect at the end of the frame; the rest of the frame still
  // reads the object. Idempotent.
  void Destroy(SceneObject& object);
  void Destroy(SceneObject& object, double delaySeconds);
  void Destroy(Component& component);
  // Keeps a root object (and its tree) when the scene changes.
  void KeepAcrossLoads(SceneObject& object);
  // Ends that keep: the root goes with the next scene change (a mount kept
  // for the one teleport that carried its rider).
  void EndKeepAcrossLoads(SceneObject& object);
  // The roots a scene change removes: every root not kept. A kept object
  // that sits under such a root by then (a kept player riding a scene's
  // mount) is first moved out to the top, where it stands, so it stays.
  std::vector<SceneObject*> TakeSceneRoots();
  // Removes those roots now (a scene change does this at the end of a frame).
  void RemoveSceneObjects();
  // Carries out due removals now (the frame does it at its end).
  void FlushRemovals();

  // ---- finding ----
  // Active objects by name, or by path of names ("Level/Spawner").
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  // A copy of the list, for callers that change tags or activation while
  // they walk it; a per-frame look-up walks WithTag instead.
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  class TaggedObjects;
  // The active objects with a tag, in creation order, read from the world's
  // own list as the loop goes: nothing is copied, so a frame's look-up
  // allocates nothing. An object created meanwhile is met at the end; one
  // whose tag changes meanwhile may be met twice or missed.
  //   for (SceneObject* enemy : GetWorld().WithTag("Enemy")) ...
  TaggedObjects WithTag(std::string_view tag) const;
  SceneObject* FindTemplate(std::string_view name) const;
  // First component of the type on an active object, in creation order.
  template <class T>
  T* FindFirstComponent() const;
  template <class T>
  std::vector<T*> FindAllComponents() const;
  Component* FindFirstComponent(const TypeInfo& type) const;
  // How many searches over every component ran so far: systems keep lists of
  // what they need, so a steady frame runs none (a test guards it).
  uint64_t ComponentScans() const { return componentScans_; }
  // Live objects (not templates) in creation order, including inactive ones.
  const std::vector<SceneObject*>& Objects() const { return objects_; }
  const std::vector<SceneObject*>& Templates() const { return templates_; }

  // ---- frame ----
  // Runs one frame of `frameSeconds` unscaled seconds.
  void Step(double frameSeconds);
  void StepFrames(int frames, double frameSeconds);
  // Steps whole frames until at least `seconds` of unscaled time passed.
  void StepSeconds(double seconds, double frameSeconds);
  // Fixed steps run in the last frame.
  int FixedStepsLastFrame() const { return fixedStepsLastFrame_; }

  // Objects created while a batch is open get Awake/OnEnable when it closes,
  // in creation order (scene loads and Instantiate use this).
  class LifecycleBatch {
   public:
    explicit LifecycleBatch(World& world);
    ~LifecycleBatch();
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;

   private:
    World& world_;
  };

  // ---- engine systems ----
  template <class S>
  S& System();
  template <class S>
  S* FindSystem() const;
  EngineSystem& AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

  RoutineScheduler& Routines() { return routines_; }

  // ---- services ----
  // What a run hands its world once — the preferences store, the
  // configuration, the asset registry — each reached through its own
  // Of(world) (Prefs::Of(world)). A service given by reference must outlive
  // the world; one given by pointer is the world's to keep. Services outlive
  // every object and engine system of the world. Providing a kind again
  // replaces it.
  template <class S>
  S& Provide(S& service);
  template <class S>
  S& Provide(std::unique_ptr<S> service);
  // Null when none was provided.
  template <class S>
  S* FindService() const;

  // Invokes (see Component::Invoke).
  void Invoke(Component& target, std::string_view method, double delay, double interval, bool repeating);
  void Invoke(Component& target, std::function<void()> call, double delay);
  void CancelInvoke(const Component& target, std::string_view method = {});
  bool IsInvoking(const Component& target, std::string_view method) const;

  // Hands work from another thread (ad and analytics callbacks) to the main
  // thread; it runs at the start of the next frame, before any game code.
  void PostToMainThread(std::function<void()> work);
  void RunMainThreadWork();

  // Called once at the end of the frame after removals (a scene change).
  void RequestEndOfFrame(std::function<void()> work);

 private:
  friend class SceneObject;
  friend class Component;

  void ProvideService(std::type_index type, std::shared_ptr<void> service);
  SceneObject& NewObject(std::string name, Transform* parent, bool isTemplate);
  void Awaken(SceneObject& object);
  void RefreshLive(Component& component);
  void OnComponentAttached(Component& component);
  void OnActivationChanged(SceneObject& object);
  void OnTagChanged(SceneObject& object, const std::string& previousTag);
  void MarkRemoval(SceneObject& object);
  void RemoveNow(SceneObject& root, std::unordered_set<const SceneObject*>& removed);
  void EraseRemoved(const std::unordered_set<const SceneObject*>& removed);
  void RemoveComponentNow(Component& component);
  void RunPendingStarts();
  void RunFixedSteps();
  void RunInvokes();
  void RunDelayedRemovals();
  void RunPhase(FramePhase phase);
  void Dispatch(void (Component::*hook)());
  void CloseBatch();
  SceneObject& CloneTree(const SceneObject& original, Transform* parent,
                         std::unordered_map<uint64_t, Handled*>& copies);
  SceneObject& InstantiateWithPose(const SceneObject& original, Transform* parent, const Vec3* position,
                                   const Quat* rotation);

  struct InvokeEntry {
    Ref<Component> target;
    std::string method;
    std::function<void()> call;
    double nextTime = 0.0;
    double interval = 0.0;
    bool repeating = false;
    bool cancelled = false;
  };
  struct DelayedRemoval {
    Ref<SceneObject> object;
    Ref<Component> component;
    double due = 0.0;
  };

  RoutineScheduler routines_;
  std::vector<std::unique_ptr<SceneObject>> owned_;  // every object, templates too
  std::vector<SceneObject*> objects_;                // live objects, creation order
  std::vector<SceneObject*> templates_;
  std::vector<Component*> components_;  // live components, creation order
  // Looked up by string_view without building a string.
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> byTag_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<SceneObject*> pendingRemovals_;
  std::vector<Component*> pendingComponentRemovals_;
  std::vector<DelayedRemoval> delayedRemovals_;
  std::vector<InvokeEntry> invokes_;
  std::vector<SceneObject*> batchCreated_;
  std::vector<std::function<void()>> endOfFrame_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
  std::mutex mainThreadMutex_;
  std::vector<std::function<void()>> mainThreadWork_;
  uint64_t seed_ = 1;
  uint64_t nextSerial_ = 1;
  int batchDepth_ = 0;
  int fixedStepsLastFrame_ = 0;
  mutable uint64_t componentScans_ = 0;
  double fixedAccumulator_ = 0.0;
};

class World::TaggedObjects {
 public:
  class Iterator {
   public:
    using value_type = SceneObject*;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const std::vector<SceneObject*>* list, size_t at) : list_(list), at_(at) { SkipInactive(); }
    SceneObject* operator*() const { return (*list_)[at_]; }
    Iterator& operator++() {
      ++at_;
      SkipInactive();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(std::default_sentinel_t) const { return !list_ || at_ >= list_->size(); }

   private:
    void SkipInactive() {
      while (list_ && at_ < list_->size() && !(*list_)[at_]->ActiveInHierarchy()) ++at_;
    }
    const std::vector<SceneObject*>* list_ = nullptr;
    size_t at_ = 0;
  };

  explicit TaggedObjects(const std::vector<SceneObject*>* list) : list_(list) {}
  Iterator begin() const { return Iterator(list_, 0); }
  std::default_sentinel_t end() const { return {}; }

 private:
  const std::vector<SceneObject*>* list_;  // null when no object ever had the tag
};

// Resolves content references against a live world: object paths, template
// names; assets only through a given fallback.
class WorldRefResolver : public RefResolver {
 public:
  explicit WorldRefResolver(World& world) : world_(world) {}
  SceneObject* ResolveObject(const std::string& path, std::string& error) override;
  SceneObject* ResolveTemplate(const std::string& name, std::string& error) override;
  std::shared_ptr<Asset> ResolveAsset(std::string_view kind, const std::string& name, std::string& error) override;

 private:
  World& world_;
};

template <class T>
T* World::FindFirstComponent() const {
  ++componentScans_;
  for (Component* component : components_) {
    if (component->object_->ActiveInHierarchy()) {
      if (T* typed = dynamic_cast<T*>(component)) return typed;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindAllComponents() const {
  ++componentScans_;
  std::vector<T*> found;
  for (Component* component : components_) {
    if (component->object_->ActiveInHierarchy()) {
      if (T* typed = dynamic_cast<T*>(component)) found.push_back(typed);
    }
  }
  return found;
}

template <class S>
S& World::System() {
  if (S* existing = FindSystem<S>()) return *existing;
  return static_cast<S&>(AddSystem(typeid(S), std::make_unique<S>(*this)));
}

template <class S>
S& World::Provide(S& service) {
  ProvideService(typeid(S), std::shared_ptr<void>(&service, [](void*) {}));
  return service;
}

template <class S>
S& World::Provide(std::unique_ptr<S> service) {
  S& provided = *service;
  ProvideService(typeid(S), std::shared_ptr<S>(std::move(service)));
  return provided;
}

template <class S>
S* World::FindService() const {
  for (const auto& [type, service] : services_) {
    if (type == typeid(S)) return static_cast<S*>(service.get());
  }
  return nullptr;
}

template <class S>
S* World::FindSystem() const {
  for (const auto& [type, system] : systems_) {
    if (type == typeid(S)) return static_cast<S*>(system.get());
  }
  return nullptr;
}

}  // namespace prowl
