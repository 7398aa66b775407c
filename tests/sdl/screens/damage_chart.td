# The damage chart of the second wave, the moment the item offer is taken (a tap on the chart
# would put it away, and the bot taps the board soon after).
until GameData.nowwave == 3 300
until Canvas/BuffSelectPanel.active == false 60
frames 2
expect Canvas/DamageChart/Panel.active == true
expect count Canvas/DamageChart/Panel/Bar0 == 1
