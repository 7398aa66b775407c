# The next-wave preview before the mage boss's wave: walkers, warded walkers and the boss, marked.
until GameData.nowwave == 10 900
until GameData.ispreparing == true 120
wait 0.5
expect Canvas/WavePreview/Panel.active == true
expect count Canvas/WavePreview/Panel/Kind2 == 1
expect Canvas/WavePreview/Panel/Kind2/BossMark.active == true
