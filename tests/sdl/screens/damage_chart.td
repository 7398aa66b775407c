# The damage chart of the second wave, once the item offer is taken.
until GameData.nowwave == 3 300
until Canvas/BuffSelectPanel.active == false 60
wait 0.5
expect Canvas/DamageChart/Panel.active == true
expect count Canvas/DamageChart/Panel/Bar0 == 1
