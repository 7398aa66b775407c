# The bot fields instruments: four kinds on the board light the Instrument bond's second level,
# and each kind's track has faded in beside the others; the match still plays to its end.
until Canvas/Bonds/Instrument.Bond.level >= 2 900
wait 2.5
expect count type:ViolinTower >= 1
expect Music/Guitar.AudioSource.volume == 0.2
expect Music/Brass.AudioSource.volume == 0.2
expect Music/Harmonica.AudioSource.volume == 0.2
expect Music/Violin.AudioSource.volume == 0.2
# No Piano and no ElecMusic owned: their tracks stay silent.
expect Music/Piano.AudioSource.volume == 0
expect Music/ElecMusic.AudioSource.volume == 0
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
