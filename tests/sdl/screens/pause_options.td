# The pause panel's options after the player changed them: music at 40 %, effects at 70 %, large
# text and the colour-blind marks on, the damage chart off.
touch 0 6
wait 0.3
touch 0 6
wait 0.3
press Canvas/HUD/PauseButton
wait 0.3
drag 4 1.375 1.35 1.375
drag -1 0.125 3.3 0.125
touch 0.25 -1.125
touch 0.25 -2.375
touch 0.25 -3.625
wait 0.3
expect TopCanvas/PausePanel.active == true
expect PlayerOptions.musicVolume == 0.4
expect PlayerOptions.effectVolume == 0.7
expect PlayerOptions.largeText == true
expect PlayerOptions.colourBlindMarks == true
expect PlayerOptions.showDamageChart == false
