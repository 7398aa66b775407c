# scene: stage1
# The Ipad fights from the board: it shoots a heavy that stands still, and with a full bar lays
# its turning field, which pulses on the heavy while the tower holds its fire; through a clock
# stop the field stands still but keeps pulsing.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/ipad_1 -4 -0.5
frames 2
set type:IpadTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 1
expect type:IpadTower.TowerDefault.towername == "Ipad"
expect type:IpadTower.TowerDefault.bondname[1] == "Massacre"

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
press name:SkipButton(Clone)

# Its shots charge the bar one step each.
until count name:ipad_shot(Clone) >= 1 10
until type:IpadTower.TowerDefault.AttackCount >= 2 5
expect type:IpadTower.IpadTower.isSkilling == false

# A full bar: the field around the tower, four fifths of its range across the middle.
until count name:ipad_skill(Clone) == 1 10
frames 1
expect type:IpadTower.IpadTower.isSkilling == true
expect name:ipad_skill(Clone).position.x == -4
expect name:ipad_skill(Clone).scale.x == 3.2
expect name:ipad_skill(Clone).IpadSkill.targets[0].name == "heavy(Clone)"
# It turns a fifth of a degree a frame, and the tower fires nothing while it lives.
set type:IpadTower.TowerDefault.AttackCount 0
set name:ipad_skill(Clone).rotation 0
wait 1
expect type:IpadTower.TowerDefault.AttackCount == 0
expect name:ipad_skill(Clone).rotation > 11.9
expect name:ipad_skill(Clone).rotation < 12.1

# The clock stop: the tower and the field's turn stand still, its pulses go on.
set GameData.isclock true
frames 1
set type:IpadTower.TowerDefault.Totaldamage 0
set type:IpadTower.TowerDefault.TotaldamageShow 0
set name:ipad_skill(Clone).rotation 10
wait 1.1
expect type:IpadTower.TowerDefault.TotaldamageShow > 0
expect name:ipad_skill(Clone).rotation == 10
set GameData.isclock false

# Ten pulses and it is gone; the tower starts again from an empty bar.
until count name:ipad_skill(Clone) == 0 5
frames 1
expect type:IpadTower.IpadTower.isSkilling == false
expect type:IpadTower.TowerDefault.CD == 0
expect type:IpadTower.TowerDefault.AttackCount == 0
until type:IpadTower.TowerDefault.AttackCount >= 1 3
