# exit: 2
# output: unknown scene "demoo"
scene demoo
expect count tag:Waypoint == 3
