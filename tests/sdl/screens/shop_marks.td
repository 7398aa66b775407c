# The shop row with the copies-owned pips and the level's tier odds (the bot has bought and
# levelled by then), with the colour-blind marks on: tiers as shapes on cards and odds.
set PlayerOptions.colourBlindMarks true
wait 40
expect Canvas/ShopPanel.active == true
expect GameData.Level == 3
expect Canvas/ShopPanel/Odds/Tier1/Chance.Text.text == "75%"
expect Canvas/ShopPanel/Odds/Tier2/Chance.Text.text == "25%"
expect Canvas/ShopPanel/Odds/Tier5/Chance.Text.text == "0%"
expect Canvas/ShopPanel/Odds/Tier2/Badge.Image.sprite == "mark_tier_2"
