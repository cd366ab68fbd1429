# The bedroom's light: the switch of room 0 and the remote control change the
# same state for all four rooms. In room 1 the dark is plain until the
# projector stands in the box, then the projection shows; the light on again
# clears both, whichever switch puts it on.
set-flag STORY_WATCH_KEY_10 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
set-flag ITEM_GET_KEY_item_74 1
set-flag ITEM_HAVING_KEY_item_74 1
wait 1
load Stage08Scene
wait 0.1

# Off in room 0, into room 1 (built in the dark): no projector, plain dark.
tap Stage08_01.TapLight
expect visible Stage08_01.dark
tap PlayModeObj.TapRight
expect visible Stage08_02.dark_ng
expect hidden Stage08_02.dark
# The box opened in the dark: still plain dark; the projector placed in it
# starts its projection at once.
tap Stage08_02.TapBox
expect visible Stage08_02.dark_ng
tap-item item_74
tap Stage08_02.TapButtery
expect visible Stage08_02.projector
expect visible Stage08_02.dark
expect hidden Stage08_02.dark_ng
# The remote puts it on: both gone; off again from the remote: the projection.
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage08_02.dark
expect hidden Stage08_02.dark_ng
tap-item item_23
tap RimokonView.SelectSwitch(0)
expect visible Stage08_02.dark
expect hidden Stage08_02.dark_ng
# Rooms not visited yet take the state when first shown.
tap PlayModeObj.TapRight
expect visible Stage08_03.dark
tap PlayModeObj.TapRight
expect visible Stage08_04.dark
# On at room 0's switch: every room is lit when next shown.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
expect visible Stage08_01.dark
clear-log
tap Stage08_01.TapLight
expect played tap
expect hidden Stage08_01.dark
expect visible PlayModeObj.MoveParts_Right
tap PlayModeObj.TapRight
expect hidden Stage08_02.dark
expect hidden Stage08_02.dark_ng
tap PlayModeObj.TapRight
expect hidden Stage08_03.dark
tap PlayModeObj.TapRight
expect hidden Stage08_04.dark

# A new visit starts lit; the placed projector (used up) comes back with its
# box open, silently, and the switch of room 0 brings the projection to room 1.
load Stage08Scene
wait 0.1
expect hidden Stage08_01.dark
tap Stage08_01.TapLight
clear-log
tap PlayModeObj.TapRight
expect not-played drop
expect visible Stage08_02.box02
expect visible Stage08_02.projector
expect visible Stage08_02.dark
expect hidden Stage08_02.dark_ng
