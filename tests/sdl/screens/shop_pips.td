# The shop row with the copies-owned pips and the level's tier odds, as most players see it: two
# Mars pieces join the bench while the row offers Mars cards, so their pips show two of three.
wait 40
expect Canvas/ShopPanel.active == true
expect Canvas/ShopPanel/Cards/#0/Frame/Name.Text.text == "火星"
spawn towers/mars_1 @tag:YesDownSlot[0]
wait 0.1
spawn towers/mars_1 @tag:YesDownSlot[0]
wait 0.1
expect Canvas/ShopPanel/Cards/#0/Frame/Pips/Pip1.Image.sprite == "card_pip_owned"
expect Canvas/ShopPanel/Cards/#0/Frame/Pips/Pip2.Image.sprite == "card_pip_owned"
expect Canvas/ShopPanel/Cards/#0/Frame/Pips/Pip3.Image.sprite == "card_pip_missing"
expect Canvas/ShopPanel/Odds/Tier1/Chance.Text.text == "75%"
expect Canvas/ShopPanel/Odds/Tier1/Badge.Image.sprite == "card_tier_1"
