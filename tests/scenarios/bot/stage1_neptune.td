# The bot plays stage 1 with a two-star Neptune given on the bench at the start: it fields it, taps
# it when its bar is full and enemies come near the base, its tide rolls out, and the match plays to
# its end.
frames 2
spawn towers/neptune_2 -7 -5.6
until count type:NeptuneTower == 1 1
until type:NeptuneTower.TowerDefault.isDown == false 300
until count type:NeptuneSkill >= 1 900
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
