# scene: stage1
# The seven guns fight from the board: each fires its rounds, empties its magazine, reloads it
# (the whole magazine or one round at a time) and fires its skill shot, against a heavy that
# stands still and does not die, so every gun keeps cycling while the wave runs.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

# One gun on each cell around the heavy's spot; the Sniper reaches it from the far column.
spawn towers/rifle_1 -4 1.5
spawn towers/shotgun_1 -4 -0.5
spawn towers/grenade_1 -4 -2.3
spawn towers/magun_1 1 1.2
spawn towers/deagle_1 1 -0.8
spawn towers/magicgun_1 1 -2.5
spawn towers/sniper_1 -8.4 0.5
frames 2
set type:RifleTower.TowerDefault.isDown false
set type:ShotgunTower.TowerDefault.isDown false
set type:grenadeTower.TowerDefault.isDown false
set type:MaGunTower.TowerDefault.isDown false
set type:DeagleTower.TowerDefault.isDown false
set type:MagicGunTower.TowerDefault.isDown false
set type:SniperTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 7
# Every gun starts with a full magazine (the Rifle's 8 rounds, the Deagle's 6).
expect type:RifleTower.TowerDefault.CD == 8
expect type:DeagleTower.TowerDefault.CD == 6
expect type:DeagleTower.TowerDefault.towername == "Deagle"

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
press name:SkipButton(Clone)

# Rifle: every round is its skill round; after a magazine it reloads the whole of it at once.
until count name:rifle_skill(Clone) >= 1 5
until type:RifleTower.RifleTower.isReloading == true 10
expect type:RifleTower.TowerDefault.CD == 0
until type:RifleTower.RifleTower.isReloading == false 5
expect type:RifleTower.TowerDefault.CD >= 7

# grenade: shells that burst where they land.
until count name:grenade_skill(Clone) >= 1 10
until count name:grenade_boom(Clone) >= 1 10
until type:grenadeTower.grenadeTower.isReloading == true 20
until type:grenadeTower.grenadeTower.isReloading == false 10

# MaGun: each round quickens the next until the reload gives the added speed back.
until type:MaGunTower.MaGunTower.addspeed > 0 10
until count name:magun_shot(Clone) >= 1 5
until type:MaGunTower.MaGunTower.isReloading == true 30
expect type:MaGunTower.MaGunTower.addspeed == 0
until type:MaGunTower.MaGunTower.isReloading == false 10

# Deagle: its last round is the critical skill round, then it reloads one round at a time.
until count name:deagle_shot(Clone) >= 1 10
until count name:deagle_skill(Clone) >= 1 20
until type:DeagleTower.DeagleTower.isReloading == true 10
until type:DeagleTower.TowerDefault.CD == 3 10
until type:DeagleTower.DeagleTower.isReloading == false 10
expect type:DeagleTower.TowerDefault.CD == 6

# Shotgun: five pellets a shot, the wider piercing spread as its last shell.
until count name:shotgun_shot(Clone) >= 5 10
until count name:shotgun_skill(Clone) >= 5 20
until type:ShotgunTower.ShotgunTower.isReloading == true 10
until type:ShotgunTower.ShotgunTower.isReloading == false 10

# Sniper: its magazine, then the extra skill round, then one reload.
until count name:sniper_shot(Clone) >= 1 10
until count name:sniper_skill(Clone) >= 1 20
until type:SniperTower.SniperTower.isReloading == true 10
until type:SniperTower.SniperTower.isReloading == false 20

# MagicGun: bullet, laser, blast in turn, across its reloads.
until type:MagicGunTower.MagicGunTower.Attackstatus == 2 10
expect name:magicgun_1(Clone)/Laser.LineRenderer.enabled == true
wait 0.4
expect name:magicgun_1(Clone)/Laser.LineRenderer.enabled == false
until count name:magicgun_skill(Clone) >= 1 10
until count name:magicgun_blast(Clone) >= 1 10
until type:MagicGunTower.MagicGunTower.isReloading == true 20
until type:MagicGunTower.MagicGunTower.isReloading == false 10

# Every gun has hit the heavy by now.
expect type:RifleTower.TowerDefault.TotaldamageShow > 0
expect type:grenadeTower.TowerDefault.TotaldamageShow > 0
expect type:MaGunTower.TowerDefault.TotaldamageShow > 0
expect type:DeagleTower.TowerDefault.TotaldamageShow > 0
expect type:ShotgunTower.TowerDefault.TotaldamageShow > 0
expect type:SniperTower.TowerDefault.TotaldamageShow > 0
expect type:MagicGunTower.TowerDefault.TotaldamageShow > 0

# The clock stop: no gun fires, and each resumes with the magazine it had.
set GameData.isclock true
frames 2
set type:RifleTower.TowerDefault.Totaldamage 0
set type:RifleTower.TowerDefault.TotaldamageShow 0
wait 2
expect type:RifleTower.TowerDefault.TotaldamageShow == 0
expect count name:rifle_skill(Clone) == 0
set GameData.isclock false
until count name:rifle_skill(Clone) >= 1 3
