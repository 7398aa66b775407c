# The bot plays stage 1 with a Clock given on the bench at the start: it fields it, taps its
# skill when enemies come near the base, and the match plays to its end. (When the last enemy
# falls during a stop, the match ends frozen in it: the win freezes game time.)
frames 2
# Enemies twice as tough as the stage's own, so that they come near the tower and the base.
set GameData.stageEnemyHealthAdd 1
spawn towers/clock_1 -7 -5.6
until count type:ClockTower == 1 1
until type:ClockTower.TowerDefault.isDown == false 120
until GameData.isclock == true 900
until GameData.isclock == false 10
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
