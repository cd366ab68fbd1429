# The exit tap of stage 4 with the remote held: from the tap on, the bar is
# hidden in pop mode and a cover takes every tap, so the remote, a second
# exit tap and the bar cannot act during the 1.5 s; the clear is recorded and
# shown once.
set-flag STORY_WATCH_KEY_04 1
set-flag STORY_WATCH_KEY_05 1
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
wait 1
load Stage04Scene
wait 0.5
expect slots item_01 item_23
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap-item item_01
tap Stage04_03.TapTomegu
tap Stage04_03.TapChest
expect hidden Stage04Scene.tapCover

# Before the exit the remote works.
tap-item item_23
expect visible RimokonView
tap RimokonView.CloseRimokon
expect visible PlayModeObj.MoveParts

tap-item item_01
expect selected none

clear-log
tap Stage04_03.TapGoal
expect hidden PlayModeObj
expect visible Stage04Scene.tapCover
tap-at ItemManager.SelectItem(1)
tap-at ItemManager.SelectItem(0)
expect selected none
tap-at Stage04_03.TapGoal
wait 0.5
tap-at ItemManager.SelectItem(1)
expect hidden RimokonView
expect hidden PlayModeObj
expect hidden PlayModeObj.MoveParts
expect bgm none
wait 0.9
expect flag STAGE_CLEAR_KEY_04 0
wait 0.2
expect flag STAGE_CLEAR_KEY_04 1
expect visible ClearView
# One clear: nothing shows it again.
clear-log
wait 1
expect not-played clear
expect hidden Stage04Scene.tapCover
expect hidden RimokonView
expect hidden PlayModeObj
expect scene Stage04Scene
# The clear's own buttons work again.
tap ClearView.SelectStage
wait 0.9
expect scene StageSelectScene
