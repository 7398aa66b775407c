# The win panel at the end of a match the bot plays.
until GameData.isover == true 900
wait 1
expect TopCanvas/WinPanel.active == true
