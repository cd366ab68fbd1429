# Re-entering the hidden room through the storeroom's red door after each
# milestone: the pliers taken stay taken; an opened trunk and cut cords of a
# visit without the defusal come back shut and whole; the defused bomb
# leaves the trunk open, the bomb and the key gone; the key used opens the
# chest on the shelf; the elephant taken is gone from it; the elephant on
# the pedestal opens the shutter.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_13 1
set-flag STORY_WATCH_KEY_30 1
set-flag STAGE_CLEAR_KEY_09 1
set-flag ITEM_GET_KEY_item_11 1
set-flag ITEM_GET_KEY_item_94 1
wait 1
load Stage01Scene
wait 0.1
tap Stage01_01.SelectUnlockDoor
wait 0.35
expect scene Stage10Scene
tap PlayModeObj.TapRight
expect visible Stage10_04.pench
expect visible Stage10_04.taparea
expect visible Stage10_04.taparea2
tap Stage10_04.TapPench
tap ItemManager.onTapItemGetOk
tap Stage10_04.TapArea
tap Stage10_04.ShowPop
tap-item item_96
tap Stage10_04.TapCord(1)
tap Stage10_04.TapCord(0)
tap Stage10_04.ClosePop
expect hidden Stage10_04.pop

# Out and back: pliers gone from the floor, the trunk shut, the cords whole.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage10_02.TapDoor
wait 0.35
expect scene Stage01Scene
tap Stage01_01.SelectUnlockDoor
wait 0.35
expect scene Stage10Scene
expect visible Stage10_03
tap PlayModeObj.TapRight
expect hidden Stage10_04.pench
expect slots item_96
expect visible Stage10_04.taparea
expect hidden Stage10_04.chest_obj
tap Stage10_04.TapArea
tap Stage10_04.ShowPop
expect visible Stage10_04.cord_before[1]
expect visible Stage10_04.cord_before[0]
expect hidden Stage10_04.cord_after[1]
# The defusal.
tap-item item_96
tap Stage10_04.TapCord(1)
tap Stage10_04.TapCord(0)
tap Stage10_04.TapCord(3)
tap Stage10_04.TapCord(4)
tap Stage10_04.TapCord(2)
wait 6.05
finish-story
tap ItemManager.onTapItemGetOk
expect slots item_96 item_97

tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage10_02.TapDoor
wait 0.35
tap Stage01_01.SelectUnlockDoor
wait 0.35
tap PlayModeObj.TapRight
expect hidden Stage10_04.taparea
expect visible Stage10_04.chest_obj
expect hidden Stage10_04.bomb
expect hidden Stage10_04.key
expect visible Stage10_04.taparea2
expect hidden Stage10_04.chest_obj2
tap-item item_97
tap Stage10_04.TapArea2

tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage10_02.TapDoor
wait 0.35
tap Stage01_01.SelectUnlockDoor
wait 0.35
tap PlayModeObj.TapRight
expect hidden Stage10_04.taparea2
expect visible Stage10_04.chest_obj2
expect visible Stage10_04.zou
expect slots item_96
tap-item item_96
tap Stage10_04.TapKusari
tap ItemManager.onTapItemGetOk

# The elephant held: gone from the chest, the shutter still shut.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage10_02.TapDoor
wait 0.35
tap Stage01_01.SelectUnlockDoor
wait 0.35
expect hidden Stage10_03.obj_open
tap PlayModeObj.TapRight
expect hidden Stage10_04.zou
expect visible Stage10_04.chest_obj2
expect slots item_96 item_98

# On the pedestal: the shutter is open.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage10_02.TapDoor
wait 0.35
tap-item item_98
tap Stage01_01.SelectDaiza
wait 1.05
finish-story
tap Stage01_01.SelectUnlockDoor
wait 0.35
expect scene Stage10Scene
expect visible Stage10_03.obj_open
expect visible Stage10_03.obj_lighton
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right
