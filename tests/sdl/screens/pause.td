# The pause panel over stage 1, after the tutorial's two pages.
touch 0 6
wait 0.3
touch 0 6
wait 0.3
press Canvas/HUD/PauseButton
wait 0.5
expect TopCanvas/PausePanel.active == true
