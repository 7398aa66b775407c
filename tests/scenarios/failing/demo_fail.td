# scene: demo
# exit: 1
# output: line 9: expect name:Goal.DemoGoal.caught == 1: got 0
# output: 1 passed, 1 failed
# A scenario that must fail: no ball can have reached the goal yet after a second and a quarter.

wait 1.25
expect count name:ball(Clone) == 2
expect name:Goal.DemoGoal.caught == 1
