# The next-wave preview before the mage boss's wave: walkers, warded walkers and the boss, marked.
# The tutorial's two pages are turned, then the record is put at that wave's countdown.
touch 9.5 -4.5
frames 1
touch 9.5 -4.5
frames 2
set GameData.nowwave 10
wait 0.5
expect GameData.ispreparing == true
expect Canvas/WavePreview/Panel.active == true
expect count Canvas/WavePreview/Panel/Kind2 == 1
expect Canvas/WavePreview/Panel/Kind2/BossMark.active == true
