# scene: stage1
# The Sun burns a heavy that stands still with its growing beam, then its mode button turns it to
# area blows; the Earth shoots the heavy and sends its fighters out to hold and strike it.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0

spawn towers/sun_1 -4 -0.5
spawn towers/earth_1 1 -0.8
frames 2
set type:SunTower.TowerDefault.isDown false
set type:EarthTower.TowerDefault.isDown false
frames 2
expect count tag:NoSlot == 2
expect type:SunTower.TowerDefault.towername == "Sun"
expect type:EarthTower.TowerDefault.towername == "Earth"

spawn enemies/heavy -2 -0.4
frames 1
set name:heavy(Clone).EnemyDefault.Speed 0
set name:heavy(Clone).EnemyDefault.BasicmaxHealth 10000000
set name:heavy(Clone).EnemyDefault.maxHealth 10000000
set name:heavy(Clone).EnemyDefault.currentHealth 10000000
press name:SkipButton(Clone)

# Sun: the beam heats up on the heavy.
until type:SunTower.SunTower.lineDamage > 100 20
expect type:SunTower.SunTower.isAreaAttack == false
expect type:SunTower.TowerDefault.Totaldamage > 0

# Earth: shots, and with a full bar a fighter that walks over and holds the heavy.
until count name:earth_shot(Clone) >= 1 5
until count name:earth_fighter(Clone) >= 1 20
until type:Earthfighter.Earthfighter.isblock == true 10
until type:EarthTower.TowerDefault.Totaldamage > 100 10

# The Summon bond: the Earth alone lights its first level (the bonds are counted afresh, as a
# drop would have them), and its fighters, tanks, stand with a fifth more defence and strike with
# the tower's skill damage as it is.
set name:Bonds.Allbond.CanCheck true
wait 1
expect Canvas/Bonds/Summon.Bond.level == 1
expect type:EarthTower.TowerDefault.SummonRate == 0.2
# Its defences come from the tower's magic (47 with the SolorSystem share: 47 / 7 and 10), its
# damage is the tower's physical skill damage.
expect type:EarthTower.TowerDefault.magic == 47
# (the fighter takes the tower's new numbers with its next blow)
until type:Earthfighter.FighterDefault.basicdefence > 6.714 5
expect type:Earthfighter.FighterDefault.basicdefence < 6.715
until type:Earthfighter.FighterDefault.defence > 8.057 2
expect type:Earthfighter.FighterDefault.defence < 8.058
expect type:Earthfighter.FighterDefault.magicdefence == 12
expect type:EarthTower.TowerDefault.PsySkilldamage == 38
until type:Earthfighter.FighterDefault.damage == 38 5

# The mode button on the Sun turns it to area blows with a swelling blast.
press name:ModeButton
frames 2
expect type:SunTower.SunTower.isAreaAttack == true
until count name:sun_blast(Clone) >= 1 5
until type:SunTower.TowerDefault.AttackCount >= 2 5
