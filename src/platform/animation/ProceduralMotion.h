#pragma once
// Parameterised motions, so creatures and interface panels animate without
// keyframed art. Each definition becomes one or more clip tracks; values are
// offsets from the bone's rest pose, rotations turn about axes of the bone's
// parent space, and `u` below is the clip time as a fraction of the clip length.
//
//   gait   legs [paths], angle (swing degrees, 20), axis (swing axis, up),
//          lift (degrees, 10), liftAxis (forward), cycles (1), phases
//          (per leg, 0..1; default the alternating pattern 0, .5, .5, 0, 0, ...),
//          mirror (true: legs at odd indices lift the other way round),
//          body (path) and bob (units): the body bobs twice a step cycle.
//          A leg swings by angle·sin(2π(cycles·u + phase)) and lifts while it swings forward.
//   bob    bone, axis (up), amplitude (units), cycles (1), phase (0..1)
//   sway   bone, axis (forward), angle (degrees), cycles (1), phase
//   strike bone, axis (right), angle (degrees), windup (0.3), hit (0.5),
//          back (0.35): pulls back by back·angle until `windup`, lunges to
//          angle by `hit`, eases home by the end
//   curl   bones [paths] (or bone), axis (right), angle: every bone eases to angle
//   fall   bone (the model itself when empty), axis (forward), angle (90),
//          drop (units, 0): tips over and sinks, accelerating, and holds

#include <memory>
#include <vector>

#include "platform/animation/ClipTrack.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

// Appends the tracks of one motion definition ({"type": "gait", ...}); false
// with the failure in `context`.
bool ReadProceduralMotion(const Json& json, float clipLength, std::vector<std::unique_ptr<ClipTrack>>& tracks,
                          ReadContext& context);

}  // namespace prowl
