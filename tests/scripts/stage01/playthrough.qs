# Stage 1 from a fresh install, as a player plays it: the stories and
# tutorials, every item found, combined and used, the locker code, both
# clues, the duct and the exit, and the clear overlay.
wait 1
tap TitleManager.SelectNewGame
wait 0.5
expect scene Stage01Scene
expect bgm none
expect story story:0
finish-story
expect visible Stage01Scene.tutorial[0].Base
expect flag TUTO_01 1
tap Stage01Scene.tutorial[0].Hide
expect hidden PlayModeObj
expect flag STORY_WATCH_KEY_00 1

# Step 1: only the door matters. It opens on its chain; the gap shows the body.
tap Stage01_01.SelectCloseDoor00
expect visible Stage01_01.door_open
clear-log
tap Stage01_01.SelectDoor
expect played don
expect story story:1
expect visible Stage01_01.popView
expect hidden Stage01_01.popView_Back
finish-story
expect bgm stage07
expect visible Stage01_01.popView_Back
expect flag STORY_WATCH_KEY_01 1

# The wallet is out of reach; close the close-up.
tap Stage01_01.SelectSaihu
expect story pop:3
finish-story
tap Stage01_01.ClosePop
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left

# Room 1: the broom, the key under it, the locked drawer and the handle.
tap PlayModeObj.TapRight
expect visible Stage01_02
tap Stage01_02.SelectHouki
tap ItemManager.onTapItemGetOk
wait 1
expect visible Stage01Scene.tutorial[1].Base
tap Stage01Scene.tutorial[1].Hide
tap Stage01_02.TapKey
tap ItemManager.onTapItemGetOk
expect slots item_12 item_04
tap-item item_04
expect selected item_04
tap Stage01_02.TapChest
expect visible Stage01_02.chest01_open
tap Stage01_02.TapDriverParts
tap ItemManager.onTapItemGetOk
wait 1.1
expect hidden Stage01Scene.tutorial[2].Base

# Room 2: the memoir page.
tap PlayModeObj.TapRight
tap Stage01_03.TapPaper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_06 1
expect slots item_12 item_03

# Room 3: the waste bin, the drawer handle, the locker code 0 1 4 1.
tap PlayModeObj.TapRight
expect hidden PlayModeObj.MoveParts_Right
tap Stage01_04.TapTrashBox
tap Stage01_04.TapPullItem
tap ItemManager.onTapItemGetOk
tap Stage01_04.TapLockerInput
expect hidden PlayModeObj
expect text Stage01_04.input_txt[0] "0"
tap Stage01_04.LockerInputDown(0)
expect text Stage01_04.input_txt[0] "0"
tap Stage01_04.LockerInputUp(1)
tap Stage01_04.LockerInputUp(2)
tap Stage01_04.LockerInputUp(2)
tap Stage01_04.LockerInputUp(2)
tap Stage01_04.LockerInputUp(2)
clear-log
tap Stage01_04.LockerInputUp(3)
expect text Stage01_04.input_txt[3] "1"
wait 0.6
expect played door_unlock
expect hidden Stage01_04.locker_pop
expect visible Stage01_04.locker_open
expect visible PlayModeObj
tap Stage01_04.TapDriverItem
tap ItemManager.onTapItemGetOk
wait 1
expect visible Stage01Scene.tutorial[2].Base
tap Stage01Scene.tutorial[2].Hide

# The screwdriver from its tip and handle.
tap-item item_02
tap-item item_03
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_01 1
expect slots item_12 item_01 item_05

# Room 1 again: the handle fitted, the drawer opened, the red cellophane on the painting.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap-item item_05
tap Stage01_02.SelectDropArea
expect visible Stage01_02.chest02_set
tap Stage01_02.TapChest02
tap Stage01_02.TapCerohan
tap ItemManager.onTapItemGetOk
tap-item item_10
tap Stage01_02.RedItem_Drop
expect visible Stage01_02.reditem_show

# Room 0: the broom pulls the wallet near; the licence.
tap PlayModeObj.TapLeft
tap Stage01_01.SelectDoor
expect visible Stage01_01.popView
tap-item item_12
tap Stage01_01.SelectSaihu
expect story pop:2
finish-story
expect visible Stage01_01.saihu2
tap Stage01_01.ShowPop02
tap Stage01_01.TapSaihu01
tap Stage01_01.GetMenkyo
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_11 1
tap Stage01_01.ClosePop02
tap Stage01_01.ClosePop

# Both clues are in the notebook.
tap PlayModeObj.TapItemView
tap ItemView.ShowList(1)
screenshot notebook.png
tap ItemView.Close
expect visible PlayModeObj.MoveParts_Right

# Room 2: the duct opens with the screwdriver, which stays; the exit.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap-item item_01
tap Stage01_03.TapDuct
expect visible Stage01_03.obj02
expect slots item_01
clear-log
tap Stage01_03.TapGoal
expect bgm none
expect hidden PlayModeObj
wait 1.4
expect flag STAGE_CLEAR_KEY_01 0
wait 0.2
expect flag STAGE_CLEAR_KEY_01 1
expect visible ClearView
expect played clear
screenshot clear.png
