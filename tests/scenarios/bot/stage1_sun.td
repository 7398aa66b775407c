# The bot plays stage 1 with a two-star Sun given on the bench at the start: it fields it, switches
# it to area blows when a crowd stands in its range and back to the beam for a lone enemy, and the
# match plays to its end.
frames 2
spawn towers/sun_2 -7 -5.6
until count type:SunTower == 1 1
until type:SunTower.TowerDefault.isDown == false 300
until type:SunTower.SunTower.isAreaAttack == true 900
until type:SunTower.SunTower.isAreaAttack == false 900
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
