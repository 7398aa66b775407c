# The bot plays stage 1 with four two-star gun kinds given on the bench at the start: it fields them, the
# Gun bond reaches its second level, and the match plays to its end.
frames 2
spawn towers/rifle_2 -7 -5.6
spawn towers/grenade_2 -5.5 -5.6
spawn towers/deagle_2 -4 -5.6
spawn towers/magun_2 -2.5 -5.6
until count type:MaGunTower == 1 1
until Canvas/Bonds/Gun.Bond.level >= 2 900
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
