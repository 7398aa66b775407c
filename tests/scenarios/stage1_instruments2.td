# scene: stage1
# The ElecMusic, the Piano and the Violin fight from the board against a heavy that stands still
# and does not die: the ElecMusic's musicians answer its shots, the Piano's field weakens the heavy
# and ends, the Violin's tap sends its skill shots, their tracks fade in, and the clock stop
# holds all three.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/violin_1 -4 1.5
spawn towers/piano_1 -4 -0.5
spawn towers/elecmusic_1 1 1.2
frames 2
set type:ViolinTower.TowerDefault.isDown false
set type:PianoTower.TowerDefault.isDown false
set type:ElecMusicTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 3
expect type:PianoTower.TowerDefault.towername == "Piano"

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
set name:heavy(Clone).EnemyDefault.defance 40
press name:SkipButton(Clone)

# Each kind shoots.
until count name:elecmusic_shot(Clone) >= 1 5
until count name:piano_shot(Clone) >= 1 5
until count name:violin_shot(Clone) >= 1 5

# ElecMusic: a full bar brings a musician below the tower, and its shots are answered with notes.
until count type:ElecMusicfighter >= 1 10
frames 2
expect type:ElecMusicfighter.position.y < 1
until count name:elecmusic_note(Clone) >= 1 5

# Piano: the field lowers the heavy's defence while it lives (skill damage rate 150: 15), and
# gives it back when it ends.
until count name:piano_field(Clone) == 1 10
frames 3
expect name:heavy(Clone).EnemyDefault.defance == 25
expect type:PianoTower.PianoTower.isSkilling == true
until count name:piano_field(Clone) == 0 7
expect name:heavy(Clone).EnemyDefault.defance == 40
expect type:PianoTower.TowerDefault.CD < 6

# Violin: a full bar waits for the tap; the tap sends a skill shot at the heavy.
until type:ViolinTower.TowerDefault.SkillReady == true 10
wait 1
expect type:ViolinTower.TowerDefault.SkillReady == true
expect count name:violin_skill_shot(Clone) == 0
touch @type:ViolinTower
until count name:violin_skill_shot(Clone) >= 1 1
expect type:ViolinTower.TowerDefault.SkillReady == false

# All three have hurt the heavy, and their tracks play.
expect type:ViolinTower.TowerDefault.TotaldamageShow > 0
expect type:PianoTower.TowerDefault.TotaldamageShow > 0
expect type:ElecMusicTower.TowerDefault.TotaldamageShow > 0
expect type:ViolinPlay.AudioSource.volume == 0.2
expect type:PianoMusicPlay.AudioSource.volume == 0.2
expect type:ElecMusicPlay.AudioSource.volume == 0.2

# The clock stop: none of the three shoots, and no musician answers.
set GameData.isclock true
wait 1
set type:ViolinTower.TowerDefault.AttackCount 0
set type:PianoTower.TowerDefault.AttackCount 0
set type:ElecMusicTower.TowerDefault.AttackCount 0
wait 2
expect type:ViolinTower.TowerDefault.AttackCount == 0
expect type:PianoTower.TowerDefault.AttackCount == 0
expect type:ElecMusicTower.TowerDefault.AttackCount == 0
expect count name:elecmusic_note(Clone) == 0
set GameData.isclock false
until type:ElecMusicTower.TowerDefault.AttackCount >= 1 3
until count name:elecmusic_note(Clone) >= 1 3
