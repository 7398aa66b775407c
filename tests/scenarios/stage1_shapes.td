# scene: stage1
# The two shapes fight from the board against a heavy that barely walks and does not die: the
# Round sends its kept ice ball again and again and slows the heavy, the Triangle fires, fills its
# bar and boosts its attack speed for three seconds; the clock stop freezes both.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/round_1 -4 1.5
spawn towers/triangle_1 1 -0.8
frames 2
set type:RoundTower.TowerDefault.isDown false
set type:TriangleTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 2
expect type:RoundTower.TowerDefault.towername == "Round"
expect type:TriangleTower.TowerDefault.towername == "Triangle"

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0.01
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
# The preparation phase goes on: the heavy is the only enemy on the field.

# Round: one ice ball in flight at the heavy; its hit slows the heavy by a quarter, once only.
until count name:round_shot(Clone) == 1 5
until type:RoundTowerProjectile.RoundTowerProjectile.isActive == true 2
until count type:IceDebuff == 1 5
expect count type:IceDebuff == 1
expect name:heavy(Clone).EnemyDefault.Speed == 0.0075
until count name:slow_icon(Clone) == 1 1
# A few more shots and hits; the slow is renewed, never doubled.
wait 3.5
expect count type:IceDebuff == 1
expect count name:slow_icon(Clone) == 1
expect name:heavy(Clone).EnemyDefault.Speed == 0.0075
expect count name:round_shot(Clone) <= 1
expect type:RoundTower.TowerDefault.TotaldamageShow > 0

# Triangle: new shots each time; a full bar turns into the three-second boost with its ring.
until count name:triangle_shot(Clone) >= 1 5
until type:TriangleTower.TriangleTower.isskill == true 15
expect type:TriangleTower.TowerDefault.BasicattackSpeed == 2.1
expect count name:triangle_boost(Clone) == 1
until type:TriangleTower.TowerDefault.attackSpeed >= 2.1 1
until type:TriangleTower.TriangleTower.isskill == false 4
expect type:TriangleTower.TowerDefault.BasicattackSpeed == 1.5
expect type:TriangleTower.TowerDefault.CD == 0
expect type:TriangleTower.TowerDefault.TotaldamageShow > 0
frames 2
expect count name:triangle_boost(Clone) == 0

# The clock stop: neither shape fires, nor does either timer run. (Attacks are counted per wave,
# so in the preparation phase the timers and the bar tell.)
set GameData.isclock true
frames 2
set type:RoundTower.RoundTower.attackTimer 0.5
set type:TriangleTower.TriangleTower.attackTimer 0.5
set type:TriangleTower.TowerDefault.CD 0
wait 2
expect type:RoundTower.RoundTower.attackTimer == 0.5
expect type:TriangleTower.TriangleTower.attackTimer == 0.5
expect type:TriangleTower.TowerDefault.CD == 0
set GameData.isclock false
until type:TriangleTower.TowerDefault.CD == 1 1
until type:RoundTower.RoundTower.attackTimer < 0.1 1
expect GameData.ispreparing == true
