# A tower book page on the stage choice: a gun, with each star's numbers.
frames 1
press Canvas/StagePanel/TowerBookButton
wait 0.3
press Canvas/TowerBookPanel/Entries/Tower_rifle
wait 0.3
expect Canvas/TowerBookPanel/Page.active == true
expect Canvas/TowerBookPanel/Page/Sheet/Picture.Image.sprite == "card_rifle"
