# Re-entering stage 4: the memoir page taken leaves page 3 without it, the
# doll taken opens the box (empty), the bottle taken is gone, the pencil
# used shows the writing and leaves the drawer empty; the drawer itself, the
# fastener and the shelf of an uncleared stage come back as they were. A
# cleared stage opens the shelf's way. Leaving during story 5 does not show
# it again.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_04 1
set-flag STORY_WATCH_KEY_05 1
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
set-flag ITEM_GET_KEY_item_25 1
set-flag ITEM_HAVING_KEY_item_25 1
set-flag ITEM_GET_KEY_item_26 1
set-flag ITEM_HAVING_KEY_item_26 1
set-flag ITEM_GET_KEY_item_27 1
set-flag ITEM_GET_KEY_item_32 1
set-flag ITEM_HAVING_KEY_item_32 1
wait 1
load Stage04Scene
wait 0.1
expect story none
expect bgm stage04
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
tap Stage04_01.TapItem
expect visible Stage04_01.book_pages[0]
tap Stage04_01.TapBook_Next
tap Stage04_01.TapBook_Next
expect visible Stage04_01.book_getpaper
expect hidden Stage04_01.book_pages[2]
tap Stage04_01.ClosePop

# The lights off here: the next room is built in the dark, silently, and its
# restored box raises no sound.
tap-item item_23
tap RimokonView.SelectSwitch(0)
expect visible Stage04_01.dark
clear-log
tap PlayModeObj.TapRight
expect story none
expect not-played door_unlock
expect not-played carten
expect visible Stage04_02.dark
expect visible Stage04_02.box_open
expect hidden Stage04_02.box_item
expect hidden Stage04_02.taparea
expect hidden Stage04_02.bottle
# The restored box closing its close-up left the bar in default mode.
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage04_02.dark
tap Stage04_02.TapPaper
expect visible Stage04_02.pop2_paper02
expect hidden Stage04_02.pop2_paper
tap Stage04_02.ClosePop2
tap Stage04_02.TapPerson
expect story pop:9
finish-story

# Not cleared yet: the fastener holds the shelf.
tap PlayModeObj.TapRight
expect visible Stage04_03.tomegu
expect visible Stage04_03.chest
expect hidden Stage04_03.chest_2
tap PlayModeObj.TapRight
expect visible Stage04_04.taparea
expect hidden Stage04_04.pullobj
tap Stage04_04.TapArea
expect hidden Stage04_04.pencil

# Cleared: the fastener is gone and the shelf pushed aside; the way behind
# it leads on without the clear overlay.
set-flag STAGE_CLEAR_KEY_04 1
load Stage04Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden Stage04_03.tomegu
expect hidden Stage04_03.chest
expect visible Stage04_03.chest_2
clear-log
tap Stage04_03.TapGoal
expect bgm stage04
expect visible PlayModeObj
wait 0.35
expect scene Stage05Scene
wait 1.5
expect not-played clear
expect flag STAGE_CLEAR_KEY_04 1

# Left while story 5 plays: the next visit starts past it; the body then
# answers with pop 9.
set-flag STORY_WATCH_KEY_05 0
set-flag STAGE_CLEAR_KEY_04 0
load Stage04Scene
wait 0.1
expect story none
tap PlayModeObj.TapRight
expect story story:5
load Stage04Scene
wait 0.1
expect story none
tap PlayModeObj.TapRight
expect story none
expect visible PlayModeObj.MoveParts_Left
tap Stage04_02.TapPerson
expect story pop:9
finish-story
expect visible PlayModeObj.MoveParts_Right

# Once the body was found, the door of room 0 leads back to the living room.
tap PlayModeObj.TapLeft
tap Stage04_01.TapDoor
wait 0.2
expect scene Stage04Scene
wait 0.15
expect scene Stage03Scene
