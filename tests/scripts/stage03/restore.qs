# Re-entering stage 3. With the remote, the battery, the page and the key
# taken but the key not used: the cushion moved, the chest closed without its
# key (the dials work again), the door locked; the curtain tied again. Once
# the key is used: the chest and the door open. A cleared stage's exit goes
# straight on to stage 4.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_02 1
set-flag STORY_WATCH_KEY_03 1
set-flag ITEM_GET_KEY_item_16 1
set-flag ITEM_GET_KEY_item_17 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
set-flag ITEM_GET_KEY_item_21 1
set-flag ITEM_HAVING_KEY_item_21 1
set-flag ITEM_GET_KEY_item_18 1
set-flag ITEM_HAVING_KEY_item_18 1
wait 1
clear-log
load Stage03Scene
wait 0.1
expect story none
expect bgm stage05
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
# The replayed cushion made no sound.
expect not-played tap
expect hidden Stage03_01.remocon
expect hidden Stage03_01.cushion_01
expect visible Stage03_01.cushion_02
expect hidden Stage03_01.paper

# Room 1: the chest is closed and empty; pop 7 plays again in this new visit.
tap PlayModeObj.TapRight
expect hidden Stage03_02.chestOpen
expect visible Stage03_02.taparea
expect hidden Stage03_02.key
tap Stage03_02.ShowPop
expect story pop:7
finish-story
tap Stage03_02.ClosePop
# The dials start again at T A R E V; A R E V T opens the chest, still empty.
tap Stage03_02.ShowPop02
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(0)
tap Stage03_02.TapObj(1)
tap Stage03_02.TapObj(1)
tap Stage03_02.TapObj(1)
tap Stage03_02.TapObj(2)
tap Stage03_02.TapObj(2)
tap Stage03_02.TapObj(2)
tap Stage03_02.TapObj(2)
tap Stage03_02.TapObj(3)
tap Stage03_02.TapObj(3)
clear-log
tap Stage03_02.TapObj(4)
expect not-played ok
tap Stage03_02.TapObj(4)
expect played ok
wait 1.05
expect played door_unlock
expect visible Stage03_02.chestOpen
expect hidden Stage03_02.key

# Room 2: the notice is still there, the door locked.
tap PlayModeObj.TapRight
expect visible Stage03_03.paper
expect visible Stage03_03.door_close
expect hidden Stage03_03.door_open
# Room 3: the battery gone, the curtain tied again.
tap PlayModeObj.TapRight
expect hidden Stage03_04.denchi
expect visible Stage03_04.tapcarten
expect hidden Stage03_04.carten02

# The key opens the exit door; then back to the bathroom through room 0's door.
tap PlayModeObj.TapLeft
tap-item item_18
tap Stage03_03.TapDoor
expect visible Stage03_03.door_open
expect flag ITEM_HAVING_KEY_item_18 0
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage03_01.TapDoor
wait 0.2
expect scene Stage03Scene
wait 0.15
expect scene Stage02Scene

# Back in stage 3 with the key used: chest and door open.
load Stage03Scene
wait 0.1
tap PlayModeObj.TapRight
expect visible Stage03_02.chestOpen
expect hidden Stage03_02.taparea
expect hidden Stage03_02.key
tap PlayModeObj.TapRight
expect visible Stage03_03.door_open
expect hidden Stage03_03.door_close
expect visible Stage03_03.paper

# Already cleared: the open door goes on to stage 4 without the clear overlay.
set-flag STAGE_CLEAR_KEY_03 1
tap Stage03_03.TapGoal
expect bgm stage05
expect visible PlayModeObj
wait 0.2
expect scene Stage03Scene
wait 0.15
expect scene Stage04Scene
