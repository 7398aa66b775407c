# The bot plays stage 1 with four two-star instruments given on the bench at the start: it fields
# them together, the Instrument bond reaches its second level, each kind's track fades in beside the
# others while the kinds it does not own stay silent, and the match plays to its end.
frames 2
spawn towers/guitar_2 -7 -5.6
spawn towers/bass_2 -5.5 -5.6
spawn towers/drum_2 -4 -5.6
spawn towers/harmonica_2 -2.5 -5.6
until count type:DrumTower == 1 1
until Canvas/Bonds/Instrument.Bond.level >= 2 900
wait 2.5
expect Music/Guitar.AudioSource.volume == 0.2
expect Music/Bass.AudioSource.volume == 0.2
expect Music/Drum.AudioSource.volume == 0.2
expect Music/Harmonica.AudioSource.volume == 0.2
expect Music/ElecMusic.AudioSource.volume == 0
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
