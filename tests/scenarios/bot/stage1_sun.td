# The bot plays stage 1 with a two-star Sun given on the bench at the start: it fields it, switches
# it to area blows when a crowd stands in its range and back to the beam for a lone enemy, and the
# match plays to its end.
frames 2
# Only the given Sun: the grants at 80 and 120 money are spent beforehand.
set name:Sun100money.Sun100money.CanSetSun2 false
set name:Sun100money.Sun100money.CanSetSun3 false
# Enemies twice as tough as the stage's own, so that they come near the tower and the base.
set GameData.stageEnemyHealthAdd 1
spawn towers/sun_2 -7 -5.6
until count type:SunTower == 1 1
until type:SunTower.TowerDefault.isDown == false 300
until type:SunTower.SunTower.isAreaAttack == true 900
until type:SunTower.SunTower.isAreaAttack == false 900
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
