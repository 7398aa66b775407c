# The bot plays stage 1 with four two-star planets given on the bench at the start: it fields them
# together, the SolorSystem bond reaches its second level, and the match plays to its end.
frames 2
spawn towers/uranus_2 -7 -5.6
spawn towers/mars_2 -5.5 -5.6
spawn towers/saturn_2 -4 -5.6
spawn towers/neptune_2 -2.5 -5.6
until count type:SaturnTower == 1 1
until Canvas/Bonds/SolorSystem.Bond.level >= 2 900
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
