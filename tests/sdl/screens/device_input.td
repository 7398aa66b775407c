# The device input screen, opened from the stage choice: no finger down yet and no sensor on the
# machine that takes the picture.
frames 1
press name:DeviceInputButton
frames 2
expect count type:DeviceInputScreen == 1
expect name:Gyroscope.Text.text == "no sensor"
