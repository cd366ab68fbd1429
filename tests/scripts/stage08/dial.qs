# The bedside dial: the digits stop at 9 and 0; once 0415 is set the dial is
# fixed and cannot be closed until its drawer opens half a second later; the
# drawer opens after a light switch within that half second (the switch stays
# within reach of the open dial, which keeps the bar in pop mode meanwhile);
# in the dark the room answers only its switch.
set-flag STORY_WATCH_KEY_10 1
wait 1
load Stage08Scene
wait 0.1

# The top and the bottom of a digit: a tap sounds but the digit stays.
tap Stage08_01.TapInput
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
tap Stage08_01.InputUp(0)
expect text Stage08_01.input_Obj[0] "9"
clear-log
tap Stage08_01.InputUp(0)
expect played tap
expect text Stage08_01.input_Obj[0] "9"
tap Stage08_01.InputDown(0)
expect text Stage08_01.input_Obj[0] "8"
# Closing and reopening keeps the digits.
tap Stage08_01.CloseInput
expect hidden Stage08_01.pop
expect visible PlayModeObj.MoveParts_Right
tap Stage08_01.TapInput
expect text Stage08_01.input_Obj[0] "8"

# In the dark the open dial does not answer, nor does its close button;
# the switch does.
tap Stage08_01.TapLight
expect visible Stage08_01.dark
expect hidden PlayModeObj.MoveParts_Right
clear-log
tap Stage08_01.InputDown(0)
expect text Stage08_01.input_Obj[0] "8"
expect not-played tap
tap-at Stage08_01.CloseInput
expect visible Stage08_01.pop
tap Stage08_01.TapLight
expect hidden Stage08_01.dark
expect hidden PlayModeObj.MoveParts_Right

# Down to 0, then 0 4 1 5.
tap Stage08_01.InputDown(0)
tap Stage08_01.InputDown(0)
tap Stage08_01.InputDown(0)
tap Stage08_01.InputDown(0)
tap Stage08_01.InputDown(0)
tap Stage08_01.InputDown(0)
tap Stage08_01.InputDown(0)
tap Stage08_01.InputDown(0)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(2)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
clear-log
tap Stage08_01.InputUp(3)
expect played ok
# The code found, the dial is fixed and its close button waits.
clear-log
tap Stage08_01.InputDown(3)
expect text Stage08_01.input_Obj[3] "5"
expect not-played tap
tap Stage08_01.CloseInput
expect visible Stage08_01.pop
expect not-played tap
# The light goes off within the half second: the dial stays in pop mode,
# and the drawer opens all the same, in the dark.
tap Stage08_01.TapLight
expect visible Stage08_01.dark
expect hidden PlayModeObj.MoveParts_Right
expect hidden Stage08_01.pullobj
wait 0.5
expect played drop
expect hidden Stage08_01.pop
expect visible Stage08_01.pullobj
expect hidden Stage08_01.taparea
expect visible Stage08_01.dark
expect visible PlayModeObj.MoveParts_Right
# In the dark the projector and the knife stay where they are.
tap-at Stage08_01.TapProjector
tap-at Stage08_01.TapHouChou
expect visible Stage08_01.projector
expect visible Stage08_01.houchou
expect flag ITEM_GET_KEY_item_74 0
tap Stage08_01.TapLight
expect hidden Stage08_01.dark
tap Stage08_01.TapProjector
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_74 1

# Off and on again within the half second (a fresh dial, the projector
# not taken yet): the drawer still opens.
set-flag ITEM_GET_KEY_item_74 0
set-flag ITEM_HAVING_KEY_item_74 0
load Stage08Scene
wait 0.1
tap Stage08_01.TapInput
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(2)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.TapLight
tap Stage08_01.TapLight
expect hidden Stage08_01.dark
expect hidden PlayModeObj.MoveParts_Right
wait 0.55
expect visible Stage08_01.pullobj
expect hidden Stage08_01.pop
expect visible Stage08_01.projector
expect visible PlayModeObj.MoveParts_Right

# The closed dial in the dark: neither it nor the knife answers.
load Stage08Scene
wait 0.1
tap Stage08_01.TapLight
clear-log
tap-at Stage08_01.TapInput
tap-at Stage08_01.TapHouChou
expect hidden Stage08_01.pop
expect visible Stage08_01.houchou
expect not-played tap
expect visible PlayModeObj.MoveParts_Right
