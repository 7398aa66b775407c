# scene: stage1
# Savings pay out in Suns: the first time the money reaches 80 a two-star Sun appears on the
# bench, the first time it reaches 120 a three-star one; never again after that.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
set GameData.Money 85
frames 3
expect count name:sun_2(Clone) == 1
expect count name:sun_3(Clone) == 0
set GameData.Money 130
frames 3
expect count name:sun_3(Clone) == 1
set GameData.Money 200
frames 3
expect count name:sun_2(Clone) == 1
expect count name:sun_3(Clone) == 1
