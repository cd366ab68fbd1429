# The shutter stays shut until the elephant is on stage 1's pedestal (held
# is not enough); then the lit passage sets the completion flag and leads
# to the ending 0.5 s later. Room 1's door returns to the storeroom after
# 0.3 s, in either state.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_30 1
set-flag ITEM_GET_KEY_item_98 1
set-flag ITEM_HAVING_KEY_item_98 1
wait 1
load Stage10Scene
wait 0.1
expect hidden Stage10_03.obj_open
expect hidden Stage10_03.obj_lighton
tap PlayModeObj.TapLeft
tap Stage10_02.TapDoor
wait 0.25
expect scene Stage10Scene
wait 0.1
expect scene Stage01Scene
# Used up: the shutter is open when the hidden room is built.
set-flag ITEM_HAVING_KEY_item_98 0
load Stage10Scene
wait 0.1
expect visible Stage10_03.obj_open
expect visible Stage10_03.obj_lighton
tap PlayModeObj.TapLeft
tap Stage10_02.TapDoor
wait 0.35
expect scene Stage01Scene
expect flag ALL_CLEAR_KEY 0
load Stage10Scene
wait 0.1
tap Stage10_03.TapDoor
expect flag ALL_CLEAR_KEY 1
expect hidden PlayModeObj
wait 0.45
expect scene Stage10Scene
wait 0.1
expect scene EndingScene
