# scene: Chosestage
# The stage choice: the encyclopaedia opens, shows an entry's page and closes again, and the
# stage button loads the first stage.

expect Canvas/StagePanel.active == true
expect Canvas/BookPanel.active == false
expect count type:QuitButton == 1
expect Canvas/StagePanel/Stage1Button.ChangeScenesButton.scenename == "stage1"
frames 1

# To the book and one entry's page, then back.
press Canvas/StagePanel/BookButton
frames 1
expect Canvas/BookPanel.active == true
expect Canvas/StagePanel.active == false
expect Canvas/BookPanel/Page.active == false
expect count type:EnemyBookEntry == 18
# The entries made as the book opened take their taps from the next frame.
frames 1
press Canvas/BookPanel/Entries/Enemy_armored
frames 1
expect Canvas/BookPanel/Page.active == true
expect Canvas/BookPanel/Page/Sheet/Text.Text.text != ""
expect Canvas/BookPanel/Page/Sheet/Stats.Text.text != ""
expect Canvas/BookPanel/Page/Sheet/Picture.Image.sprite == "book_armored"
press Canvas/BookPanel/Page/Sheet/CloseButton
frames 1
expect Canvas/BookPanel/Page.active == false
press Canvas/BookPanel/ReturnButton
frames 1
expect Canvas/StagePanel.active == true
expect Canvas/BookPanel.active == false

# The first stage.
press Canvas/StagePanel/Stage1Button
frames 2
expect count name:EnemySpawner == 1
expect count name:StagePanel == 0
expect GameData.totalwave == 20
