# The lose panel.
touch 0 6
wait 0.3
touch 0 6
wait 0.3
set GameData.PlayerHealth 0
wait 1
expect TopCanvas/LosePanel.active == true
