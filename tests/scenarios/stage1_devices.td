# scene: stage1
# The Camera, the Earphone and the Phone fight from the board against a heavy that stands still
# and does not die: the Camera's white flashes and red skill beam, the Earphone's bullets and its
# skill bullet, the Phone's bullets and its burst; then the clock stop holds all three.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/camera_1 -4 1.5
spawn towers/earphone_1 -4 -0.5
spawn towers/phone_1 1 1.2
frames 2
set type:CameraTower.TowerDefault.isDown false
set type:EarphoneTower.TowerDefault.isDown false
set type:PhoneTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 3
expect type:CameraTower.TowerDefault.towername == "Camera"
expect name:camera_1(Clone)/Laser.LineRenderer.enabled == false

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
press name:SkipButton(Clone)

# Camera: a white flash hits at once and thins away; no bullet flies.
until type:CameraTower.TowerDefault.AttackCount >= 1 5
expect name:camera_1(Clone)/Laser.LineRenderer.enabled == true
expect name:camera_1(Clone)/Laser.LineRenderer.startColor.g == 1
expect type:CameraTower.TowerDefault.TotaldamageShow > 0
wait 0.4
expect name:camera_1(Clone)/Laser.LineRenderer.enabled == false
# Its full bar turns the next flash into the red skill beam.
until type:CameraTower.TowerDefault.CD == 4 10
until type:CameraTower.TowerDefault.CD == 0 5
expect name:camera_1(Clone)/Laser.LineRenderer.enabled == true
expect name:camera_1(Clone)/Laser.LineRenderer.startColor.r == 1
expect name:camera_1(Clone)/Laser.LineRenderer.startColor.g == 0

# Earphone: its bullets, then its skill bullet.
until count name:earphone_shot(Clone) >= 1 5
until count name:earphone_skill(Clone) >= 1 10
expect type:EarphoneTower.TowerDefault.TotaldamageShow > 0

# Phone: its bullets until the bar is full, then the burst of skill shots, and the bar is empty.
until count name:phone_shot(Clone) >= 1 5
until type:PhoneTower.TowerDefault.CD == 6 10
until count name:phone_skill(Clone) >= 1 5
until type:PhoneTower.TowerDefault.CD == 0 5
expect type:PhoneTower.TowerDefault.TotaldamageShow > 0

# The clock stop: none of the three fires; each goes on afterwards.
set GameData.isclock true
wait 1
set type:CameraTower.TowerDefault.AttackCount 0
set type:EarphoneTower.TowerDefault.AttackCount 0
set type:PhoneTower.TowerDefault.AttackCount 0
wait 2
expect type:CameraTower.TowerDefault.AttackCount == 0
expect type:EarphoneTower.TowerDefault.AttackCount == 0
expect type:PhoneTower.TowerDefault.AttackCount == 0
expect count name:earphone_shot(Clone) == 0
expect count name:phone_shot(Clone) == 0
set GameData.isclock false
until type:CameraTower.TowerDefault.AttackCount >= 1 3
until type:EarphoneTower.TowerDefault.AttackCount >= 1 3
until type:PhoneTower.TowerDefault.AttackCount >= 1 3
