# Re-entering stage 9 after each milestone: the restore rules bring back
# what the saved flags say, silently; what they do not cover (the moved book,
# the open drawer, a closet opened before the staff paper was used, the
# cabinet before the card key) comes back as it was at first.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_11 1
set-flag STAGE_CLEAR_KEY_08 1
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
# Primer, memoir page and key taken: room 0 shows none of them.
set-flag ITEM_GET_KEY_item_87 1
set-flag ITEM_HAVING_KEY_item_87 1
set-flag ITEM_GET_KEY_item_91 1
set-flag ITEM_HAVING_KEY_item_91 1
set-flag ITEM_GET_KEY_item_85 1
set-flag ITEM_HAVING_KEY_item_85 1
wait 1
load Stage09Scene
wait 0.1
expect story none
expect bgm stage09
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
expect hidden Stage09_01.book[0]
expect hidden Stage09_01.book[1]
expect hidden Stage09_01.paper
expect hidden Stage09_01.ches
tap PlayModeObj.TapRight
expect visible Stage09_02.paper
expect visible Stage09_02.taparea
expect hidden Stage09_02.pullobj
tap PlayModeObj.TapRight
# The key still held: the lid is shut.
expect visible Stage09_03.taparea
expect hidden Stage09_03.taparea2

# Staff paper and prescription taken, lights off in room 0: room 1 is built
# in the dark, its drawer open on the empty hollow, without a sound.
set-flag ITEM_GET_KEY_item_89 1
set-flag ITEM_HAVING_KEY_item_89 1
set-flag ITEM_GET_KEY_item_93 1
set-flag ITEM_HAVING_KEY_item_93 1
load Stage09Scene
wait 0.1
tap-item item_23
tap RimokonView.SelectSwitch(0)
expect visible Stage09_01.dark
clear-log
tap PlayModeObj.TapRight
expect visible Stage09_02.dark
expect not-played drop
expect not-played door_unlock
expect hidden Stage09_02.paper
expect hidden Stage09_02.taparea
expect visible Stage09_02.pullobj
expect hidden Stage09_02.pullobj2
expect hidden Stage09_02.shohou
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage09_02.dark

# The key used on the lid: the lid is open and the keyboard plays.
set-flag ITEM_HAVING_KEY_item_85 0
load Stage09Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden Stage09_03.taparea
expect visible Stage09_03.taparea2
expect hidden Stage09_03.box
tap Stage09_03.ShowPop
expect visible Stage09_03.pop
tap Stage09_03.ClosePop

# The card key taken: the box stands open and empty; the keyboard stays shut.
set-flag ITEM_GET_KEY_item_83 1
set-flag ITEM_HAVING_KEY_item_83 1
load Stage09Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage09_03.box
expect hidden Stage09_03.cardkey
tap Stage09_03.ShowPop
expect hidden Stage09_03.pop

# Story 16 seen but the staff paper still held: the closet is shut again and
# opens without a sound or the story; the cabinet is shut.
set-flag STORY_WATCH_KEY_16 1
load Stage09Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage09_04.taparea
expect hidden Stage09_04.chest_obj
expect visible Stage09_04.taparea2
expect hidden Stage09_04.chest_obj2
clear-log
tap Stage09_04.TapAreaOpen
expect not-played door_open
expect story none
expect visible Stage09_04.chest_obj
expect bgm stage09
expect visible PlayModeObj.MoveParts_Left

# The staff paper used: the closet is open at once, the sheet shows the staff.
set-flag ITEM_HAVING_KEY_item_89 0
load Stage09Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden Stage09_04.taparea
expect visible Stage09_04.chest_obj
tap Stage09_04.ShowPop
expect hidden Stage09_04.pop_papaers[0]
expect visible Stage09_04.pop_papaers[1]
tap Stage09_04.HidePop

# Cleared: the cabinet and the box are open and empty; the only way on is
# the door back to the bedroom.
set-flag ITEM_HAVING_KEY_item_83 0
set-flag ITEM_GET_KEY_item_94 1
set-flag ITEM_HAVING_KEY_item_94 1
set-flag STORY_WATCH_KEY_17 1
set-flag STAGE_CLEAR_KEY_09 1
load Stage09Scene
wait 0.1
expect story none
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage09_04.chest_obj2
expect visible Stage09_04.box_open
expect hidden Stage09_04.taparea3
expect hidden Stage09_04.key
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
debug-log on
tap Stage09_01.TapDoor
wait 0.35
expect scene Stage08Scene
