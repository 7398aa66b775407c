# The skills stage played by the bot, with a TV tower of two stars on the board from the start:
# its fighters hold enemies, the shooters shoot at them, fighters fall (and explode), and the
# match plays to its end.
frames 5
spawn towers/tv_2 -4 -0.5
frames 2
set type:TVTower.TowerDefault.isDown false
until count type:MagicProj >= 1 700
until count tag:Dyingfighter >= 1 700
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
expect count type:TVTower >= 1
