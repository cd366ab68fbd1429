# Re-entering stage 7 after each milestone: what the saved flags cover comes
# back changed, the rest as it was. Leaving during story 9 does not show it
# again; a cleared stage's exit goes straight on; the door of room 0 leads
# back to the dining room.
set-flag STORY_WATCH_KEY_08 1
wait 1
load Stage07Scene
wait 0.1
expect story none
expect bgm stage07
expect visible PlayModeObj.MoveParts_Right
# Left while story 9 plays: the next visit starts past it.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect story story:9
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect story none
expect visible PlayModeObj.MoveParts_Left
tap Stage07_04.TapPerson
expect story pop:16
finish-story

# The pieces, the papers, the charger and her phone taken; the loose piece
# of room 3 placed.
set-flag ITEM_GET_KEY_item_59 1
set-flag ITEM_HAVING_KEY_item_59 1
set-flag ITEM_GET_KEY_item_60 1
set-flag ITEM_GET_KEY_item_61 1
set-flag ITEM_HAVING_KEY_item_61 1
set-flag ITEM_GET_KEY_item_62 1
set-flag ITEM_HAVING_KEY_item_62 1
set-flag ITEM_GET_KEY_item_63 1
set-flag ITEM_HAVING_KEY_item_63 1
set-flag ITEM_GET_KEY_item_64 1
set-flag ITEM_HAVING_KEY_item_64 1
set-flag ITEM_GET_KEY_item_67 1
set-flag ITEM_HAVING_KEY_item_67 1
set-flag ITEM_GET_KEY_item_71 1
set-flag ITEM_HAVING_KEY_item_71 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
load Stage07Scene
wait 0.1
expect hidden Stage07_01.piece
expect hidden Stage07_01.piece2
expect hidden Stage07_01.buttery_charger
expect hidden Stage07_01.paper
expect hidden Stage07_01.paper2
# The lights off here: the next rooms are built in the dark, silently.
tap-item item_23
tap RimokonView.SelectSwitch(0)
expect visible Stage07_01.dark
clear-log
tap PlayModeObj.TapRight
expect visible Stage07_02.dark
expect hidden Stage07_02.piece
expect visible Stage07_02.taparea
expect hidden Stage07_02.box_obj
tap PlayModeObj.TapRight
expect visible Stage07_03.dark
expect visible Stage07_03.box_area
expect hidden Stage07_03.box_open
expect visible Stage07_03.door_area
expect hidden Stage07_03.door_obj
tap PlayModeObj.TapRight
expect visible Stage07_04.dark
expect not-played drop
expect hidden Stage07_04.piece
expect hidden Stage07_04.mobile02
expect visible Stage07_04.drop_pieces[0]
expect hidden Stage07_04.drop_areas[0]
expect visible Stage07_04.drop_areas[1]
expect hidden Stage07_04.drop_pieces[1]
expect hidden Stage07_04.drop_pieces[3]
tap-item item_23
tap RimokonView.SelectSwitch(1)
# The charger still held: the phone is dead.
tap Stage07_04.ShowSmartView
expect visible Stage07_04.smart_step[0]
tap Stage07_04.HideSmartView

# The key taken from the clock's box; the other pieces placed; the phone
# charged (the charger used up).
set-flag ITEM_GET_KEY_item_66 1
set-flag ITEM_HAVING_KEY_item_66 1
set-flag ITEM_HAVING_KEY_item_61 0
set-flag ITEM_HAVING_KEY_item_62 0
set-flag ITEM_HAVING_KEY_item_63 0
set-flag ITEM_HAVING_KEY_item_64 0
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
expect visible Stage07_02.taparea
expect hidden Stage07_02.box_obj
tap PlayModeObj.TapRight
expect hidden Stage07_03.box_area
expect visible Stage07_03.box_open
expect hidden Stage07_03.key
# The solved clock does not open again.
tap Stage07_03.ShowPop
expect hidden Stage07_03.pop
expect visible PlayModeObj.MoveParts_Left
tap PlayModeObj.TapRight
expect visible Stage07_04.drop_pieces[1]
expect visible Stage07_04.drop_pieces[2]
expect visible Stage07_04.drop_pieces[3]
expect hidden Stage07_04.drop_areas[3]
# Charged but locked again: the passcode screen, the entry empty.
tap Stage07_04.ShowSmartView
expect visible Stage07_04.smart_step[1]
expect visible Stage07_04.smart_buttery
expect hidden Stage07_04.smart_buttery_start
expect text Stage07_04.smart_text[0] ""
expect hidden PlayModeObj
tap Stage07_04.HideSmartView
expect visible PlayModeObj.MoveParts_Left

# The key used on the box; the doorknob taken.
set-flag ITEM_HAVING_KEY_item_66 0
set-flag ITEM_GET_KEY_item_65 1
set-flag ITEM_HAVING_KEY_item_65 1
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
expect hidden Stage07_02.taparea
expect visible Stage07_02.box_obj
expect hidden Stage07_02.doornobu
tap PlayModeObj.TapRight
expect visible Stage07_03.door_area
expect hidden Stage07_03.door_nobu

# The doorknob fitted: the door stands open.
set-flag ITEM_HAVING_KEY_item_65 0
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect hidden Stage07_03.door_area
expect hidden Stage07_03.door_nobu
expect visible Stage07_03.door_obj
expect not-played door_open

# Cleared: the door goes on without the clear overlay.
set-flag STAGE_CLEAR_KEY_07 1
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap Stage07_03.TapDoor
expect bgm stage07
wait 0.25
expect scene Stage07Scene
wait 0.1
expect scene Stage08Scene
expect not-played clear

# The door of room 0 leads back to the dining room after 0.3 s.
load Stage07Scene
wait 0.1
clear-log
tap Stage07_01.TapDoor
wait 0.25
expect scene Stage07Scene
wait 0.1
expect scene Stage06Scene
