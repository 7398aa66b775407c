# The bond description panel with the colour-blind marks: a filled dot before each member kind on
# the board, a hollow one before the others (the bot fields the Rifle and the Triangle by then).
wait 100
set PlayerOptions.colourBlindMarks true
press Canvas/BondInfo/Bondbutton
wait 0.2
expect Canvas/BondInfo/BondPanel.active == true
expect Canvas/BondInfo/BondPanel/Shoot/Head.Text.text == "射手 2/3/4"
expect Canvas/BondInfo/BondPanel/Shoot/Effect.Text.text == "1级：每波每第三发伤害×2"
expect Canvas/BondInfo/BondPanel/Shoot/Rifle.Text.text == "●步枪"
expect Canvas/BondInfo/BondPanel/Shoot/Deagle.Text.text == "○沙鹰"
expect Canvas/BondInfo/BondPanel/Shoot/Triangle.Text.text == "●三角形"
