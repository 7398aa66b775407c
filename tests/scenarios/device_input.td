# scene: Chosestage
# The device input screen opens from its button on the stage choice and its back button returns
# to the stage choice.

frames 1
expect name:DeviceInputButton.active == true
press name:DeviceInputButton
frames 2
expect count type:DeviceInputScreen == 1
expect count name:StagePanel == 0
expect name:Accelerometer.Text.text == "no sensor"
expect name:Fingers.Text.text == "0"

press name:DeviceBackButton
frames 2
expect count type:DeviceInputScreen == 0
expect name:StagePanel.active == true

# A tap on the title does nothing; a finger held on it for most of a second opens the screen.
touch 0 4.75
frames 60
expect count type:DeviceInputScreen == 0
drag 0 4.75 1 4.75 60
frames 2
expect count type:DeviceInputScreen == 1
