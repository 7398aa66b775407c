# The skills stage played by the bot with a seed on which it fields TV towers: their fighters hold
# enemies, the shooters shoot at them, fighters fall (and explode), and the match plays to its end.
until count type:MagicProj >= 1 700
until count tag:Dyingfighter >= 1 700
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
