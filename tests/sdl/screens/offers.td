# The item offers after the first wave (the bot plays; the picture is taken the moment they show).
until Canvas/BuffSelectPanel.active == true 200
frames 1
expect count Canvas/BuffSelectPanel/#4 == 1
