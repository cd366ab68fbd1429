# Re-entering stage 6 after each milestone: the microwave stays open once
# the scissors were taken, the string stays cut once they were used, the
# cupboards stay empty of what was taken; a cat woken without the can being
# used sleeps again; once the can was used the cat is gone and the hole shows
# the key (nothing once it was taken); the key used leaves the door open.
# Rooms are restored silently, also in the dark.
set-flag STORY_WATCH_KEY_07 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
wait 1
load Stage06Scene
wait 0.1
expect story none
expect bgm stage
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
expect visible Stage06_01.rope
expect visible Stage06_01.top_box_area

# The scissors taken: the microwave is open and empty, built in the dark
# without a sound; the string is still tied.
set-flag ITEM_GET_KEY_item_54 1
set-flag ITEM_HAVING_KEY_item_54 1
load Stage06Scene
wait 0.1
expect visible Stage06_01.rope
tap-item item_23
tap RimokonView.SelectSwitch(0)
expect visible Stage06_01.dark
clear-log
tap PlayModeObj.TapRight
expect not-played door_unlock
expect visible Stage06_02.dark
expect visible Stage06_02.open_renge
expect hidden Stage06_02.chopstick
expect hidden Stage06_02.tap_area
expect visible Stage06_02.tap_area2
expect hidden Stage06_02.freeze
expect visible PlayModeObj.MoveParts_Left

# The scissors used, the can, the core and the opener taken: the string is
# cut and the lower cupboard open and empty; the upper one is shut again and
# holds nothing.
set-flag ITEM_HAVING_KEY_item_54 0
set-flag ITEM_GET_KEY_item_51 1
set-flag ITEM_GET_KEY_item_55 1
set-flag ITEM_HAVING_KEY_item_55 1
set-flag ITEM_GET_KEY_item_56 1
set-flag ITEM_HAVING_KEY_item_56 1
clear-log
load Stage06Scene
wait 0.1
expect not-played drop
expect hidden Stage06_01.rope
expect hidden Stage06_01.bottom_box_area
expect visible Stage06_01.bottom_box
expect hidden Stage06_01.tsuna
expect hidden Stage06_01.rap
expect visible Stage06_01.top_box_area
tap Stage06_01.TapTopBox
expect visible Stage06_01.top_box
expect hidden Stage06_01.kankiri
expect slots item_23 item_55 item_56

# The can opened, the cat woken, then the stage left: the cat sleeps again
# and the hole refuses the can until it is woken once more.
set-flag ITEM_HAVING_KEY_item_56 0
set-flag ITEM_GET_KEY_item_52 1
set-flag ITEM_HAVING_KEY_item_52 1
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage06_04.TapCat
wait 7.1
expect hidden Stage06_04.cat05
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap-item item_52
tap Stage06_03.TapArea
expect story pop:14
finish-story
expect slots item_23 item_52 item_55
tap PlayModeObj.TapRight
expect visible Stage06_04.cat01
expect hidden Stage06_04.cat05
tap Stage06_04.TapPaper
expect visible Stage06_04.paper
expect hidden ItemManager.itemPopPanel

# The can used: the cat is gone from its rug and the page is free; the hole
# shows the key.
set-flag ITEM_HAVING_KEY_item_52 0
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage06_03.key
expect hidden Stage06_03.drop_area
expect hidden Stage06_03.drop_catfood
expect hidden Stage06_03.cat01
expect visible Stage06_03.flower
tap PlayModeObj.TapRight
expect hidden Stage06_04.cat01
expect hidden Stage06_04.cat02
expect visible Stage06_04.paper
expect visible Stage06_04.taparea
tap Stage06_04.TapPaper
expect hidden Stage06_04.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_58 1

# The key, the flower and the page taken: nothing at the hole, no flower,
# no page, the door still shut.
set-flag ITEM_GET_KEY_item_57 1
set-flag ITEM_HAVING_KEY_item_57 1
set-flag ITEM_GET_KEY_item_53 1
set-flag ITEM_HAVING_KEY_item_53 1
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden Stage06_03.key
expect hidden Stage06_03.drop_area
expect hidden Stage06_03.flower
tap PlayModeObj.TapRight
expect hidden Stage06_04.paper
expect hidden Stage06_04.cat01
expect visible Stage06_04.taparea
expect hidden Stage06_04.doorOpen

# The key used: the exit door stands open; before the clear it leads to the
# clear overlay.
set-flag ITEM_HAVING_KEY_item_57 0
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden Stage06_04.taparea
expect visible Stage06_04.doorOpen
tap Stage06_04.TapGoal
wait 1.6
expect flag STAGE_CLEAR_KEY_06 1
expect visible ClearView
