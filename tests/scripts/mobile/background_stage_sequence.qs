# Stage 2's hot water is a timed sequence: the light 0.3 s after the switch,
# the steam 1.5 s later, fading in over 2 s, then the bar returns. The app
# goes to the background once before the light and once during the fade;
# each time the music holds, and back in front every step comes as late as
# the time left when the app went away.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_02 1
wait 1
load Stage02Scene
wait 0.5
expect bgm stage
tap Stage02_01.SwitchAction
expect hidden PlayModeObj
wait 0.2
app background
expect app background
wait 15
expect visible Stage02_01.switchobj
expect hidden Stage02_01.lightobj
app foreground
expect app foreground
expect bgm stage
wait 0.05
expect visible Stage02_01.switchobj
wait 0.1
expect hidden Stage02_01.switchobj
expect visible Stage02_01.lightobj
wait 1.4
expect hidden Stage02_01.yuge
wait 0.2
expect visible Stage02_01.yuge
# In the middle of the fade.
wait 0.5
app background
wait 15
expect hidden PlayModeObj
app foreground
wait 1.2
expect hidden PlayModeObj
wait 0.25
expect visible PlayModeObj.MoveParts_Right
