# The red-door key taken and the app closed while story 17 still plays: this
# run ends in the middle of the story. Its saved progress is what
# reopened_after_story17.qs starts from.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_11 1
set-flag STAGE_CLEAR_KEY_01 1
set-flag STAGE_CLEAR_KEY_02 1
set-flag STAGE_CLEAR_KEY_03 1
set-flag STAGE_CLEAR_KEY_04 1
set-flag STAGE_CLEAR_KEY_05 1
set-flag STAGE_CLEAR_KEY_06 1
set-flag STAGE_CLEAR_KEY_07 1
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
tap Stage09_04.TapKey
expect story story:17
expect flag STAGE_CLEAR_KEY_09 1
# Two seconds in, the story is still playing when the app goes.
wait 2
expect story story:17
