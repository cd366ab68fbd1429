# Stage 2 from its first entry: the opening story, the hot water, the steam
# letters, the faucet turned left, left, right, right, left, the key, both
# clues, the exit door and the clear overlay.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
wait 1
load Stage02Scene
wait 0.1
expect story story:2
expect bgm none
finish-story
expect bgm stage
expect visible PlayModeObj.MoveParts_Right

# The washbasin before the hot water: no letters.
tap PlayModeObj.TapRight
expect hidden Stage02_02.message
tap PlayModeObj.TapLeft

# The window is shut fast.
tap Stage02_01.TapWindow
expect story pop:4
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj

# The hot water: the bar hides while the bath fills and steams.
clear-log
tap Stage02_01.SwitchAction
expect played shower
expect hidden PlayModeObj
wait 0.35
expect hidden Stage02_01.switchobj
expect visible Stage02_01.lightobj
wait 1.5
expect visible Stage02_01.yuge
wait 2.1
expect visible PlayModeObj.MoveParts_Right
tap PlayModeObj.TapRight
expect visible Stage02_02.message

# A wrong turn starts the entry again.
tap Stage02_02.TapJaguchi
expect hidden PlayModeObj
clear-log
tap Stage02_02.SelectLeft
wait 1.6
tap Stage02_02.SelectLeft
wait 1.6
tap Stage02_02.SelectLeft
expect text Stage02_02.inputPop_Txt02 "蛇口を左へ回した。"
expect played ng
wait 1.6
# The right order: left, left, right, right, left.
tap Stage02_02.SelectLeft
wait 1.6
tap Stage02_02.SelectLeft
wait 1.6
tap Stage02_02.SelectRight
expect text Stage02_02.inputPop_Txt02 "蛇口を右へ回した。"
wait 1.6
tap Stage02_02.SelectRight
wait 1.6
clear-log
tap Stage02_02.SelectLeft
expect played ok
wait 1.6
expect played door_unlock
expect text Stage02_02.inputPop_Txt02 "どこかの鍵が開いた音がした。"
expect visible Stage02_02.chest_open
wait 1.6
expect hidden Stage02_02.inputPop
expect visible PlayModeObj.MoveParts_Left
tap Stage02_02.TapKey
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_13 1
# Water runs now: somebody still lives here.
tap Stage02_02.TapJaguchi
expect story pop:5
finish-story

# The two clues.
tap PlayModeObj.TapRight
tap Stage02_03.TapPaper
tap ItemManager.onTapItemGetOk
tap PlayModeObj.TapRight
tap Stage02_04.TapNewsPaper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_14 1
expect flag ITEM_GET_KEY_item_15 1

# The locked door does nothing without the key; with it, it opens.
tap Stage02_04.KeyArea
expect hidden Stage02_04.door_open
tap-item item_13
clear-log
tap Stage02_04.KeyArea
expect played door_unlock
expect visible Stage02_04.door_open
expect flag ITEM_HAVING_KEY_item_13 0
tap Stage02_04.TapDoor
expect bgm none
wait 1.6
expect flag STAGE_CLEAR_KEY_02 1
expect visible ClearView
screenshot clear.png
