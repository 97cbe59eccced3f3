/*
 * Turns the JSON definition of an animator controller into an AnimatorController, and finds its
 * parameters, layers and states by name. FromContent runs a Reader over the definition. It stops
 * at the first problem, which the shared ReadContext holds and FromContent turns into the error
 * text. Names are resolved to indices as they are met, so parameters are read before layers and,
 * within a layer, states before the entry and the transitions. Those indices are positions in the
 * controller's vectors, so reordering a vector afterwards would break them.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

#include "platform/animation/ContentFields.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

namespace {

using namespace content_fields;

constexpr std::string_view kAnyState = "Any";
constexpr std::string_view kExitState = "Exit";

// Controllers may name assets (clips, sounds of behaviours), never scene objects.
class ContentOnlyResolver : public RefResolver {
 public:
  explicit ContentOnlyResolver(AssetRegistry& registry) : registry_(registry) {}
  SceneObject* ResolveObject(const std::string& path, std::string& error) override {
    error = "a controller cannot refer to the scene object \"" + path + "\"";
    return nullptr;
  }
  SceneObject* ResolveTemplate(const std::string& name, std::string& error) override {
    error = "a controller cannot refer to the template \"" + name + "\"";
    return nullptr;
  }
  // Goes through the registry, so reading a controller can load the clips it names, and a failed
  // load can fail the controller.
  std::shared_ptr<Asset> ResolveAsset(std::string_view kind, const std::string& name, std::string& error) override {
    return registry_.Load(kind, name, error);
  }

 private:
  AssetRegistry& registry_;
};

// Fills a controller by recursive descent. Each bool method returns false once a failure is
// recorded in the context, and its caller returns at once without reading on. The controller may
// then be partly filled, so it must be thrown away. A Scope adds a key or list index to the
// context while it lives, which is why some are opened just before a Fail.
class Reader {
 public:
  Reader(AnimatorController& controller, ReadContext& context) : c_(controller), cx_(context) {}

  bool Read(const Json& definition) {
    if (!ExpectObject(definition, cx_) || !OnlyKeys(definition, {"parameters", "layers"}, cx_)) return false;
    // Parameters come first because blends, speeds and conditions in the layers look them up in
    // c_.parameters.
    if (definition.contains("parameters") && !ReadParameters(definition["parameters"])) return false;
    if (!definition.contains("layers")) return cx_.Fail("needs \"layers\"");
    ReadContext::Scope scope(cx_, "layers");
    const Json& layers = definition["layers"];
    if (!layers.is_array() || layers.empty()) return cx_.Fail("expected a list of at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) {
      ReadContext::Scope at(cx_, i);
      // The first layer in the list is the base layer, whatever its name.
      if (!ReadLayer(layers[i], i == 0)) return false;
    }
    return true;
  }

 private:
  bool ReadParameters(const Json& json) {
    ReadContext::Scope scope(cx_, "parameters");
    if (!ExpectObject(json, cx_)) return false;
    // A parameter's index is its place in this iteration, since each one is appended or the whole
    // read fails.
    for (const auto& [name, value] : json.items()) {
      ReadContext::Scope at(cx_, name);
      AnimatorParameter parameter;
      parameter.name = name;
      // A plain string gives the type alone, and the default keeps the value AnimatorParameter
      // starts with. The object form can set both.
      const bool shorthand = value.is_string();
      if (shorthand) {
        if (!ValueCodec<AnimatorParameterType>::Read(parameter.type, value, cx_)) return false;
      } else {
        if (!ExpectObject(value, cx_) || !OnlyKeys(value, {"type", "default"}, cx_) ||
            !Required(value, "type", parameter.type, cx_)) {
          return false;
        }
        bool ok = true;
        // The type has to be known by now, as it picks the field that "default" is read into. Bool
        // and Trigger share defaultBool.
        switch (parameter.type) {
          case AnimatorParameterType::Float: ok = Optional(value, "default", parameter.defaultFloat, cx_); break;
          case AnimatorParameterType::Int: ok = Optional(value, "default", parameter.defaultInt, cx_); break;
          case AnimatorParameterType::Bool:
          case AnimatorParameterType::Trigger: ok = Optional(value, "default", parameter.defaultBool, cx_); break;
        }
        if (!ok) return false;
      }
      c_.parameters.push_back(parameter);
    }
    return true;
  }

  bool ReadLayer(const Json& json, bool base) {
    AnimatorLayerDef layer;
    // Set before "weight" is read, so it only stands when the key is absent: an upper layer
    // without a weight starts at 0 and adds nothing to the pose until it is given one.
    layer.defaultWeight = base ? 1.f : 0.f;
    if (!ExpectObject(json, cx_) ||
        !OnlyKeys(json, {"name", "weight", "mask", "entry", "states", "transitions"}, cx_) ||
        !Required(json, "name", layer.name, cx_) || !Optional(json, "weight", layer.defaultWeight, cx_) ||
        !Optional(json, "mask", layer.mask, cx_)) {
      return false;
    }
    // The layer is appended only at the end of this method, so it can't find itself here. Unique
    // names matter because FindLayer answers with the first match.
    if (c_.FindLayer(layer.name) >= 0) return cx_.Fail("a second layer named \"" + layer.name + "\"");
    // Out-of-range weights are pulled in rather than refused: 1.5 becomes 1 and -0.2 becomes 0.
    layer.defaultWeight = std::clamp(layer.defaultWeight, 0.f, 1.f);
    if (json.contains("states")) {
      ReadContext::Scope scope(cx_, "states");
      const Json& states = json["states"];
      if (!states.is_array()) return cx_.Fail("expected a list of states");
      for (size_t i = 0; i < states.size(); ++i) {
        ReadContext::Scope at(cx_, i);
        if (!ReadState(states[i], layer)) return false;
      }
    }
    std::string entry;
    if (!Optional(json, "entry", entry, cx_)) return false;
    // An absent and an empty "entry" are treated alike: entryState keeps its initial value.
    if (!entry.empty()) {
      layer.entryState = IndexOf(layer, entry);
      if (layer.entryState < 0) {
        ReadContext::Scope scope(cx_, "entry");
        return cx_.Fail("no state named \"" + entry + "\" in this layer");
      }
    }
    // Read after all states, so a transition may name a state that stands later in the list.
    if (json.contains("transitions")) {
      ReadContext::Scope scope(cx_, "transitions");
      const Json& transitions = json["transitions"];
      if (!transitions.is_array()) return cx_.Fail("expected a list of transitions");
      for (size_t i = 0; i < transitions.size(); ++i) {
        ReadContext::Scope at(cx_, i);
        if (!ReadTransition(transitions[i], layer)) return false;
      }
    }
    c_.layers.push_back(std::move(layer));
    return true;
  }

  // Matches the plain name only, within one layer; unlike FindState it takes no full path. Returns
  // -1 when absent.
  static int IndexOf(const AnimatorLayerDef& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  bool ReadState(const Json& json, AnimatorLayerDef& layer) {
    AnimatorStateDef state;
    if (!ExpectObject(json, cx_) ||
        !OnlyKeys(json, {"name", "clip", "blend", "speed", "speedParameter", "loop", "behaviours"}, cx_) ||
        !Required(json, "name", state.name, cx_) || !Optional(json, "speed", state.speed, cx_)) {
      return false;
    }
    // "Any" and "Exit" have their own meaning in "from" and "to", so a state of that name could
    // not be told apart from them in a transition.
    if (state.name.empty() || state.name == kAnyState || state.name == kExitState) {
      return cx_.Fail("a state needs a name other than \"\", \"Any\" and \"Exit\"");
    }
    // Only names within one layer must differ. Two layers may each have an "Idle", because their
    // full paths differ.
    if (IndexOf(layer, state.name) >= 0) return cx_.Fail("a second state named \"" + state.name + "\"");
    // Layer "Base Layer" and state "Idle" give "Base Layer.Idle". The layer's name must already be
    // read here.
    state.fullPath = layer.name + "." + state.name;
    state.nameHash = StringToHash(state.name);
    state.fullPathHash = StringToHash(state.fullPath);
    if (json.contains("clip") && json.contains("blend"))
      return cx_.Fail("a state plays a \"clip\" or a \"blend\", not both");
    if (json.contains("clip")) {
      BlendMotion motion;
      if (!Optional(json, "clip", motion.clip, cx_)) return false;
      // A clip reference that reads as null adds no motion, leaving a state without a clip.
      // ReadBlend refuses null clips, so every entry of motions has one, and the loop default
      // below relies on that.
      if (motion.clip) state.motions.push_back(motion);
    }
    if (json.contains("blend")) {
      ReadContext::Scope scope(cx_, "blend");
      if (!ReadBlend(json["blend"], state)) return false;
    }
    // The first motion's clip decides the default for the whole state, even in a blend of looping
    // and non-looping clips; an explicit "loop" then overrides it. This must follow the reading of
    // the motions. A state without motions defaults to not looping.
    state.loop = !state.motions.empty() && state.motions.front().clip->isLooping;
    if (!Optional(json, "loop", state.loop, cx_) ||
        !ReadParameterName(json, "speedParameter", {AnimatorParameterType::Float}, state.speedParameter)) {
      return false;
    }
    if (json.contains("behaviours")) {
      ReadContext::Scope scope(cx_, "behaviours");
      if (!ReadBehaviours(json["behaviours"], state)) return false;
    }
    layer.states.push_back(std::move(state));
    return true;
  }

  bool ReadBlend(const Json& json, AnimatorStateDef& state) {
    if (!ExpectObject(json, cx_) || !OnlyKeys(json, {"parameter", "parameters", "motions"}, cx_)) return false;
    const bool twoD = json.contains("parameters");
    // Exactly one of the two keys must be there: with both the test is true == true, with neither
    // false == false, and both cases fail.
    if (twoD == json.contains("parameter")) return cx_.Fail("a blend needs \"parameter\" (1D) or \"parameters\" (2D)");
    if (twoD) {
      std::vector<std::string> names;
      if (!Optional(json, "parameters", names, cx_)) return false;
      ReadContext::Scope scope(cx_, "parameters");
      if (names.size() != 2) return cx_.Fail("a 2D blend needs two parameter names");
      state.blendParameterX = ParameterOfType(names[0], {AnimatorParameterType::Float});
      state.blendParameterY = ParameterOfType(names[1], {AnimatorParameterType::Float});
      // ParameterOfType has already recorded what went wrong, so returning false is enough.
      if (state.blendParameterX < 0 || state.blendParameterY < 0) return false;
    } else if (!ReadParameterName(json, "parameter", {AnimatorParameterType::Float}, state.blendParameterX)) {
      return false;
    }
    if (!json.contains("motions")) return cx_.Fail("needs \"motions\"");
    ReadContext::Scope scope(cx_, "motions");
    const Json& motions = json["motions"];
    if (!motions.is_array() || motions.empty()) return cx_.Fail("expected a list of at least one motion");
    for (size_t i = 0; i < motions.size(); ++i) {
      ReadContext::Scope at(cx_, i);
      BlendMotion motion;
      const Json& entry = motions[i];
      // The accepted key depends on the kind of blend: a 1D motion with a "position" or a 2D
      // motion with a "threshold" is refused.
      if (!ExpectObject(entry, cx_) || !OnlyKeys(entry, {"clip", twoD ? "position" : "threshold"}, cx_) ||
          !Required(entry, "clip", motion.clip, cx_) ||
          !(twoD ? Required(entry, "position", motion.position, cx_)
                 : Required(entry, "threshold", motion.threshold, cx_))) {
        return false;
      }
      if (!motion.clip) return cx_.Fail("a blend motion needs a clip");
      // Keeps 1D motions sorted with no two thresholds equal: 0, 0.5, 1 passes, while 0, 0.5, 0.5
      // fails at the third. The motions list is empty when the blend starts, since a state can't
      // also have a "clip".
      if (!twoD && !state.motions.empty() && motion.threshold <= state.motions.back().threshold) {
        return cx_.Fail("thresholds must increase");
      }
      state.motions.push_back(motion);
    }
    return true;
  }

  bool ReadBehaviours(const Json& json, AnimatorStateDef& state) {
    if (!json.is_array()) return cx_.Fail("expected a list of behaviours");
    for (size_t i = 0; i < json.size(); ++i) {
      ReadContext::Scope at(cx_, i);
      if (!ExpectObject(json[i], cx_)) return false;
      std::string typeName;
      if (!Required(json[i], "type", typeName, cx_)) return false;
      const BehaviourType* type = FindBehaviourType(typeName);
      if (!type) {
        ReadContext::Scope scope(cx_, "type");
        return cx_.Fail("no state behaviour type named \"" + typeName + "\"");
      }
      // Works on a copy because "type" selects the class and is not one of its fields; it is
      // removed before the rest is read into the behaviour.
      Json fields = json[i];
      fields.erase("type");
      // This instance belongs to the controller and carries the field values from the definition.
      // Animators keep instances of their own.
      std::shared_ptr<StateMachineBehaviour> prototype = type->create();
      if (!ReadFields(*type->fields, type->self(*prototype), fields, cx_)) return false;
      state.behaviours.push_back(std::move(prototype));
    }
    return true;
  }

  bool ReadTransition(const Json& json, AnimatorLayerDef& layer) {
    AnimatorTransition transition;
    std::string from, to;
    if (!ExpectObject(json, cx_) ||
        !OnlyKeys(json, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, cx_) ||
        !Required(json, "from", from, cx_) || !Required(json, "to", to, cx_) ||
        !Optional(json, "duration", transition.duration, cx_) || !Optional(json, "offset", transition.offset, cx_) ||
        !Optional(json, "canTransitionToSelf", transition.canTransitionToSelf, cx_)) {
      return false;
    }
    // Presence of the key counts, not its value, so an "exitTime" of 0 still makes this a
    // transition with an exit time.
    transition.hasExitTime = json.contains("exitTime");
    if (!Optional(json, "exitTime", transition.exitTime, cx_)) return false;
    // Here -1 means either "Any" or an unknown name, so the check below compares the text again.
    // After it, a negative source can only mean "Any".
    const int source = from == kAnyState ? -1 : IndexOf(layer, from);
    if (from != kAnyState && source < 0) {
      ReadContext::Scope scope(cx_, "from");
      return cx_.Fail("no state named \"" + from + "\" in this layer");
    }
    // "Exit" is only understood as a destination and "Any" only as a source. Swapped, they are
    // looked up as state names and fail, because no state can bear them.
    transition.destination = to == kExitState ? AnimatorTransition::kExit : IndexOf(layer, to);
    if (to != kExitState && transition.destination < 0) {
      ReadContext::Scope scope(cx_, "to");
      return cx_.Fail("no state named \"" + to + "\" in this layer");
    }
    if (json.contains("conditions")) {
      ReadContext::Scope scope(cx_, "conditions");
      const Json& conditions = json["conditions"];
      if (!conditions.is_array()) return cx_.Fail("expected a list of conditions");
      for (size_t i = 0; i < conditions.size(); ++i) {
        ReadContext::Scope at(cx_, i);
        AnimatorCondition condition;
        if (!ReadCondition(conditions[i], condition)) return false;
        transition.conditions.push_back(condition);
      }
    }
    // Without either there would be nothing for the transition to wait for.
    if (transition.conditions.empty() && !transition.hasExitTime) {
      return cx_.Fail("a transition needs a condition or an exit time");
    }
    // Appending keeps the order of the definition within each list, which matters because the
    // first transition whose conditions hold is the one that fires.
    if (source < 0) {
      layer.anyStateTransitions.push_back(std::move(transition));
    } else {
      layer.states[static_cast<size_t>(source)].transitions.push_back(std::move(transition));
    }
    return true;
  }

  bool ReadCondition(const Json& json, AnimatorCondition& condition) {
    if (!ExpectObject(json, cx_) || !OnlyKeys(json, {"parameter", "mode", "threshold"}, cx_) ||
        !Required(json, "mode", condition.mode, cx_)) {
      return false;
    }
    // The mode is read first because it decides which parameter types fit. Equals on a Float
    // parameter is refused, for example, while Greater takes Float or Int.
    std::vector<AnimatorParameterType> allowed;
    switch (condition.mode) {
      case ConditionMode::If:
      case ConditionMode::IfNot: allowed = {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}; break;
      case ConditionMode::Greater:
      case ConditionMode::Less: allowed = {AnimatorParameterType::Float, AnimatorParameterType::Int}; break;
      case ConditionMode::Equals:
      case ConditionMode::NotEqual: allowed = {AnimatorParameterType::Int}; break;
    }
    if (!ReadParameterName(json, "parameter", allowed, condition.parameter)) return false;
    // ReadParameterName accepts an absent key and leaves the index at -1, so a condition has to
    // insist on it here.
    if (condition.parameter < 0) return cx_.Fail("needs \"parameter\"");
    const bool numeric = condition.mode != ConditionMode::If && condition.mode != ConditionMode::IfNot;
    // If and IfNot test a flag and need no threshold; one given with them is accepted but not
    // read.
    return numeric ? Required(json, "threshold", condition.threshold, cx_) : true;
  }

  // Reads json[key] as the name of a parameter of one of the allowed types
  // (left at -1 when the key is absent).
  bool ReadParameterName(const Json& json, std::string_view key, const std::vector<AnimatorParameterType>& allowed,
                         int& index) {
    std::string name;
    if (!Optional(json, key, name, cx_)) return false;
    // Optional succeeds for an absent key too, so this separates "not given", which leaves index
    // alone, from a given name that must resolve.
    if (!json.contains(std::string(key))) return true;
    ReadContext::Scope scope(cx_, key);
    index = ParameterOfType(name, allowed);
    return index >= 0;
  }

  // Returns the index, or records the failure itself and returns -1, so callers add no message of
  // their own.
  int ParameterOfType(const std::string& name, const std::vector<AnimatorParameterType>& allowed) {
    const int index = c_.FindParameter(name);
    if (index < 0) {
      cx_.Fail("no parameter named \"" + name + "\"");
      return -1;
    }
    const AnimatorParameterType type = c_.parameters[static_cast<size_t>(index)].type;
    if (std::find(allowed.begin(), allowed.end(), type) == allowed.end()) {
      cx_.Fail("parameter \"" + name + "\" is a " + ValueCodec<AnimatorParameterType>::Write(type).get<std::string>() +
               ", which does not fit here");
      return -1;
    }
    return index;
  }

  // Both references are borrowed from FromContent, whose locals outlive the temporary Reader.
  AnimatorController& c_;
  ReadContext& cx_;
};

// Initialising this constant is what registers the controller kind with its loader. Nothing reads
// the value afterwards, hence maybe_unused.
[[maybe_unused]] const bool kControllerKind =
    AssetRegistry::RegisterKind(AnimatorController::kKind, "controllers",
                                [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
                                  // The registry pointer is dereferenced, so the source must carry
                                  // one.
                                  return AnimatorController::FromContent(source.definition, *source.registry, error);
                                });

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromContent(const Json& definition, AssetRegistry& registry,
                                                                    std::string& error) {
  // The context keeps a pointer to this local, so it must live as long as the reading does. It is
  // also what makes references to scene objects and templates fail.
  ContentOnlyResolver resolver(registry);
  ReadContext context;
  context.resolver = &resolver;
  auto controller = std::make_shared<AnimatorController>();
  // On failure the half-filled controller is dropped and the caller gets null with error set. On
  // success error is not written here.
  if (!Reader(*controller, context).Read(definition)) {
    error = Describe(context);
    return nullptr;
  }
  return controller;
}

// Exact, case-sensitive search. The Reader calls it while the list is in use for reading, so it
// finds only parameters already appended.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Takes a full path or a plain name and returns -1 for a layer out of range or an unknown state.
// Full paths are tried over the whole layer first: "Base Layer.Idle" finds the state Idle of that
// layer even if an earlier state has that whole text as its plain name.
int AnimatorController::FindState(int layer, std::string_view name) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].fullPath == name) return static_cast<int>(i);
  }
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The 32-bit FNV-1a hash: xor in a byte, then multiply, with unsigned arithmetic so that overflow
// wraps. The result is often negative as an int: "a" gives 0xE40C292C, which is -468965076.
// Different texts can share a hash.
int StringToHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  for (char c : text) {
    // Going through uint8_t keeps bytes above 127 from being sign-extended where char is signed,
    // so UTF-8 names hash alike on every platform.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace prowl
