# scene: stage1
# The Clock fights from the board beside a Computer and a Rifle: one shot a second until its
# energy is full and it flashes, then a tap stops the clock. The heavy stops walking, the other
# towers hold their fire, and the Clock alone fires its bursting bullets until the stop is over.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/clock_1 1 -0.8
spawn towers/computer_1 1 1.2
spawn towers/rifle_1 -4 -0.5
frames 2
set type:ClockTower.TowerDefault.isDown false
set type:ComputerTower.TowerDefault.isDown false
set type:RifleTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 3

# A heavy that walks slowly and does not die.
spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0.05
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
press name:SkipButton(Clone)

# One shot a second; an uncharged tap does nothing.
until count name:clock_shot(Clone) >= 1 5
until type:ClockTower.TowerDefault.AttackCount >= 3 5
expect type:ClockTower.TowerDefault.AttackCount <= 3
expect type:ClockTower.ClockTower.clockdamage == 65
touch @type:ClockTower
frames 2
expect GameData.isclock == false

# Full energy: the next shot raises the ready flag and the tower flashes.
until type:ClockTower.TowerDefault.SkillReady == true 15
frames 40
expect type:ClockTower.SpriteRenderer.color.a < 1
touch @type:ClockTower
frames 2
expect GameData.isclock == true
expect type:ClockTower.ClockTower.isSkilling == true
expect type:ClockTower.TowerDefault.CD == 0
expect type:ClockTower.SpriteRenderer.color.a == 1

# Frozen: the heavy does not walk and the Rifle and the Computer stop counting attacks, while
# the Clock fires its bursting bullets.
set type:RifleTower.TowerDefault.AttackCount 0
set type:ComputerTower.TowerDefault.AttackCount 0
set type:ClockTower.TowerDefault.AttackCount 0
set name:heavy(Clone).PathFollower.movedistance 1000
until count name:clock_skill(Clone) >= 1 2
until count name:clock_boom(Clone) >= 1 2
wait 1.2
expect type:RifleTower.TowerDefault.AttackCount == 0
expect type:ComputerTower.TowerDefault.AttackCount == 0
expect type:ClockTower.TowerDefault.AttackCount == 0
expect name:heavy(Clone).PathFollower.movedistance == 1000
expect GameData.isclock == true
# The screen is shaded while the clock stands still.
expect Canvas/ClockStopShade.Image.color.a > 0.25

# The stop ends after its three seconds; everything moves again and the Clock charges anew.
until GameData.isclock == false 3
expect type:ClockTower.ClockTower.isSkilling == false
wait 0.3
expect Canvas/ClockStopShade.Image.color.a == 0
until type:RifleTower.TowerDefault.AttackCount >= 1 3
until type:ClockTower.TowerDefault.AttackCount >= 1 3
expect type:ClockTower.TowerDefault.CD >= 1
expect name:heavy(Clone).PathFollower.movedistance < 1000
