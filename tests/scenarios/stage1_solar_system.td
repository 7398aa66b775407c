# scene: stage1
# All seven planets dragged onto the board light the SolorSystem bond's top level, and every planet
# takes its share of damage; one taken back to the bench drops the bond a level.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
set GameData.Level 10
spawn towers/uranus_1 -7 -5.6
spawn towers/mars_1 -5.5 -5.6
spawn towers/saturn_1 -4 -5.6
spawn towers/earth_1 -2.5 -5.6
spawn towers/neptune_1 -1 -5.6
spawn towers/jupiter_1 0.5 -5.6
spawn towers/sun_1 2 -5.6
frames 3
drag -7 -5.6 -8.4 0.5
drag -5.5 -5.6 -8.4 -1.5
drag -4 -5.6 -4 1.5
drag -2.5 -5.6 -4 -0.5
drag -1 -5.6 1 1.2
drag 0.5 -5.6 1 -0.8
drag 2 -5.6 6.2 1
wait 1
expect count tag:NoSlot == 7
expect Canvas/Bonds/SolorSystem.Bond.level == 4
expect type:UranusTower.TowerDefault.SolarBondamageAdd == 100
expect type:SunTower.TowerDefault.SolarBondamageAdd == 100
expect type:EarthTower.TowerDefault.SolarBondamageAdd == 100

# The Sun back on the bench: six planets are the third level.
drag 6.2 1 2 -5.6
wait 1
expect Canvas/Bonds/SolorSystem.Bond.level == 3
expect type:SunTower.TowerDefault.isDown == true
