# Stage 4 from its first entry: the opening story over the stage music, the
# room inert before the body, story 5 in room 1 with its "don", the bottle,
# the pencil from the desk drawer rubbed over the paper, the three lines of
# writing, the letter lock (S A W), the tin doll, the memoir page in the
# picture book, the fastener and the shelf, and the clear overlay.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
wait 1
load Stage04Scene
wait 0.1
expect story story:4
expect flag STORY_WATCH_KEY_04 1
expect flag STORY_WATCH_KEY_05 0
# The music is not stopped for the opening story.
expect bgm stage04
expect hidden PlayModeObj
finish-story
expect bgm stage04
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
expect slots item_01

# Before the body is found the room does nothing: the door, the book, the bear.
clear-log
tap Stage04_01.TapDoor
wait 0.5
expect scene Stage04Scene
tap Stage04_01.TapItem
expect hidden Stage04_01.pop
expect not-played tap
tap Stage04_01.TapNuigurumi
expect story none
expect visible PlayModeObj.MoveParts_Right

# The first walk into room 1: the music stops, story 5 plays, its line with
# action 10 sounds "don".
debug-log on
clear-log
tap PlayModeObj.TapRight
expect story story:5
expect flag STORY_WATCH_KEY_05 1
expect bgm none
expect hidden PlayModeObj
finish-story
expect played don
expect log "StoryAction:10"
expect bgm stage04
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right
expect text Stage04_02.values[0] "A"
expect text Stage04_02.values[1] "A"
expect text Stage04_02.values[2] "A"

# Calling him afterwards: pop 9, then back to default mode.
tap Stage04_02.TapPerson
expect story pop:9
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Right

# The bottle: clue 7, into the notebook, not the bar.
tap Stage04_02.TapBottle
expect hidden Stage04_02.bottle
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_26 1
expect slots item_01

# The paper is blank: tapping it without the pencil changes nothing.
clear-log
tap Stage04_02.TapPaper
expect played tap
expect visible Stage04_02.pop2
expect hidden PlayModeObj.MoveParts_Right
expect visible PlayModeObj
tap Stage04_02.TapPaper02
expect visible Stage04_02.pop2_paper
expect hidden Stage04_02.pop2_paper02
tap Stage04_02.ClosePop2
expect hidden Stage04_02.pop2
expect visible PlayModeObj.MoveParts_Right

# The pencil in the desk drawer (room 3).
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden Stage04_04.pullobj
clear-log
tap Stage04_04.TapArea
expect played drop
expect visible Stage04_04.pullobj
expect hidden Stage04_04.taparea
tap Stage04_04.TapPencil
expect hidden Stage04_04.pencil
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_27 1
expect slots item_01 item_27

# The pencil rubbed over the paper brings out the writing and is used up.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage04_02.TapPaper
tap-item item_27
clear-log
tap Stage04_02.TapPaper02
expect played carten
expect hidden Stage04_02.pop2_paper
expect visible Stage04_02.pop2_paper02
expect flag ITEM_HAVING_KEY_item_27 0
expect slots item_01
# Each line of it is read out and the close-up stays open (pop mode).
tap Stage04_02.TapPaper03(6)
expect story pop:10
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts_Right
expect visible Stage04_02.pop2
tap Stage04_02.TapPaper03(7)
expect story pop:11
finish-story
expect hidden PlayModeObj.MoveParts_Right
tap Stage04_02.TapPaper03(8)
expect story pop:12
finish-story
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts_Right
tap Stage04_02.ClosePop2
expect visible PlayModeObj.MoveParts_Right

# The letter lock: a wrong setting stays silent; the wheels cycle
# A J K L W S D H A; S A W opens it.
tap Stage04_02.ShowPop
expect visible Stage04_02.pop
expect hidden PlayModeObj.MoveParts_Right
tap Stage04_02.TapObj(1)
expect text Stage04_02.values[1] "J"
tap Stage04_02.TapObj(1)
tap Stage04_02.TapObj(1)
tap Stage04_02.TapObj(1)
tap Stage04_02.TapObj(1)
tap Stage04_02.TapObj(1)
tap Stage04_02.TapObj(1)
expect text Stage04_02.values[1] "H"
clear-log
tap Stage04_02.TapObj(1)
expect text Stage04_02.values[1] "A"
# Wheel 0 five taps to S, wheel 2 four taps to W.
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
expect text Stage04_02.values[0] "S"
tap Stage04_02.TapObj(2)
tap Stage04_02.TapObj(2)
tap Stage04_02.TapObj(2)
expect text Stage04_02.values[2] "L"
expect not-played ok
tap Stage04_02.TapObj(2)
expect text Stage04_02.values[2] "W"
expect played ok
expect not-played door_unlock
# Once open the wheels are fixed.
tap Stage04_02.TapObj(2)
expect text Stage04_02.values[2] "W"
wait 1.05
expect played door_unlock
expect hidden Stage04_02.pop
expect visible Stage04_02.box_open
expect hidden Stage04_02.taparea
expect visible PlayModeObj.MoveParts_Right
tap Stage04_02.TapBoxItem
expect hidden Stage04_02.box_item
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_25 1
expect slots item_01 item_25

# Room 0 wakes up now: the bear (pop 8) and the picture book.
tap PlayModeObj.TapLeft
tap Stage04_01.TapNuigurumi
expect story pop:8
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Right
clear-log
tap Stage04_01.TapItem
expect played tap
expect visible Stage04_01.pop
expect visible Stage04_01.book_pages[0]
expect hidden PlayModeObj.MoveParts_Right
# No page before the first: no sound, no change.
clear-log
tap Stage04_01.TapBook_Before
expect not-played tap
expect visible Stage04_01.book_pages[0]
tap Stage04_01.TapBook_Next
expect played tap
expect hidden Stage04_01.book_pages[0]
expect visible Stage04_01.book_pages[1]
tap Stage04_01.TapBook_Next
expect visible Stage04_01.book_pages[2]
clear-log
tap Stage04_01.TapBook_Next
expect not-played tap
expect visible Stage04_01.book_pages[2]
tap Stage04_01.GetPaper
expect hidden Stage04_01.book_pages[2]
expect visible Stage04_01.book_getpaper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_32 1
# Back and forth: page 2 now shows without the memoir page.
tap Stage04_01.TapBook_Before
expect hidden Stage04_01.book_getpaper
expect visible Stage04_01.book_pages[1]
tap Stage04_01.TapBook_Next
expect visible Stage04_01.book_getpaper
expect hidden Stage04_01.book_pages[2]
tap Stage04_01.ClosePop
expect hidden Stage04_01.pop
expect visible PlayModeObj.MoveParts_Right
# Reopened, the book starts on its first page.
tap Stage04_01.TapItem
expect visible Stage04_01.book_pages[0]
expect hidden Stage04_01.book_getpaper
tap Stage04_01.ClosePop

# The shelf: it does not move while the fastener holds it, and the way
# behind it does not react; the screwdriver takes the fastener off and stays.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap Stage04_03.TapChest
expect not-played drop
expect visible Stage04_03.chest
tap Stage04_03.TapTomegu
expect visible Stage04_03.tomegu
tap-item item_25
tap Stage04_03.TapTomegu
expect visible Stage04_03.tomegu
expect not-played door_unlock
tap-item item_01
tap Stage04_03.TapTomegu
expect played door_unlock
expect hidden Stage04_03.tomegu
expect slots item_01 item_25
expect flag ITEM_HAVING_KEY_item_01 1
tap Stage04_03.TapChest
expect played drop
expect hidden Stage04_03.chest
expect visible Stage04_03.chest_2

# Through the opening: the music stops, the bar hides, the clear overlay
# follows 1.5 s later and records the clear then.
clear-log
tap Stage04_03.TapGoal
expect log "ゴール！"
expect bgm none
expect hidden PlayModeObj
wait 1.4
expect flag STAGE_CLEAR_KEY_04 0
wait 0.2
expect flag STAGE_CLEAR_KEY_04 1
expect visible ClearView
screenshot clear.png
