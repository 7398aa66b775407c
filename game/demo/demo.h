#pragma once
// The demo stage: a small scene that shows the platform working without any game rules. A spawner
// sends balls toward a goal that catches them, a patrol walks the waypoints, something spins.
// Scenario scripts and benchmarks use it as a known, fully deterministic scene.
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace td {

// Every `interval` seconds (on a routine) a clone of `ball` appears at the spawner, at most
// `maxBalls` of them (0: no limit). A button can pause and resume it.
class DemoSpawner : public Behaviour {
 public:
  Ref<Object> ball;
  float interval = 0.5f;
  int maxBalls = 0;
  int spawned = 0;
  bool paused = false;

  void Start() override;
  void TogglePause() { paused = !paused; }

  TD_REFLECT(DemoSpawner)

 private:
  Routine SpawnLoop();
};

// Heads for `goal` (the object named "Goal" when none is set) at `speed` units per second, by
// setting its Body's velocity once it starts.
class DemoBall : public Behaviour {
 public:
  float speed = 8;
  Ref<Object> goal;

  void Start() override;

  TD_REFLECT(DemoBall)
};

// Catches balls: counts every ball whose trigger touches it and removes the ball. Counts taps.
class DemoGoal : public Behaviour {
 public:
  int caught = 0;
  int taps = 0;

  void OnTriggerEnter(Collider& other) override;
  void OnTap() override { ++taps; }

  TD_REFLECT(DemoGoal)
};

// Turns its object about z.
class DemoSpinner : public Behaviour {
 public:
  float degreesPerSecond = 90;

  void Update() override;

  TD_REFLECT(DemoSpinner)
};

// Walks the "Waypoint" objects in the order the stage lists them, round and round.
class DemoPatrol : public Behaviour {
 public:
  float speed = 3;
  int next = 0;  // index of the waypoint it walks to
  int laps = 0;

  void Update() override;

  TD_REFLECT(DemoPatrol)
};

void RegisterDemoComponents();

}  // namespace td
