# scene: stage1
# The stage's tower kinds fight from the board with their own shots and skills, the merge
# managers make the next star from three equal pieces, and selling pays the piece's value.

# Close the tutorial with touches away from the board and the shop's buttons.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
expect count name:StartTeach == 0
set GameData.Money 100

# One piece of each kind beside the path, standing on the board.
spawn towers/brass_1 -4 1.5
spawn towers/uranus_1 -4 -0.5
spawn towers/computer_1 1 1.2
spawn towers/harmonica_1 1 -0.8
frames 2
set type:BrassTower.TowerDefault.isDown false
set type:UranusTower.TowerDefault.isDown false
set type:ComputerTower.TowerDefault.isDown false
set type:HarmonicaTower.TowerDefault.isDown false
expect type:ComputerTower.TowerDefault.towername == "Computer"
expect type:ComputerTower.TowerDefault.bondname[2] == "Timer"
expect type:HarmonicaTower.TowerDefault.sellmoney == 3
frames 2
expect count tag:NoSlot == 4
expect Canvas/HUD/TowerCount.Text.text == "4/2"

# The first wave: every kind fires its shot and, with a full bar, its skill.
set type:UranusTower.TowerDefault.CD 5
set type:ComputerTower.TowerDefault.CD 5
set type:HarmonicaTower.TowerDefault.CD 5
press name:SkipButton(Clone)
until count name:brass_shot(Clone) >= 1 30
# In the order the enemies come into the towers' ranges.
until count name:uranus_skill(Clone) >= 1 20
until count name:harmonica_burst(Clone) >= 1 20
until count name:computer_skill(Clone) >= 1 20
until GameData.ispreparing == true 90
# A chain bullet may still be on its way to an enemy in its death frames.
wait 0.5
expect type:BrassTower.TowerDefault.TotaldamageShow > 0
expect type:UranusTower.TowerDefault.TotaldamageShow > 0
expect type:ComputerTower.TowerDefault.TotaldamageShow > 0
expect type:HarmonicaTower.TowerDefault.TotaldamageShow > 0
expect GameData.PlayerHealth == 5

# Three two-star pieces on the bench become one three-star piece on a free bench cell.
spawn towers/uranus_2 -7 -5.6
spawn towers/uranus_2 -5.5 -5.6
spawn towers/uranus_2 -4 -5.6
frames 3
expect count name:uranus_2(Clone) == 0
expect count name:uranus_3(Clone) == 1
expect name:uranus_3(Clone).TowerDefault.Star == 3
expect name:uranus_3(Clone).TowerDefault.sellmoney == 7

# Two one-star pieces out and a card of their kind bought: a two-star piece instead of a third.
spawn towers/brass_1 -2.5 -5.6
spawn towers/brass_1 -1 -5.6
spawn cards/brass 0 0
frames 2
set GameData.Money 10
press card_brass(Clone)/Frame
frames 2
expect GameData.Money == 9
expect count name:brass_2(Clone) == 1
expect count name:brass_1(Clone) == 1
expect name:brass_2(Clone).TowerDefault.basicdamage == 27.5

# Dropped on the sell cell, the three-star piece pays its value.
frames 3
drag @name:uranus_3(Clone) @SellSlot
frames 2
expect count name:uranus_3(Clone) == 0
expect GameData.Money == 16

# A tap on a tower opens its information panel with its stats; a tap elsewhere closes it. The
# first wave's offers stand over the towers and a tap on an offer takes only the offer: one is taken
# first (a free one), which puts the panel away.
press Canvas/BuffSelectPanel/#0
frames 2
expect Canvas/BuffSelectPanel.active == false
touch @type:UranusTower
frames 1
expect type:UranusTower.TowerDefault.propertyUI.active == true
expect type:UranusTower.TowerDefault.propertyUI/Line1.Text.text == "攻击力: 18"
expect type:UranusTower.TowerDefault.propertyUI/Line6.Text.text == "范围: 4.0"
touch 9.5 -4.5
frames 1
expect type:UranusTower.TowerDefault.propertyUI.active == false
