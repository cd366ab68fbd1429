# Re-entering stage 1 restores exactly what the saved progress covers.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
wait 1

# Midway: the tip taken and held, the key picked up but not used.
set-flag ITEM_GET_KEY_item_02 1
set-flag ITEM_HAVING_KEY_item_02 1
set-flag ITEM_GET_KEY_item_04 1
set-flag ITEM_HAVING_KEY_item_04 1
load Stage01Scene
wait 0.1
expect story none
expect visible PlayModeObj.MoveParts_Right
expect visible Stage01_01.door_close
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
expect visible Stage01_01.saihu
tap Stage01_01.ClosePop
tap PlayModeObj.TapRight
expect hidden Stage01_02.key
expect visible Stage01_02.houki
# the key is held, not used: the locked drawer stays shut
expect hidden Stage01_02.chest01_open
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage01_04.locker_open
expect hidden Stage01_04.locker_item
# the waste bin is not covered by any rule: it stands again
expect visible Stage01_04.obj01_01
expect slots item_02 item_04

# Late: everything used up, the licence and the page taken, the stage cleared.
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_02 0
set-flag ITEM_GET_KEY_item_03 1
set-flag ITEM_HAVING_KEY_item_04 0
set-flag ITEM_GET_KEY_item_05 1
set-flag ITEM_GET_KEY_item_06 1
set-flag ITEM_HAVING_KEY_item_06 1
set-flag ITEM_GET_KEY_item_10 1
set-flag ITEM_GET_KEY_item_11 1
set-flag ITEM_HAVING_KEY_item_11 1
set-flag ITEM_GET_KEY_item_12 1
set-flag STAGE_CLEAR_KEY_01 1
load Stage01Scene
wait 0.1
expect visible Stage01_01.door_close
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
expect hidden Stage01_01.saihu
expect visible Stage01_01.saihu2
tap Stage01_01.ShowPop02
expect visible Stage01_01.popView_Obj03
expect hidden Stage01_01.popView_Obj01
tap Stage01_01.ClosePop02
tap Stage01_01.ClosePop
# Replayed room methods make no sound, and effects are audible again after.
clear-log
tap PlayModeObj.TapRight
expect not-played door_unlock
expect not-played drop
expect flag SOUND_CONFIG 0
expect hidden Stage01_02.houki
expect hidden Stage01_02.key
expect visible Stage01_02.chest01_open
expect hidden Stage01_02.chest01_item
# the handle is fitted but the drawer closed again
expect visible Stage01_02.chest02_set
expect hidden Stage01_02.chest02_open
expect hidden Stage01_02.chest02_drop
expect visible Stage01_02.reditem_show
expect hidden Stage01_02.reditem_drop
tap PlayModeObj.TapRight
expect visible Stage01_03.obj02
expect hidden Stage01_03.obj01
expect hidden Stage01_03.obj03
tap PlayModeObj.TapRight
expect visible Stage01_04.locker_open
# the handle was taken: knocking the bin over again shows no handle
tap Stage01_04.TapTrashBox
expect visible Stage01_04.obj01_02
expect hidden Stage01_04.item
expect slots item_01
# Cleared: the exit leads straight on.
tap PlayModeObj.TapLeft
tap Stage01_03.TapGoal
expect hidden ClearView
wait 0.35
expect scene Stage02Scene
