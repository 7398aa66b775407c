# scene: stage1
# The first stage as the player meets it: the path, the cells and the named objects are in
# place, the match record is reset, the tutorial freezes the game until two touches, and a bought
# tower placed beside the path fights the first wave.

# The path is walked in the order the stage lists it, from the spawn point to the base.
expect count tag:SpawnPoint == 1
expect count tag:Waypoint == 7
expect tag:Waypoint[0].name == "W0"
expect tag:Waypoint[1].name == "W1"
expect tag:Waypoint[3].name == "W3"
expect tag:Waypoint[6].name == "W6"
expect count tag:endPoint == 1
expect tag:endPoint.position.x == 9
expect tag:endPoint.position.y == -3.5
expect count tag:YesSlot == 12
expect count tag:YesDownSlot == 8
expect count name:SellSlot == 1
expect SellSlot.position.x == 9.8

# Named objects the behaviours look up.
expect count name:ChessMergeManager == 1
expect count type:BrassMerge1 == 1
expect count type:UranusMerge2 == 1
expect count type:SunMerge1 == 1
expect count type:VenusButton == 0
expect Canvas/Bonds/#0.name == "Bigkiller"
expect Canvas/Bonds/#4.name == "Gun"
expect Canvas/Bonds/#10.name == "SolorSystem"
expect Canvas/Bonds/#13.name == "Timer"
expect count Canvas/Bonds/#14 == 0
expect count type:Allbond == 1
expect count type:FireBonus == 1
expect count name:PreferbCanvas == 1
expect count name:propertyCanvas == 1
expect count name:WorldspaceCanvas == 1
expect count name:BuffSlot == 1
expect count name:BuffCanvas == 1
expect count name:ShopPanel == 1
expect count name:BuffSelectPanel == 1
expect count type:Camera == 1

# After the first frame every stage control has reset its part of the match record.
frames 1
expect GameData.Level == 2
expect GameData.exe == 0
expect GameData.Maxexe == 2
expect GameData.Money == 5
expect GameData.PlayerHealth == 5
expect GameData.gamespeed == 1
expect GameData.isclock == false
expect GameData.isover == false
expect GameData.ispreparing == true
expect GameData.nowwave == 1
expect GameData.totalwave == 20
expect GameData.odds1 == 1
expect GameData.stageEnemyHealthAdd == 0
expect GameData.prepartime <= 30
expect name:EnemySpawner.EnemySpawner.waves[19].waveMoney == 10
# The first row of the shop holds five tier-1 cards; the skip control is up.
expect count Canvas/ShopPanel/Cards/#4 == 1
expect count Canvas/ShopPanel/Cards/#5 == 0
expect count name:SkipButton(Clone) == 1
expect Canvas/HUD/Wave.Text.text == "1/20波"
expect Canvas/HUD/Speed.Text.text == "×1"

# The tutorial holds the game still; the first touch shows page two with the shop, the second
# closes it and the countdown runs. Touches outside the board area leave the shop open.
expect Canvas/ShopPanel.active == false
wait 1
expect GameData.prepartime >= 29.9
touch 9.5 -4.5
frames 1
expect Canvas/StartTeach/Page2.active == true
expect Canvas/ShopPanel.active == true
touch 9.5 -4.5
frames 1
expect count name:StartTeach == 0
wait 1
expect GameData.prepartime < 29.1
expect Canvas/ShopPanel.active == true

# Buy a tier-1 card: the piece arrives on a bench cell for 1 money.
press Canvas/ShopPanel/Cards/#0/Frame
frames 2
expect count tag:Tower == 1
expect GameData.Money == 4
expect count tag:NoDownSlot == 1
expect tag:Tower.TowerDefault.Star == 1
expect tag:Tower.TowerDefault.sellmoney == 1

# Drag it beside the path; it stands on the board from then on.
drag @tag:Tower @Board/Cell4
frames 3
expect tag:Tower.TowerDefault.isDown == false
expect tag:Tower.position.x == -4
expect tag:Tower.position.y == -0.5
expect count tag:NoSlot == 1
expect count tag:YesDownSlot == 8
expect Canvas/HUD/TowerCount.Text.text == "1/2"

# Skip the countdown: the first wave walks out from the spawn point with the whole path ahead.
press name:SkipButton(Clone)
frames 2
expect GameData.ispreparing == false
expect count tag:Enemy == 1
expect tag:Enemy.name == "walker(Clone)"
expect tag:Enemy.PathFollower.movedistance <= 37
expect tag:Enemy.PathFollower.movedistance > 36.9
expect tag:Enemy.EnemyDefault.maxHealth == 160

# The wave ends with its payout, two experience (level 3) and a new countdown.
until GameData.ispreparing == true 90
expect GameData.nowwave == 2
expect GameData.Level == 3
expect GameData.Money >= 6
expect count name:SkipButton(Clone) == 1
expect tag:Tower.TowerDefault.TotaldamageShow > 0

# Pause: the speed is chosen on the pause panel and taken on resuming.
press Canvas/HUD/PauseButton
frames 1
expect TopCanvas/PausePanel.active == true
expect GameData.istemp == true
press TopCanvas/PausePanel/Box/FastButton
frames 1
expect GameData.gamespeed == 2
expect Canvas/HUD/Speed.Text.text == "×2"
press TopCanvas/PausePanel/Box/ResumeButton
frames 1
expect TopCanvas/PausePanel.active == false
expect GameData.istemp == false

# The sound toggle shows which state it is in.
press Canvas/HUD/SoundButton
expect Canvas/HUD/SoundButton.SoundToggle.isMuted == true
expect Canvas/HUD/SoundButton.Image.sprite == "icon_sound_off"
press Canvas/HUD/SoundButton
expect Canvas/HUD/SoundButton.Image.sprite == "icon_sound_on"

# Out of lives: the lose panel, whose button leads back to the stage choice.
set GameData.PlayerHealth 0
frames 1
expect TopCanvas/LosePanel.active == true
expect TopCanvas/WinPanel.active == false
frames 1
press TopCanvas/LosePanel/Box/BackButton
frames 2
expect count name:StagePanel == 1
