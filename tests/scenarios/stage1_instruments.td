# scene: stage1
# The Guitar, the Bass and the Drum fight from the board against a heavy that stands still and
# does not die: the Guitar's volleys grow to six shots, the Bass sends its sound wave, the Drum
# strikes with its shock ring, each kind's track fades in, and the clock stop holds all three.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/guitar_1 -4 -0.5
spawn towers/bass_1 1 1.2
spawn towers/drum_1 -4 -2.3
frames 2
set type:GuitarTower.TowerDefault.isDown false
set type:BassTower.TowerDefault.isDown false
set type:DrumTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 3
expect type:BassTower.TowerDefault.towername == "Bass"
expect type:DrumTower.DrumTower.Force == 6

# The heavy stands on the road up from W2 to W3, walking toward W3.
spawn enemies/heavy -1.5 -1.2
set name:heavy(Clone).PathFollower.currentWaypointIndex 3
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
press name:SkipButton(Clone)

# Guitar: volleys of one, two, three ... six shots; its bar counts attacks and empties by itself.
until type:GuitarTower.GuitarTower.status == 3 10
until type:GuitarTower.GuitarTower.status == 6 10
until type:GuitarTower.TowerDefault.CD == 0 10
until type:GuitarTower.GuitarTower.status == 1 10
expect type:GuitarTower.TowerDefault.TotaldamageShow > 0

# Bass: physical shots, then the sound wave through where the heavy stands.
until count name:bass_shot(Clone) >= 1 5
until count name:bass_wave(Clone) >= 1 10
expect name:bass_wave(Clone).BassSkill.damageType == 1
expect name:bass_wave(Clone).BassSkill.Destroytime == 0.4
until count name:bass_wave(Clone) == 0 2
expect type:BassTower.TowerDefault.TotaldamageShow > 0

# Drum: shots, then the shock ring that swells and fades in about a tenth of a second.
until count name:drum_shot(Clone) >= 1 5
# Knocked up the road by now, the heavy is set back within the Drum's reach, nearest the end.
set name:heavy(Clone).position.y -1.2
set name:heavy(Clone).PathFollower.movedistance 30
until count name:drum_ring(Clone) >= 1 10
# The ring pushes the heavy away from the drum, but only along its road: up toward W3.
frames 2
expect name:heavy(Clone).DrumKnockback.speed > 0
until count name:drum_ring(Clone) == 0 1
wait 1
expect name:heavy(Clone).PathFollower.movedistance < 29.9
expect name:heavy(Clone).position.x == -1.5
expect name:heavy(Clone).position.y > -1.1
expect type:DrumTower.TowerDefault.TotaldamageShow > 0
expect type:DrumTower.TowerDefault.AttackCount >= 4

# Each kind's track has faded in beside the others; a kind not on the board stays silent.
expect Music/Guitar.AudioSource.volume == 0.2
expect Music/Bass.AudioSource.volume == 0.2
expect Music/Drum.AudioSource.volume == 0.2
expect Music/Piano.AudioSource.volume == 0

# The clock stop: no shot, wave or ring leaves; the shots already flying land first. The heavy
# goes back to where it started, within every tower's reach.
set GameData.isclock true
set name:heavy(Clone).position.y -1.2
wait 0.5
set type:GuitarTower.TowerDefault.TotaldamageShow 0
set type:BassTower.TowerDefault.TotaldamageShow 0
set type:DrumTower.TowerDefault.TotaldamageShow 0
set type:GuitarTower.TowerDefault.Totaldamage 0
set type:BassTower.TowerDefault.Totaldamage 0
set type:DrumTower.TowerDefault.Totaldamage 0
wait 3
expect type:GuitarTower.TowerDefault.TotaldamageShow == 0
expect type:DrumTower.TowerDefault.TotaldamageShow == 0
expect count name:guitar_shot(Clone) == 0
expect count name:drum_ring(Clone) == 0
expect count name:bass_shot(Clone) == 0
expect name:heavy(Clone).position.y == -1.2
set GameData.isclock false
until count name:guitar_shot(Clone) >= 1 3
until type:DrumTower.TowerDefault.TotaldamageShow > 0 3
