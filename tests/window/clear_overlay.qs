# The clear overlay follows the exit tap 1.5 s later on the wall clock, with
# nobody touching the window in between.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_04 1
set-flag STORY_WATCH_KEY_05 1
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
wait 1
load Stage04Scene
wait 0.3
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap-item item_01
tap Stage04_03.TapTomegu
tap Stage04_03.TapChest
tap Stage04_03.TapGoal
wait 1.2
expect hidden ClearView
wait 0.8
expect visible ClearView
expect flag STAGE_CLEAR_KEY_04 1
