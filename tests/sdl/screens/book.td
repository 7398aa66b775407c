# An encyclopaedia page on the stage choice.
frames 1
press Canvas/StagePanel/BookButton
wait 0.3
press Canvas/BookPanel/Entry_armored
wait 0.3
expect Canvas/BookPanel/Page.active == true
