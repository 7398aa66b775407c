# The bot plays stage 1 to its end: bonds light up, offers are taken, items are worn on towers.
until GameData.isover == true 900
expect GameData.PlayerHealth > 0
expect count type:SelectBuff == 1
expect ItemStorage/BuffCanvas/#0.BuffDrag.isSetbuff == true
expect count ItemStorage/BuffCanvas/#4 == 1
expect count Canvas/BuffSelectPanel/#0 == 0
# On this seed the bot ends with seven bonds lit, three of them at their second level.
expect Canvas/Bonds/Fire.Bond.level >= 2
expect Canvas/Bonds/SolorSystem.Bond.level >= 2
