/*
 * A routine clones balls on a timer, each ball takes its velocity once as it starts, and the goal
 * counts and destroys the balls that touch it. The spinner and the patrol move apart from that,
 * each scaled by the frame time.
 */
#include "game/demo/demo.h"

#include "engine/core/components.h"
#include "engine/core/reflect_define.h"
#include "game/match/SceneNames.h"

namespace td {

void DemoSpawner::Start() { StartRoutine(SpawnLoop()); }

Routine DemoSpawner::SpawnLoop() {
  while (true) {
    co_await Wait(interval);
    // Pause and limit are tested after each wait and only skip the spawn, so the routine lives on
    // and a resumed spawner acts at its next wake.
    if (paused || !ball || (maxBalls > 0 && spawned >= maxBalls)) continue;
    Instantiate(*ball, object().position());
    ++spawned;
  }
}

void DemoBall::Start() {
  if (!goal) goal = FindObject(names::Goal);
  Body* body = GetComponent<Body>();
  // The aim is taken once, so a goal that moves later is not followed.
  if (goal && body) body->velocity = (goal->position() - object().position()).Normalized() * speed;
}

void DemoGoal::OnTriggerEnter(Collider& other) {
  Object& o = other.object();
  // A ball touching with two colliders, or already caught this frame, counts once.
  if (o.pendingDestroy() || !o.GetComponent<DemoBall>()) return;
  ++caught;
  Destroy(&o);
}

void DemoSpinner::Update() { object().localRotation += degreesPerSecond * Time::deltaTime(); }

void DemoPatrol::Update() {
  std::vector<Object*> points = FindGameObjectsWithTag(tags::Waypoint);
  if (points.empty()) return;
  // The list is fetched anew each frame and may be shorter than before, so the index is checked
  // before use.
  if (next < 0 || next >= static_cast<int>(points.size())) next = 0;
  Vec3 here = object().position();
  Vec3 target = points[next]->position();
  Vec3 to = target - here;
  float step = speed * Time::deltaTime();
  // Landing on the point when the step would reach it prevents overshooting. At speed 3 a 0.1 s
  // frame gives a step of 0.3: from 0.2 away it lands, from 1.0 away it stops 0.7 short.
  if (to.Length() <= step) {
    object().SetPosition(target);
    // A lap counts on reaching the last waypoint, before the walk back to the first.
    if (++next == static_cast<int>(points.size())) {
      next = 0;
      ++laps;
    }
  } else {
    object().SetPosition(here + to.Normalized() * step);
  }
}

void RegisterDemoComponents() {
  auto& r = ComponentRegistry::Get();
  r.Register<DemoSpawner>("DemoSpawner");
  r.Register<DemoBall>("DemoBall");
  r.Register<DemoGoal>("DemoGoal");
  r.Register<DemoSpinner>("DemoSpinner");
  r.Register<DemoPatrol>("DemoPatrol");
}

TD_FIELDS_OF(DemoSpawner, Behaviour)
  TD_FIELD(ball) TD_FIELD(interval) TD_FIELD(maxBalls) TD_FIELD(spawned) TD_FIELD(paused)
  TD_METHOD(TogglePause)
TD_FIELDS_END

TD_FIELDS_OF(DemoBall, Behaviour)
  TD_FIELD(speed) TD_FIELD(goal)
TD_FIELDS_END

TD_FIELDS_OF(DemoGoal, Behaviour)
  TD_FIELD(caught) TD_FIELD(taps)
TD_FIELDS_END

TD_FIELDS_OF(DemoSpinner, Behaviour)
  TD_FIELD(degreesPerSecond)
TD_FIELDS_END

TD_FIELDS_OF(DemoPatrol, Behaviour)
  TD_FIELD(speed) TD_FIELD(next) TD_FIELD(laps)
TD_FIELDS_END

}  // namespace td
