# Stage 3 from its first entry: the opening story, the remote under the
# cushion, the memoir page, the bottle left alone, the family photo and its
# back, the battery and the curtain, the remote switching the light off, the
# five dials, the key, the reunion notice, the exit door and the clear.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_02 1
wait 1
load Stage03Scene
wait 0.1
expect story story:3
expect bgm none
expect hidden PlayModeObj
expect flag STORY_WATCH_KEY_03 1
finish-story
expect bgm stage05
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
expect text PlayModeObj.Title "リビング"

# Room 0: the remote cannot be taken while the cushion lies on it; a tap
# there moves the cushion instead.
expect visible Stage03_01.cushion_01
expect hidden Stage03_01.cushion_02
clear-log
tap-at Stage03_01.TapRemocon
expect played tap
expect visible Stage03_01.remocon
expect hidden ItemManager.itemPopPanel
expect hidden Stage03_01.cushion_01
expect visible Stage03_01.cushion_02
tap Stage03_01.TapRemocon
expect hidden Stage03_01.remocon
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_17 1
tap Stage03_01.TapPaper
expect hidden Stage03_01.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_21 1
expect slots item_17

# The bottle: the hero will not drink it; the bar comes back in default mode.
tap Stage03_01.TapPetBottole
expect story pop:6
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Right

# Room 1: pop 7 plays over the photo the first time only; the bar stays in
# pop mode until the close-up is closed.
tap PlayModeObj.TapRight
clear-log
tap Stage03_02.ShowPop
expect played tap
expect story pop:7
expect hidden PlayModeObj
expect visible Stage03_02.pop01_omote
finish-story
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts
expect visible Stage03_02.pop01
tap Stage03_02.TapPicture
expect visible Stage03_02.pop01_ura
expect hidden Stage03_02.pop01_omote
tap Stage03_02.TapPicture
expect visible Stage03_02.pop01_omote
tap Stage03_02.TapPicture
tap Stage03_02.ClosePop
expect hidden Stage03_02.pop01
expect visible PlayModeObj.MoveParts_Left
# Opened again: on its front, no story.
tap Stage03_02.ShowPop
expect story none
expect visible Stage03_02.pop01_omote
expect hidden Stage03_02.pop01_ura
expect hidden PlayModeObj.MoveParts
tap Stage03_02.ClosePop
expect visible PlayModeObj.MoveParts

# Room 3: the curtain untied, the battery.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden PlayModeObj.MoveParts_Right
clear-log
tap Stage03_04.TapCarten
expect played carten
expect hidden Stage03_04.tapcarten
expect visible Stage03_04.carten02
tap Stage03_04.TapDenchi
expect hidden Stage03_04.denchi
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_16 1

# The battery goes into the remote.
tap-item item_16
tap-item item_17
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_23 1
expect flag ITEM_HAVING_KEY_item_16 0
expect flag ITEM_HAVING_KEY_item_17 0
expect slots item_23

# Lights off: this room darkens, and room 1 is dark when walked into.
expect hidden Stage03_04.dark
tap-item item_23
expect visible RimokonView
tap RimokonView.SelectSwitch(0)
expect hidden RimokonView
expect visible Stage03_04.dark
expect visible PlayModeObj.MoveParts_Left
tap PlayModeObj.TapLeft
expect visible Stage03_03.dark
tap PlayModeObj.TapLeft
expect visible Stage03_02.dark
screenshot stage03_room2_dark.png
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage03_02.dark

# The dials: A R E V T. They start at T A R E V; a wrong setting gives
# nothing, and the chest opens exactly on the last right turn.
clear-log
tap Stage03_02.ShowPop02
expect played tap
expect visible Stage03_02.pop02
expect hidden PlayModeObj.MoveParts
# Dial 0 all the way round (T E R V A T) changes nothing.
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
# Dial 0: T to A, past V.
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
# Dial 1: A to R.
tap Stage03_02.TapObj(1)
tap Stage03_02.TapObj(1)
tap Stage03_02.TapObj(1)
# Dial 2: R to E, past V and A.
tap Stage03_02.TapObj(2)
tap Stage03_02.TapObj(2)
tap Stage03_02.TapObj(2)
tap Stage03_02.TapObj(2)
# Dial 3: E to V.
tap Stage03_02.TapObj(3)
tap Stage03_02.TapObj(3)
# Dial 4: V to T, past A.
tap Stage03_02.TapObj(4)
# Closing and opening again keeps the dials where they were.
tap Stage03_02.ClosePop02
expect hidden Stage03_02.pop02
expect visible PlayModeObj.MoveParts
tap Stage03_02.ShowPop02
expect not-played ok
expect hidden Stage03_02.chestOpen
screenshot stage03_dials.png
tap Stage03_02.TapObj(4)
expect played ok
expect not-played door_unlock
expect visible Stage03_02.pop02
# Once solved, the dials no longer turn.
clear-log
tap Stage03_02.TapObj(0)
expect not-played tap
wait 1.05
expect played door_unlock
expect hidden Stage03_02.pop02
expect hidden Stage03_02.taparea
expect visible Stage03_02.chestOpen
expect visible PlayModeObj.MoveParts
tap Stage03_02.TapKey
expect hidden Stage03_02.key
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_18 1

# Room 2: the notice; the door stays shut without the key.
tap PlayModeObj.TapRight
tap Stage03_03.TapPaper
expect hidden Stage03_03.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_24 1
clear-log
expect selected none
tap Stage03_03.TapDoor
expect not-played door_unlock
expect visible Stage03_03.door_close
expect hidden Stage03_03.door_open
tap-item item_18
expect selected item_18
tap Stage03_03.TapDoor
expect played door_unlock
expect hidden Stage03_03.door_close
expect visible Stage03_03.door_open
expect flag ITEM_HAVING_KEY_item_18 0
expect flag ITEM_GET_KEY_item_18 1
screenshot stage03_room3_open.png

# Through the open door: the music stops, the bar hides, the clear comes 1.5 s later.
debug-log on
tap Stage03_03.TapGoal
expect log "ゴール！"
expect bgm none
expect hidden PlayModeObj
wait 1.4
expect flag STAGE_CLEAR_KEY_03 0
wait 0.2
expect flag STAGE_CLEAR_KEY_03 1
expect visible ClearView
expect played clear
screenshot stage03_clear.png
tap ClearView.SelectStage
wait 2
expect scene StageSelectScene
