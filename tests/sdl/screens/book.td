# An enemy encyclopaedia page on the stage choice: a boss, with its skill and numbers.
frames 1
press Canvas/StagePanel/BookButton
wait 0.3
press Canvas/BookPanel/Entries/Enemy_mageBoss
wait 0.3
expect Canvas/BookPanel/Page.active == true
expect Canvas/BookPanel/Page/Sheet/Picture.Image.sprite == "book_mageboss"
