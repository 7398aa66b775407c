# scene: stage3
# Stage 3 opens straight into its first countdown (the tutorial is stage 1's alone), with its own
# wave count and tougher enemies; with no tower to stop it, the first wave walks the whole road into
# the base, a life for each enemy, and the next countdown begins.
frames 2
expect count name:StartTeach == 0
expect GameData.totalwave == 30
expect GameData.stageEnemyHealthAdd == 1.15
expect Canvas/HUD/Wave.Text.text == "1/30波"
expect count Canvas/ShopPanel/Cards/#4 == 1
wait 1
expect GameData.prepartime < 29.5
press name:SkipButton(Clone)
frames 2
expect GameData.ispreparing == false
expect count tag:Enemy == 1
expect tag:Enemy.PathFollower.movedistance <= 41.1
expect tag:Enemy.PathFollower.movedistance > 41.0
until GameData.ispreparing == true 120
expect GameData.PlayerHealth == 3
expect GameData.nowwave == 2
