# The card-key box opened with the card key and left before the red-door key
# is taken: the card key is used up, so the box must come back open with the
# key in it, in this visit and after the stage was left and entered again.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_11 1
set-flag STAGE_CLEAR_KEY_08 1
set-flag ITEM_GET_KEY_item_83 1
set-flag ITEM_HAVING_KEY_item_83 1
wait 1
load Stage09Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage09_04.TapArea2
tap-item item_83
tap Stage09_04.TapArea3
expect visible Stage09_04.box_open
expect flag ITEM_HAVING_KEY_item_83 0
expect slots
# Away to the piano and back: the room was kept as it was.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapRight
expect visible Stage09_04.key
# Out of the stage and in again: rebuilt from the saved flags, silently.
load Stage09Scene
wait 0.1
expect story none
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect not-played door_open
expect not-played door_unlock
expect hidden Stage09_04.taparea2
expect visible Stage09_04.chest_obj2
expect hidden Stage09_04.taparea3
expect visible Stage09_04.box_open
expect visible Stage09_04.key
# The key can be taken and the stage ends as it should.
tap Stage09_04.TapKey
expect hidden Stage09_04.key
expect flag ITEM_GET_KEY_item_94 1
expect flag STAGE_CLEAR_KEY_09 1
expect story story:17
