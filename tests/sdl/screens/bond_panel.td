# The bond description panel over a match in progress.
wait 100
press Canvas/BondInfo/Bondbutton
wait 0.2
expect Canvas/BondInfo/BondPanel.active == true
