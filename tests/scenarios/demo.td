# scene: demo
# The demo stage: the spawner sends a ball toward the goal every half second, the goal catches
# them, a patrol walks the waypoints and the spinner turns at 90 degrees a second.

# Stage start: waypoints come in the order the stage lists them, not by name.
expect count tag:Waypoint == 3
expect tag:Waypoint[0].name == "WestGate"
expect tag:Waypoint[1].name == "Bridge"
expect tag:Waypoint[2].name == "EastGate"
expect Path/#2.name == "EastGate"
expect Path/Bridge.position.x == 0
expect count name:ball(Clone) == 0
expect GameData.PlayerHealth == 5

# A routine waiting 0.5 s resumes after exactly 30 frames: balls appear at frames 31 and 61.
wait 1.25
expect count name:ball(Clone) == 2
expect name:Spawner.DemoSpawner.spawned == 2
# The first ball starts moving on frame 33 (after its Start): 43 steps of 8/60 units so far.
expect name:ball(Clone).position.x == -2.266667
expect name:ball(Clone).position.y == 0
expect name:ball(Clone)[1].position.x == -6.266667
expect name:ball(Clone).DemoBall.goal == "Goal"
expect name:ball(Clone).DemoBall.goal.DemoGoal.caught == 0
expect name:ball(Clone).Body.velocity.x == 8
expect name:Spinner.rotation == 112.5
# The patrol spends its first frame arriving at the first waypoint, where it starts.
expect name:Patrol.position.x == -2.3
expect name:Patrol.DemoPatrol.next == 1

# The first ball touches the goal after 115 steps (frame 147) and is removed that frame.
until name:Goal.DemoGoal.caught >= 1 5
expect name:Spinner.rotation == 220.5
expect name:Spawner.DemoSpawner.spawned == 4
expect count tag:Ball == 3

# A tap on the goal reaches its OnTap; the pause button stops the spawner's routine.
touch @name:Goal
expect name:Goal.DemoGoal.taps == 1
press Canvas/PauseButton
expect name:Spawner.DemoSpawner.paused == true
wait 3
expect name:Spawner.DemoSpawner.spawned == 4
expect name:Goal.DemoGoal.caught == 4
expect count tag:Ball == 0

# Resumed, capped at five balls; one more ball placed by hand from the same template.
press Canvas/PauseButton
set name:Spawner.DemoSpawner.maxBalls 5
until name:Spawner.DemoSpawner.spawned == 5 1
spawn demo/ball 0 3
expect count name:ball(Clone) == 2
until count tag:Ball == 0 10
expect name:Goal.DemoGoal.caught == 6
expect name:Spawner.DemoSpawner.spawned == 5

# Fields and flags written by the script take effect.
set name:Spinner.DemoSpinner.degreesPerSecond 0
set name:Patrol.active false
wait 1
expect count type:DemoPatrol == 0
expect name:Patrol.active == false
set name:Patrol.active true
set name:Patrol.DemoPatrol.enabled false
expect count type:DemoPatrol == 1
expect name:Patrol.DemoPatrol.enabled == false
