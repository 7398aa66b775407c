# scene: stage1
# Jupiter and Mars fight from the board against a heavy that barely walks and does not die:
# Jupiter's shots burst on it and the full-energy one stuns it; Mars fires its plain shots, then
# its skill shot that bursts and empties the bar; the clock stop freezes both.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/jupiter_1 -4 1.5
spawn towers/mars_1 1 -0.8
frames 2
set type:JupiterTower.TowerDefault.isDown false
set type:MarsTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 2
expect type:JupiterTower.TowerDefault.towername == "Jupiter"
expect type:MarsTower.TowerDefault.towername == "Mars"

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0.01
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000

# Jupiter: its spinning shot flies and bursts; every burst fills the bar by one.
until count name:jupiter_shot(Clone) == 1 5
until count name:jupiter_blast(Clone) == 1 3
expect type:JupiterTower.TowerDefault.TotaldamageShow > 0
expect count type:dizzyDebuff == 0
# The shot fired with a full bar stuns the heavy, with its icon, and empties the bar.
until type:JupiterProjectile.JupiterProjectile.isskill == true 10
expect type:JupiterTower.TowerDefault.CD == 0
until count type:dizzyDebuff == 1 3
until count name:stun_icon(Clone) == 1 1

# Mars: plain shots fill its bar; the skill shot leaves with a full bar, empties it and bursts.
until type:MarsTower.TowerDefault.CD >= 1 3
expect type:MarsTower.TowerDefault.TotaldamageShow > 0
until count name:mars_skill_shot(Clone) == 1 10
expect type:MarsTower.TowerDefault.CD == 0
until count name:mars_blast(Clone) == 1 3
until count name:mars_skill_shot(Clone) == 0 1

# The clock stop: neither fires, nor does either timer run.
set GameData.isclock true
frames 2
set type:JupiterTower.JupiterTower.attackTimer 0.5
set type:MarsTower.MarsTower.attackTimer 0.5
wait 2
expect type:JupiterTower.JupiterTower.attackTimer == 0.5
expect type:MarsTower.MarsTower.attackTimer == 0.5
set GameData.isclock false
until type:MarsTower.MarsTower.attackTimer < 0.1 1
expect GameData.ispreparing == true
