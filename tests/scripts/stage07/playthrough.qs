# Stage 7 from its first entry: story 8 with the music stopped, rooms 0 to 2
# inert until story 9 (桜田 found on the first walk into room 3, its "don"),
# the bottle and the calling, her dead phone, the diary, the pieces and the
# frame, the clock (a wrong run first, then 6 9 6 3), the key, the box, the
# doorknob, the charged phone (a wrong code first, then 1122), the door and
# the clear, and on to stage 8.
# It begins at the end of stage 6: its exit door open, the clear overlay and
# its "next".
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_07 1
set-flag ITEM_GET_KEY_item_52 1
set-flag ITEM_GET_KEY_item_57 1
wait 1
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage06_04.doorOpen
tap Stage06_04.TapGoal
wait 1.6
expect flag STAGE_CLEAR_KEY_06 1
tap ClearView.SelectNext
wait 0.75
expect scene Stage06Scene
wait 0.1
expect scene Stage07Scene
wait 0.1
expect story story:8
expect flag STORY_WATCH_KEY_08 1
expect flag STORY_WATCH_KEY_09 0
expect bgm none
expect hidden PlayModeObj
expect text PlayModeObj.Title "書斎"
finish-story
expect bgm stage07
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left

# Before 桜田 is found nothing in rooms 0 to 2 reacts: the pick-ups, the
# door back, the locked box, the clock.
clear-log
tap Stage07_01.TapPiece
tap Stage07_01.TapPiece02
tap Stage07_01.TapCharger
tap Stage07_01.TapPaper
tap Stage07_01.TapPaper02
tap Stage07_01.TapDoor
wait 0.5
expect scene Stage07Scene
expect visible Stage07_01.piece
expect visible Stage07_01.piece2
expect visible Stage07_01.buttery_charger
expect visible Stage07_01.paper
expect visible Stage07_01.paper2
expect slots
tap PlayModeObj.TapRight
tap Stage07_02.TapPiece
tap Stage07_02.TapArea
expect visible Stage07_02.piece
expect hidden Stage07_02.box_obj
tap PlayModeObj.TapRight
clear-log
tap Stage07_03.ShowPop
expect hidden Stage07_03.pop
expect not-played tap
expect story none
expect slots

# The first walk into room 3: the music stops, story 9, its first line "don".
debug-log on
clear-log
tap PlayModeObj.TapRight
expect story story:9
expect flag STORY_WATCH_KEY_09 1
expect bgm none
expect hidden PlayModeObj
finish-story
expect played don
expect log "StoryAction:10"
debug-log off
expect bgm stage07
expect visible PlayModeObj.MoveParts_Left
expect hidden PlayModeObj.MoveParts_Right

# Calling her (pop 16) and the bottle (pop 17), each back to default mode.
tap Stage07_04.TapPerson
expect story pop:16
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Left
tap Stage07_04.TapPetbotol
expect story pop:17
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Left

# Her own phone, dead: taken once, gone from the floor.
tap Stage07_04.TapMobile02
expect hidden Stage07_04.mobile02
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_59 1
expect slots item_59

# The father's diary: the anniversary on the first page, the page turns both ways.
clear-log
tap Stage07_04.ShowDialyView
expect played tap
expect visible Stage07_04.dialy_pop
expect visible Stage07_04.dialy01
expect hidden PlayModeObj
tap Stage07_04.TapDialy
expect hidden Stage07_04.dialy01
expect visible Stage07_04.dialy02
tap Stage07_04.TapDialy
expect visible Stage07_04.dialy01
expect hidden Stage07_04.dialy02
tap Stage07_04.HideDialyView
expect hidden Stage07_04.dialy_pop
expect visible PlayModeObj.MoveParts_Left

# The phone, not charged: the dead screen, in pop mode.
tap Stage07_04.ShowSmartView
expect visible Stage07_04.smart_step[0]
expect hidden Stage07_04.smart_step[1]
expect hidden Stage07_04.smart_buttery
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts_Left
tap Stage07_04.TapMobile
expect story none
tap Stage07_04.HideSmartView
expect hidden Stage07_04.smartview
expect visible PlayModeObj.MoveParts_Left

# The loose piece goes only into its own slot (slot 0).
tap Stage07_04.TapPiece
expect hidden Stage07_04.piece
tap ItemManager.onTapItemGetOk
expect slots item_59 item_60
tap-item item_60
tap Stage07_04.TapDropPiece(3)
expect visible Stage07_04.drop_areas[1]
expect hidden Stage07_04.drop_pieces[1]
expect slots item_59 item_60
clear-log
tap Stage07_04.TapDropPiece(2)
expect played drop
expect hidden Stage07_04.drop_areas[0]
expect visible Stage07_04.drop_pieces[0]
expect flag ITEM_HAVING_KEY_item_60 0
expect slots item_59

# Room 0 wakes up: two pieces, the charger, the memoir page, the exam result.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage07_01.TapPiece
expect hidden Stage07_01.piece
tap ItemManager.onTapItemGetOk
tap Stage07_01.TapPiece02
tap ItemManager.onTapItemGetOk
tap Stage07_01.TapCharger
expect hidden Stage07_01.buttery_charger
tap ItemManager.onTapItemGetOk
tap Stage07_01.TapPaper
expect hidden Stage07_01.paper
tap ItemManager.onTapItemGetOk
tap Stage07_01.TapPaper02
expect hidden Stage07_01.paper2
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_67 1
expect flag ITEM_GET_KEY_item_71 1
expect slots item_59 item_61 item_62 item_64

# Room 1: the piece on the bookcase; the box does not open without the key.
tap PlayModeObj.TapRight
tap Stage07_02.TapPiece
expect hidden Stage07_02.piece
tap ItemManager.onTapItemGetOk
tap-item item_64
tap Stage07_02.TapArea
expect hidden Stage07_02.box_obj
expect slots item_59 item_61 item_62 item_64 item_63

# Room 2, the clock: the hand starts at 3. 6 9 3 fails on the third tap and
# the entry starts again from 3, so 6 9 6 3 then opens the box.
tap PlayModeObj.TapRight
clear-log
tap Stage07_03.ShowPop
expect played tap
expect visible Stage07_03.pop
expect visible Stage07_03.clockObj[2]
expect hidden PlayModeObj.MoveParts_Left
tap Stage07_03.TapObj(6)
expect hidden Stage07_03.clockObj[2]
expect visible Stage07_03.clockObj[5]
tap Stage07_03.TapObj(9)
expect not-played ng
tap Stage07_03.TapObj(3)
expect played ng
expect visible Stage07_03.clockObj[2]
clear-log
tap Stage07_03.TapObj(6)
tap Stage07_03.TapObj(9)
tap Stage07_03.TapObj(6)
expect not-played ok
expect not-played ng
tap Stage07_03.TapObj(3)
expect played ok
expect not-played door_unlock
# Solved: the hand is fixed and the close-up waits for the box.
tap Stage07_03.TapObj(12)
expect visible Stage07_03.clockObj[2]
wait 1.05
expect played door_unlock
expect hidden Stage07_03.pop
expect hidden Stage07_03.box_area
expect visible Stage07_03.box_open
expect visible PlayModeObj.MoveParts_Left
clear-log
tap Stage07_03.ShowPop
expect hidden Stage07_03.pop
expect not-played tap
tap Stage07_03.TapKey
expect hidden Stage07_03.key
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_66 1

# The key opens the box in room 1 and is used up; the doorknob is inside.
tap PlayModeObj.TapLeft
tap Stage07_02.TapArea
expect hidden Stage07_02.box_obj
tap-item item_66
clear-log
tap Stage07_02.TapArea
expect played drop
expect visible Stage07_02.box_obj
expect flag ITEM_HAVING_KEY_item_66 0
tap Stage07_02.TapDoorNobu
expect hidden Stage07_02.doornobu
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_65 1

# The doorknob fits the exit door only when selected; then the door opens.
tap PlayModeObj.TapRight
tap Stage07_03.TapDropDoorArea
expect hidden Stage07_03.door_nobu
tap-item item_65
clear-log
tap Stage07_03.TapDropDoorArea
expect played push
expect hidden Stage07_03.door_area
expect visible Stage07_03.door_nobu
expect flag ITEM_HAVING_KEY_item_65 0
tap Stage07_03.TapDoorNobu
expect played door_open
expect hidden Stage07_03.door_nobu
expect visible Stage07_03.door_obj
expect visible PlayModeObj.MoveParts_Right

# The rest of the picture: each piece into its own slot, in any order.
tap PlayModeObj.TapRight
tap-item item_63
tap Stage07_04.TapDropPiece(4)
expect hidden Stage07_04.drop_pieces[2]
tap Stage07_04.TapDropPiece(5)
expect visible Stage07_04.drop_pieces[3]
tap-item item_61
tap Stage07_04.TapDropPiece(3)
tap-item item_62
tap Stage07_04.TapDropPiece(4)
expect visible Stage07_04.drop_pieces[0]
expect visible Stage07_04.drop_pieces[1]
expect visible Stage07_04.drop_pieces[2]
expect hidden Stage07_04.drop_areas[2]
expect slots item_59 item_64

# The charger on the phone: pop 22, then 4 s of charging in which the
# close-up cannot close; the charger is used up when the pop ends.
tap Stage07_04.ShowSmartView
tap-item item_64
tap Stage07_04.TapMobile
expect story pop:22
expect hidden PlayModeObj
finish-story
expect slots item_59
expect flag ITEM_HAVING_KEY_item_64 0
expect visible Stage07_04.smart_buttery_start
expect hidden PlayModeObj
clear-log
tap Stage07_04.HideSmartView
expect visible Stage07_04.smartview
expect not-played tap
wait 1.05
expect played drop
expect hidden Stage07_04.smart_buttery_start
expect visible Stage07_04.smart_buttery
tap Stage07_04.HideSmartView
expect visible Stage07_04.smartview
expect not-played get
wait 3
expect played get
expect visible Stage07_04.smart_step[1]
expect hidden Stage07_04.smart_step[0]
expect hidden PlayModeObj

# A wrong code stays shown 1 s, silently, then clears; 1122 unlocks.
clear-log
tap Stage07_04.InputPass(1)
tap Stage07_04.InputPass(2)
tap Stage07_04.InputPass(3)
tap Stage07_04.InputPass(4)
expect text Stage07_04.smart_text[0] "1"
expect text Stage07_04.smart_text[3] "4"
tap Stage07_04.InputPass(5)
expect text Stage07_04.smart_text[3] "4"
wait 1.05
expect not-played ng
expect not-played ok
expect text Stage07_04.smart_text[0] ""
expect text Stage07_04.smart_text[3] ""
tap Stage07_04.InputPass(1)
tap Stage07_04.InputPass(1)
tap Stage07_04.InputPass(2)
tap Stage07_04.InputPass(2)
expect played ok
expect text Stage07_04.smart_text[3] "2"
expect visible Stage07_04.smart_step[1]
wait 1.05
expect visible Stage07_04.smart_step[2]
expect hidden Stage07_04.smart_step[1]
tap Stage07_04.SmartUpDown(0)
expect visible Stage07_04.smart_step[3]
expect hidden Stage07_04.smart_step[2]
tap Stage07_04.SmartUpDown(1)
expect visible Stage07_04.smart_step[2]
tap Stage07_04.HideSmartView
expect hidden Stage07_04.smartview
expect visible PlayModeObj.MoveParts_Left
# Unlocked, it opens straight on the messages.
tap Stage07_04.ShowSmartView
expect visible Stage07_04.smart_step[2]
expect hidden PlayModeObj
tap Stage07_04.HideSmartView

# Through the open door: the music stops, the bar hides, the clear comes 1.5 s later.
tap PlayModeObj.TapLeft
debug-log on
clear-log
tap Stage07_03.TapDoor
expect log "ゴール！"
expect bgm none
expect hidden PlayModeObj
wait 1.4
expect flag STAGE_CLEAR_KEY_07 0
wait 0.2
expect flag STAGE_CLEAR_KEY_07 1
expect visible ClearView
expect played clear
tap ClearView.SelectNext
wait 0.75
expect scene Stage07Scene
wait 0.1
expect scene Stage08Scene
