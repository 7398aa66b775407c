# scene: stage1
# Neptune and Saturn fight from the board against a heavy that stands still and does not die:
# both shoot, Saturn's full bar opens its window of ring waves, and Neptune's full bar waits,
# pulsing, until the player taps it and the tide rolls out.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/neptune_1 -4 -0.5
spawn towers/saturn_1 1 -0.8
frames 2
set type:NeptuneTower.TowerDefault.isDown false
set type:SaturnTower.TowerDefault.isDown false
frames 2
expect type:NeptuneTower.TowerDefault.towername == "Neptune"
expect type:SaturnTower.TowerDefault.isAutoskill == true

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
press name:SkipButton(Clone)

# Both shoot their homing shots.
until count name:neptune_shot(Clone) >= 1 5
until count name:saturn_shot(Clone) >= 1 5

# Saturn: the full bar opens the window; every attack in it is a ring wave, then the bar empties.
until type:SaturnTower.SaturnTower.isSkill == true 20
until count name:saturn_wave(Clone) >= 1 2
until type:SaturnTower.SaturnTower.isSkill == false 8
expect type:SaturnTower.TowerDefault.CD < 5

# Neptune: a full bar waits for the tap and keeps shooting; the tap sends the tide.
until type:NeptuneTower.TowerDefault.SkillReady == true 20
wait 1
expect type:NeptuneTower.TowerDefault.CD >= 6
expect count name:neptune_wave(Clone) == 0
touch -4 -0.5
frames 3
expect count name:neptune_wave(Clone) == 1
expect type:NeptuneTower.TowerDefault.SkillReady == false
expect type:NeptuneTower.TowerDefault.CD < 6
