# scene: demo
# exit: 2
# output: syntax_error.td:8: unknown command "wiat" (did you mean "wait"?)
# output: syntax_error.td:9: bad selector "nme:Goal.DemoGoal.caught": unknown kind "nme:"
# A script with mistakes runs nothing: every one is reported with its line.

expect count name:ball(Clone) == 0
wiat 1
expect nme:Goal.DemoGoal.caught == 0
