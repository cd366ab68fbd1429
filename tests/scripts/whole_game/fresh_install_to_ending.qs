# The whole game from a fresh install to the ending, as a player plays it,
# with no flag set by hand: stages 1 to 9 through their clear overlays,
# story 13 back in stage 1, the red door, the battle won, stage 10, the
# elephant carried to the storeroom and back, the passage, the ending, the
# title with its review request, and every stage open on the stage select.
# It is built from the stages' own playthroughs, joined by the real
# transitions; every check that only held for hand-set progress is left out.


# ===== Stage 1 =====
debug-log off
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
tap ItemView.Close
expect visible PlayModeObj.MoveParts_Right

# Room 2: the duct opens with the screwdriver, which stays; the exit.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap-item item_01
tap Stage01_03.TapDuct
expect visible Stage01_03.obj02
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
expect flag STAGE_CLEAR_KEY_01 1

# On to the next stage through the clear overlay.
tap ClearView.SelectNext
wait 1
expect scene Stage02Scene

# ===== Stage 2 =====
debug-log off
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

# On to the next stage through the clear overlay.
tap ClearView.SelectNext
wait 1
expect scene Stage03Scene

# ===== Stage 3 =====
debug-log off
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

# On to the next stage through the clear overlay.
tap ClearView.SelectNext
wait 1
expect scene Stage04Scene

# ===== Stage 4 =====
debug-log off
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
expect flag STAGE_CLEAR_KEY_04 1

# On to the next stage through the clear overlay.
tap ClearView.SelectNext
wait 1
expect scene Stage05Scene

# ===== Stage 5 =====
debug-log off

# The opening story: the music stops for it, the bar hides; afterwards the
# stage music and the bar in default mode with only the right arrow.
expect story story:6
expect flag STORY_WATCH_KEY_06 1
expect bgm none
expect hidden PlayModeObj
finish-story
expect bgm stage05
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
expect visible Stage05_01.tsubo
expect hidden Stage05_01.tsubo2

# The jar without the hammer: pop 13, the bar hidden meanwhile.
tap Stage05_01.TapTsubo
expect story pop:13
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Right
expect visible Stage05_01.tsubo

# The first walk among the paintings: story 14 over the stage music.
tap PlayModeObj.TapRight
expect story story:14
expect flag STORY_WATCH_KEY_14 1
expect bgm stage05
expect hidden PlayModeObj
finish-story
expect bgm stage05
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right
expect visible Stage05_02.cards[0]
expect visible Stage05_02.cards[3]
expect hidden Stage05_02.dropcards[0]

# The cabinets: the locked one ignores a tap without its key; the other
# opens, gives the plant encyclopedia (a clue: the notebook, not the bar)
# and closes again.
tap PlayModeObj.TapRight
clear-log
tap-item item_01
tap Stage05_03.TapChest
expect visible Stage05_03.chestarea
expect hidden Stage05_03.chestobj
expect not-played door_unlock
tap-item item_01
tap Stage05_03.TapChest02
expect played drop
expect visible Stage05_03.chestobj2
expect hidden Stage05_03.chestarea2
tap Stage05_03.TapChestBook
expect hidden Stage05_03.chestbook
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_50 1
tap Stage05_03.CloseChest02
expect hidden Stage05_03.chestobj2
expect visible Stage05_03.chestarea2

# The last room: the door is shut and stays shut; the carpet lifts on the
# wind-up key.
tap PlayModeObj.TapRight
expect hidden PlayModeObj.MoveParts_Right
clear-log
tap Stage05_04.TapDoor
expect not-played door_open
expect visible Stage05_04.doorArea
expect hidden Stage05_04.doorOpen
tap Stage05_04.TapCarpet
expect played push
expect hidden Stage05_04.carpet
tap Stage05_04.TapZenmai
expect hidden Stage05_04.zenmai
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_39 1

# The wind-up: pop 21, the three pictures, then the doll and the key go and
# the doll's key is recorded at once, before the pop-up's OK.
tap-item item_25
tap-item item_39
expect story pop:21
expect hidden PlayModeObj
finish-story
expect visible ZenmaiView
expect visible ZenmaiView.zenmaiImgs[0]
clear-log
wait 2
expect visible ZenmaiView.zenmaiImgs[1]
wait 1
expect played door_unlock
expect visible ZenmaiView.zenmaiImgs[2]
wait 1
expect hidden ZenmaiView
expect flag ITEM_HAVING_KEY_item_25 0
expect flag ITEM_HAVING_KEY_item_39 0
expect flag ITEM_GET_KEY_item_47 1
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect visible PlayModeObj.MoveParts_Left

# The doll's key opens the locked cabinet and is used up; the hammer.
tap PlayModeObj.TapLeft
clear-log
tap-item item_47
tap Stage05_03.TapChest
expect played door_unlock
expect visible Stage05_03.chestobj
expect hidden Stage05_03.chestarea
expect flag ITEM_HAVING_KEY_item_47 0
tap Stage05_03.TapHammer
expect hidden Stage05_03.hammer
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_40 1

# The hammer breaks the jar and stays in the bar.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
clear-log
tap-item item_40
tap Stage05_01.TapTsubo
expect played drop
expect story none
expect hidden Stage05_01.tsubo
expect visible Stage05_01.tsubo2
expect selected item_40
# The memoir page: a clue for the notebook.
tap Stage05_01.TapPaper
expect hidden Stage05_01.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_46 1
# The card-order paper: pop mode while it is open; it turns over and back.
clear-log
tap Stage05_01.ShowPop
expect played tap
expect visible Stage05_01.pop
expect visible Stage05_01.pop_1
expect hidden Stage05_01.pop_2
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts_Right
tap Stage05_01.TapPop
expect hidden Stage05_01.pop_1
expect visible Stage05_01.pop_2
tap Stage05_01.TapPop
expect visible Stage05_01.pop_1
expect hidden Stage05_01.pop_2
tap Stage05_01.ClosePop
expect hidden Stage05_01.pop
expect visible PlayModeObj.MoveParts_Right

# The paintings: each comes down as its card; an empty frame with nothing
# selected takes nothing.
tap PlayModeObj.TapRight
tap Stage05_02.TapCard(1)
expect hidden Stage05_02.cards[0]
expect visible Stage05_02.dropcards[0]
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(2)
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(3)
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(4)
tap ItemManager.onTapItemGetOk
expect flag ITEM_HAVING_KEY_item_38 1
clear-log
tap Stage05_02.TapCardDrop(5)
expect played drop
expect not-played ok
expect visible Stage05_02.dropcards[0]
expect hidden Stage05_02.cards[0]

# A wrong arrangement: King, Queen, Joker, Jack. No "ok", no message.
tap-item item_35
tap Stage05_02.TapCardDrop(5)
expect visible Stage05_02.cards[0]
expect hidden Stage05_02.dropcards[0]
expect selected none
tap-item item_36
tap Stage05_02.TapCardDrop(6)
tap-item item_38
tap Stage05_02.TapCardDrop(7)
tap-item item_37
tap Stage05_02.TapCardDrop(8)
expect not-played ok
# The exit door stays shut.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage05_04.TapDoor
expect not-played door_open
expect visible Stage05_04.doorArea

# Rehung in the right order: King, Joker, Queen, Jack.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage05_02.TapCard(2)
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(3)
tap ItemManager.onTapItemGetOk
tap-item item_38
tap Stage05_02.TapCardDrop(6)
expect not-played ok
tap-item item_36
tap Stage05_02.TapCardDrop(7)
expect played ok
# From now on the paintings stay where they hang.
clear-log
tap Stage05_02.TapCard(1)
expect not-played tap
expect visible Stage05_02.cards[0]
expect hidden ItemManager.itemPopPanel

# The exit door opens now; through it, the clear overlay 1.5 s later.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap Stage05_04.TapDoor
expect played door_open
expect hidden Stage05_04.doorArea
expect visible Stage05_04.doorOpen
debug-log on
tap Stage05_04.TapOpenDoor
expect log "ゴール！"
expect bgm none
expect hidden PlayModeObj
wait 1.4
expect flag STAGE_CLEAR_KEY_05 0
wait 0.2
expect flag STAGE_CLEAR_KEY_05 1
expect visible ClearView
expect played clear
expect flag STAGE_CLEAR_KEY_05 1

# On to the next stage through the clear overlay.
tap ClearView.SelectNext
wait 1
expect scene Stage06Scene

# ===== Stage 6 =====
debug-log off
wait 0.1
expect story story:7
expect flag STORY_WATCH_KEY_07 1
expect bgm none
expect hidden PlayModeObj
finish-story
expect bgm stage
expect text PlayModeObj.Title "ダイニング"
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left

# Room 0: the string does nothing without the scissors.
clear-log
tap Stage06_01.TapRope
expect visible Stage06_01.rope
expect hidden Stage06_01.bottom_box_area
expect not-played drop
# The upper cupboard and its can opener.
tap Stage06_01.TapTopBox
expect played drop
expect hidden Stage06_01.top_box_area
expect visible Stage06_01.top_box
tap Stage06_01.TapKankiri
expect hidden Stage06_01.kankiri
expect played get
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_56 1

# Room 1: the fridge's rotten food (pop 15), back to default mode after it.
tap PlayModeObj.TapRight
expect text Stage06_02.values[0] "B"
expect text Stage06_02.values[4] "B"
clear-log
tap Stage06_02.TapFreezeOpen
expect played drop
expect visible Stage06_02.freeze
expect hidden Stage06_02.tap_area2
tap Stage06_02.TapFreezeOpen2
expect story pop:15
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right

# The microwave's display: pop mode while it is open.
clear-log
tap Stage06_02.ShowPop
expect played tap
expect visible Stage06_02.pop
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts_Right
# A wrong code first, E V A L S: no sound of success, the door stays shut.
tap Stage06_02.DownObj(0)
tap Stage06_02.DownObj(0)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(2)
tap Stage06_02.UpObj(2)
tap Stage06_02.UpObj(2)
tap Stage06_02.UpObj(3)
tap Stage06_02.UpObj(3)
tap Stage06_02.UpObj(3)
tap Stage06_02.UpObj(3)
tap Stage06_02.UpObj(3)
tap Stage06_02.UpObj(3)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
expect text Stage06_02.values[0] "E"
expect text Stage06_02.values[1] "V"
expect text Stage06_02.values[2] "A"
expect text Stage06_02.values[3] "L"
expect text Stage06_02.values[4] "S"
wait 1.2
expect not-played ok
expect visible Stage06_02.pop
expect hidden Stage06_02.open_renge
# The wheels keep turning: E to S three down, V to L five up, A up and back,
# L to V five down, S to E three up.
tap Stage06_02.DownObj(0)
tap Stage06_02.DownObj(0)
tap Stage06_02.DownObj(0)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(2)
expect text Stage06_02.values[2] "J"
tap Stage06_02.DownObj(2)
tap Stage06_02.DownObj(3)
tap Stage06_02.DownObj(3)
tap Stage06_02.DownObj(3)
tap Stage06_02.DownObj(3)
tap Stage06_02.DownObj(3)
tap Stage06_02.UpObj(4)
tap Stage06_02.UpObj(4)
expect not-played ok
tap Stage06_02.UpObj(4)
expect text Stage06_02.values[0] "S"
expect text Stage06_02.values[1] "L"
expect text Stage06_02.values[2] "A"
expect text Stage06_02.values[3] "V"
expect text Stage06_02.values[4] "E"
expect played ok
expect not-played door_unlock
# Solved: the wheels are fixed and the close button waits for the door.
tap Stage06_02.UpObj(4)
expect text Stage06_02.values[4] "E"
tap Stage06_02.ClosePop
expect visible Stage06_02.pop
wait 0.8
expect not-played door_unlock
expect hidden Stage06_02.open_renge
wait 0.25
expect played door_unlock
expect hidden Stage06_02.pop
expect visible Stage06_02.open_renge
expect hidden Stage06_02.tap_area
expect visible PlayModeObj.MoveParts_Right
tap Stage06_02.TapChopstick
expect hidden Stage06_02.chopstick
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_54 1

# Room 0: the scissors cut the string and are used up there.
tap PlayModeObj.TapLeft
tap-item item_54
clear-log
tap Stage06_01.TapRope
expect played drop
expect hidden Stage06_01.rope
expect visible Stage06_01.bottom_box_area
expect flag ITEM_HAVING_KEY_item_54 0
tap Stage06_01.TapBottomBox
expect visible Stage06_01.bottom_box
expect hidden Stage06_01.bottom_box_area
tap Stage06_01.TapCatFood
expect hidden Stage06_01.tsuna
tap ItemManager.onTapItemGetOk
tap Stage06_01.TapRap
expect hidden Stage06_01.rap
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_51 1
expect flag ITEM_GET_KEY_item_55 1
# The tuna can opened with the can opener.
tap-item item_51
tap-item item_56
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_52 1

# Room 2: the purple flower is a clue (notebook, not the bar).
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage06_03.TapFlower
expect hidden Stage06_03.flower
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_53 1
# The hole with nothing in hand, then with the open can before the cat is
# awake: pop 14 each time, and the can is kept.
tap Stage06_03.TapArea
expect story pop:14
finish-story
expect visible PlayModeObj.MoveParts_Right
tap-item item_52
tap Stage06_03.TapArea
expect story pop:14
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Right
expect selected item_52
expect visible Stage06_03.drop_area
expect hidden Stage06_03.drop_catfood

# Room 3: the memoir page cannot be taken from under the sleeping cat.
tap PlayModeObj.TapRight
expect visible Stage06_04.cat01
tap Stage06_04.TapPaper
expect visible Stage06_04.paper
expect hidden ItemManager.itemPopPanel
# The walk: cat02 at once, "neko" and cat03 after 2 s, cat04 and cat05 a
# second apart, a second's walk to the marker, and gone a second later.
clear-log
tap Stage06_04.TapCat
expect hidden Stage06_04.cat01
expect visible Stage06_04.cat02
expect hidden PlayModeObj
# Taps are ignored while the cat moves.
tap Stage06_04.TapDoor
tap Stage06_04.TapPaper
expect visible Stage06_04.paper
wait 1.9
expect not-played neko
expect visible Stage06_04.cat02
wait 0.15
expect played neko
expect visible Stage06_04.cat03
expect hidden Stage06_04.cat02
wait 1
expect visible Stage06_04.cat04
wait 1
expect visible Stage06_04.cat05
wait 2.85
expect visible Stage06_04.cat05
expect hidden PlayModeObj
wait 0.2
expect hidden Stage06_04.cat05
expect visible PlayModeObj.MoveParts_Left
tap Stage06_04.TapPaper
expect hidden Stage06_04.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_58 1

# Room 2 again: now the can at the hole brings the cat; the key shows 5 s
# after the can was placed, the visit is over 11 s after.
tap PlayModeObj.TapLeft
expect selected item_52
clear-log
tap Stage06_03.TapArea
expect story none
expect visible Stage06_03.drop_catfood
expect hidden Stage06_03.drop_area
expect hidden PlayModeObj
expect flag ITEM_HAVING_KEY_item_52 0
wait 1.9
expect hidden Stage06_03.cat01
wait 0.15
expect played neko
expect visible Stage06_03.cat01
wait 2.9
expect hidden Stage06_03.key
wait 0.15
expect visible Stage06_03.key
expect visible Stage06_03.cat02
expect hidden Stage06_03.cat01
# While the cat is there the room ignores taps: the key and the door
# back.
tap Stage06_03.TapKey
expect visible Stage06_03.key
expect hidden ItemManager.itemPopPanel
tap Stage06_03.TapDoor
wait 0.4
expect scene Stage06Scene
expect story none
wait 2.6
expect visible Stage06_03.cat03
expect hidden Stage06_03.drop_catfood
expect hidden PlayModeObj
wait 3
expect hidden Stage06_03.cat03
expect visible PlayModeObj.MoveParts_Right
tap Stage06_03.TapKey
expect hidden Stage06_03.key
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_57 1

# Room 3: the exit door does nothing without the key; with it, it opens.
tap PlayModeObj.TapRight
clear-log
tap Stage06_04.TapDoor
expect visible Stage06_04.taparea
expect not-played door_open
tap-item item_57
tap Stage06_04.TapDoor
expect played door_open
expect hidden Stage06_04.taparea
expect visible Stage06_04.doorOpen
expect flag ITEM_HAVING_KEY_item_57 0

# Through the door: the music stops, the bar hides, the clear follows 1.5 s
# later and is recorded then.
clear-log
tap Stage06_04.TapGoal
expect bgm none
expect hidden PlayModeObj
wait 1.4
expect flag STAGE_CLEAR_KEY_06 0
wait 0.2
expect flag STAGE_CLEAR_KEY_06 1
expect visible ClearView
expect flag STAGE_CLEAR_KEY_06 1

# On to the next stage through the clear overlay.
tap ClearView.SelectNext
wait 1
expect scene Stage07Scene

# ===== Stage 7 =====
debug-log off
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
tap-item item_60
tap Stage07_04.TapDropPiece(3)
expect visible Stage07_04.drop_areas[1]
expect hidden Stage07_04.drop_pieces[1]
clear-log
tap Stage07_04.TapDropPiece(2)
expect played drop
expect hidden Stage07_04.drop_areas[0]
expect visible Stage07_04.drop_pieces[0]
expect flag ITEM_HAVING_KEY_item_60 0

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

# Room 1: the piece on the bookcase; the box does not open without the key.
tap PlayModeObj.TapRight
tap Stage07_02.TapPiece
expect hidden Stage07_02.piece
tap ItemManager.onTapItemGetOk
tap-item item_64
tap Stage07_02.TapArea
expect hidden Stage07_02.box_obj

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

# The charger on the phone: pop 22, then 4 s of charging in which the
# close-up cannot close; the charger is used up when the pop ends.
tap Stage07_04.ShowSmartView
tap-item item_64
tap Stage07_04.TapMobile
expect story pop:22
expect hidden PlayModeObj
finish-story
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
expect flag STAGE_CLEAR_KEY_07 1

# ===== Stage 8 =====
debug-log off
wait 0.1
expect story story:10
expect flag STORY_WATCH_KEY_10 1
expect bgm none
expect hidden PlayModeObj
finish-story
expect bgm stage05
expect text PlayModeObj.Title "寝室"
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left

# The knife by the bed: clue 15, into the notebook, not the bar.
tap Stage08_01.TapHouChou
expect hidden Stage08_01.houchou
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_76 1

# The dial: a wrong setting stays silent and shut; the digits stop at 0.
clear-log
tap Stage08_01.TapInput
expect played tap
expect visible Stage08_01.pop
expect hidden PlayModeObj.MoveParts_Right
expect text Stage08_01.input_Obj[0] "0"
expect text Stage08_01.input_Obj[3] "0"
tap Stage08_01.InputDown(0)
expect text Stage08_01.input_Obj[0] "0"
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(1)
tap Stage08_01.InputUp(2)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
tap Stage08_01.InputUp(3)
expect text Stage08_01.input_Obj[1] "4"
expect text Stage08_01.input_Obj[3] "4"
wait 1
expect not-played ok
expect visible Stage08_01.pop
expect hidden Stage08_01.pullobj
# 0415: "ok" at once, the drawer half a second later with "drop".
tap Stage08_01.InputUp(3)
expect text Stage08_01.input_Obj[3] "5"
expect played ok
expect not-played drop
wait 0.4
expect hidden Stage08_01.pullobj
wait 0.15
expect played drop
expect hidden Stage08_01.pop
expect hidden Stage08_01.taparea
expect visible Stage08_01.pullobj
expect visible PlayModeObj.MoveParts_Right
tap Stage08_01.TapProjector
expect hidden Stage08_01.projector
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_74 1

# Room 1: the withered roses (pop 18) with the bar hidden.
tap PlayModeObj.TapRight
tap Stage08_02.TapKabin
expect story pop:18
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Left
# The drawer and its key part.
clear-log
tap Stage08_02.TapPullObj
expect played drop
expect visible Stage08_02.pullobj
tap Stage08_02.TapParts
expect hidden Stage08_02.parts
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_80 1
# The box opens; its inside takes only the projector, which leaves the bar.
tap Stage08_02.TapBox
expect visible Stage08_02.box02
expect hidden Stage08_02.box
tap Stage08_02.TapButtery
expect hidden Stage08_02.projector
tap-item item_40
tap Stage08_02.TapButtery
expect hidden Stage08_02.projector
tap-item item_74
tap Stage08_02.TapButtery
expect visible Stage08_02.projector
expect hidden Stage08_02.taparea2
# The light off at the bedroom's switch; in room 1 the placed projector
# throws its stars on the wall; the remote puts the light on again.
tap PlayModeObj.TapLeft
tap Stage08_01.TapLight
expect visible Stage08_01.dark
expect visible PlayModeObj.MoveParts_Right
tap PlayModeObj.TapRight
expect visible Stage08_02.dark
expect hidden Stage08_02.dark_ng
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage08_02.dark
expect hidden Stage08_02.dark_ng

# The owl: nothing breaks it but the hammer, and the hammer stays.
tap Stage08_02.TapBrakePoint
expect visible Stage08_02.obj01
tap-item item_55
tap Stage08_02.TapBrakePoint
expect visible Stage08_02.obj01
tap-item item_40
clear-log
tap Stage08_02.TapBrakePoint
expect played push
expect hidden Stage08_02.obj01
expect visible Stage08_02.obj02
expect flag ITEM_HAVING_KEY_item_40 1
tap Stage08_02.TapKey
expect hidden Stage08_02.key
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_82 1

# Room 2: the fish chips in the drawer, the birdcage opened with its key.
tap PlayModeObj.TapRight
tap Stage08_03.TapPullObj
expect visible Stage08_03.pull_open
tap Stage08_03.TapChips
expect hidden Stage08_03.chips
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_73 1
tap Stage08_03.TapCago
expect visible Stage08_03.taparea2
tap-item item_73
tap Stage08_03.TapCago
expect visible Stage08_03.taparea2
tap-item item_82
clear-log
tap Stage08_03.TapCago
expect played door_unlock
expect hidden Stage08_03.taparea2
expect visible Stage08_03.kago_open
expect flag ITEM_HAVING_KEY_item_82 0
tap Stage08_03.TapParts
expect hidden Stage08_03.parts
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_79 1
# The two key parts make the key.
tap-item item_79
tap-item item_80
expect flag ITEM_HAVING_KEY_item_79 0
expect flag ITEM_HAVING_KEY_item_80 0
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_78 1

# Room 3: the dresser's drawer opens while the dresser is still shut.
tap PlayModeObj.TapRight
expect visible Stage08_04.dresser01
tap Stage08_04.TapArea03
expect visible Stage08_04.dresser02_open
tap Stage08_04.TapPaper
expect hidden Stage08_04.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_77 1
# The dresser opens on the cat's hole; the chips laid out bring the cat.
tap Stage08_04.TapDresser
expect visible Stage08_04.dresser02
expect visible Stage08_04.taparea
tap-item item_73
clear-log
tap Stage08_04.TapArea
expect visible Stage08_04.food
expect flag ITEM_HAVING_KEY_item_73 0
wait 2.05
expect played neko
expect visible Stage08_04.cat01
wait 2
expect visible Stage08_04.cat02
expect visible Stage08_04.ribon
expect hidden Stage08_04.food
wait 2
expect hidden Stage08_04.cat02
expect visible Stage08_04.ribon
# The ribbon wound on the wrap core shows the dial's number.
tap Stage08_04.TapRibon
expect visible Stage08_04.ribon
tap-item item_55
tap Stage08_04.TapRibon
expect hidden Stage08_04.ribon
expect visible Stage08_04.ribon02
expect flag ITEM_HAVING_KEY_item_55 0
tap Stage08_04.ShowPop
expect visible Stage08_04.pop
expect hidden PlayModeObj.MoveParts_Left
tap Stage08_04.ClosePop
expect visible PlayModeObj.MoveParts_Left
# The key opens the exit door; through it the clear follows 1.5 s later.
tap Stage08_04.TapArea02
expect hidden Stage08_04.opendoor
tap-item item_78
clear-log
tap Stage08_04.TapArea02
expect played door_open
expect visible Stage08_04.opendoor
clear-log
tap Stage08_04.GoalTap
expect bgm none
expect hidden PlayModeObj
wait 1.4
expect flag STAGE_CLEAR_KEY_08 0
wait 0.2
expect flag STAGE_CLEAR_KEY_08 1
expect visible ClearView
# "Next" leads on to stage 9.
tap ClearView.SelectNext
wait 0.6
expect scene Stage08Scene
wait 0.3
expect scene Stage09Scene
expect flag STAGE_CLEAR_KEY_08 1

# ===== Stage 9 =====
debug-log off
wait 0.1
expect story story:11
expect flag STORY_WATCH_KEY_11 1
# The music is not stopped for the opening story.
expect bgm stage09
expect hidden PlayModeObj
finish-story
expect bgm stage09
expect text PlayModeObj.Title "仕事部屋"
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left

# The red primer on the shelf: pulled out, opened, taken.
clear-log
tap Stage09_01.TapBook
expect played tap
expect hidden Stage09_01.book[0]
expect visible Stage09_01.book[1]
tap Stage09_01.ShowBookPop
expect visible Stage09_01.bookpop
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts_Right
tap Stage09_01.TapPrimer
expect hidden Stage09_01.bookpop
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_87 1
expect hidden Stage09_01.book[0]
expect hidden Stage09_01.book[1]
expect visible PlayModeObj.MoveParts_Right

# The memoir page on the floor: a clue, not a slot.
tap Stage09_01.TapPaper
expect hidden Stage09_01.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_91 1

# The knight the primer marks: its close-up, the key in the hollow under it.
clear-log
tap Stage09_01.TapChes
expect played tap
expect visible Stage09_01.pop
expect hidden PlayModeObj.MoveParts_Right
tap Stage09_01.TapKey
expect hidden Stage09_01.pop
expect hidden Stage09_01.ches
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_85 1
expect visible PlayModeObj.MoveParts_Right

# Room 1: the medical books (pop 20), the lamp that does nothing.
tap PlayModeObj.TapRight
tap Stage09_02.TapArea04
expect story pop:20
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Left
tap Stage09_02.TapArea03
expect story none
expect visible PlayModeObj.MoveParts_Left

# The staff paper pinned on the board.
tap Stage09_02.MusicPaper
expect hidden Stage09_02.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_89 1

# The drawer; its false bottom gives way only to the screwdriver, which stays.
clear-log
tap Stage09_02.TapArea
expect played drop
expect hidden Stage09_02.taparea
expect visible Stage09_02.pullobj
tap Stage09_02.TapArea02
expect visible Stage09_02.pullobj2
tap-item item_85
tap Stage09_02.TapArea02
expect visible Stage09_02.pullobj2
expect not-played door_unlock
tap-item item_01
tap Stage09_02.TapArea02
expect played door_unlock
expect hidden Stage09_02.pullobj2
expect visible Stage09_02.shohou
expect flag ITEM_HAVING_KEY_item_01 1
tap Stage09_02.TapShohou
expect hidden Stage09_02.shohou
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_93 1

# Room 2: the piano lid stays shut without its key and takes the key.
tap PlayModeObj.TapRight
clear-log
tap Stage09_03.TapArea
expect visible Stage09_03.taparea
tap-item item_01
tap Stage09_03.TapArea
expect visible Stage09_03.taparea
expect not-played door_unlock
tap-item item_85
tap Stage09_03.TapArea
expect played door_unlock
expect hidden Stage09_03.taparea
expect visible Stage09_03.taparea2
expect flag ITEM_HAVING_KEY_item_85 0

# The keyboard: ド ミ ミ sounds wrong on the third note; the next ド starts
# afresh and ド ミ ソ ラ opens the box a second after the last note.
tap Stage09_03.ShowPop
expect visible Stage09_03.pop
expect hidden PlayModeObj.MoveParts_Left
clear-log
tap Stage09_03.TapObj(0)
tap Stage09_03.TapObj(2)
expect played piano_1
expect played piano_3
expect not-played ng
tap Stage09_03.TapObj(2)
expect played ng
clear-log
tap Stage09_03.TapObj(0)
tap Stage09_03.TapObj(2)
tap Stage09_03.TapObj(4)
expect not-played ng
expect not-played ok
tap Stage09_03.TapObj(5)
expect played piano_6
expect played ok
expect not-played ng
# Solved: the keys are silent and the close-up waits for the box.
clear-log
tap Stage09_03.TapObj(1)
expect not-played piano_2
tap Stage09_03.ClosePop
expect visible Stage09_03.pop
wait 0.9
expect hidden Stage09_03.box
wait 0.15
expect played door_unlock
expect hidden Stage09_03.pop
expect visible Stage09_03.box
expect visible PlayModeObj.MoveParts_Left
# The lid no longer opens the keyboard.
tap Stage09_03.ShowPop
expect hidden Stage09_03.pop
tap Stage09_03.TapCardKey
expect hidden Stage09_03.cardkey
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_83 1

# Room 3: the cabinet opens; its box wants the card key.
tap PlayModeObj.TapRight
expect hidden PlayModeObj.MoveParts_Right
clear-log
tap Stage09_04.TapArea2
expect played door_open
expect hidden Stage09_04.taparea2
expect visible Stage09_04.chest_obj2
clear-log
tap Stage09_04.TapArea3
expect visible Stage09_04.taparea3
tap-item item_89
tap Stage09_04.TapArea3
expect visible Stage09_04.taparea3
expect not-played door_unlock
tap-item item_83
tap Stage09_04.TapArea3
expect played door_unlock
expect hidden Stage09_04.taparea3
expect visible Stage09_04.box_open
expect visible Stage09_04.key
expect flag ITEM_HAVING_KEY_item_83 0

# The closet the first time: "door_open", the music stops, story 16 with
# its "don"; the closet stays open afterwards.
debug-log on
clear-log
tap Stage09_04.TapAreaOpen
expect played door_open
expect bgm none
expect hidden PlayModeObj
expect story story:16
expect flag STORY_WATCH_KEY_16 1
expect visible Stage09_04.taparea
finish-story
expect played don
expect log "StoryAction:10"
debug-log off
expect bgm stage09
expect hidden Stage09_04.taparea
expect visible Stage09_04.chest_obj
expect visible PlayModeObj.MoveParts_Left
tap Stage09_04.TapArea4
expect story pop:23
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Left

# The sheet under the bodies: only the staff paper puts its marks on a staff.
tap Stage09_04.ShowPop
expect visible Stage09_04.pop
expect hidden PlayModeObj.MoveParts_Left
tap-item item_87
clear-log
tap Stage09_04.TapPaper
expect visible Stage09_04.pop_papaers[0]
expect not-played drop
tap-item item_89
tap Stage09_04.TapPaper
expect played drop
expect hidden Stage09_04.pop_papaers[0]
expect visible Stage09_04.pop_papaers[1]
expect flag ITEM_HAVING_KEY_item_89 0
tap Stage09_04.HidePop
expect hidden Stage09_04.pop
expect visible PlayModeObj.MoveParts_Left

# The red-door key: recorded at once with the clear, never in this bar;
# story 17, then the overlay 1.5 s after it, no buttons, stage 1 3.3 s later.
tap Stage09_04.TapKey
expect hidden Stage09_04.key
expect hidden ItemManager.itemPopPanel
expect flag ITEM_GET_KEY_item_94 1
expect flag ITEM_HAVING_KEY_item_94 1
expect flag STAGE_CLEAR_KEY_09 1
expect flag STORY_WATCH_KEY_17 1
expect story story:17
expect hidden PlayModeObj
finish-story
clear-log
expect bgm none
expect hidden PlayModeObj
# Until the overlay shows, a tap on the bodies reaches nothing.
tap-at Stage09_04.TapArea4
expect story none
wait 1.4
expect not-played clear
wait 0.15
expect played clear
expect visible ClearView
expect hidden ClearView.nextBtn
expect hidden ClearView.selectBtn
wait 3.2
expect scene Stage09Scene
wait 0.15
expect scene Stage01Scene
wait 0.1
expect story story:13
expect flag STAGE_CLEAR_KEY_09 1

# ===== Back in the storeroom: story 13, the red door to the battle =====
debug-log off
finish-story
tap Stage01_01.SelectCloseDoor00
tap-item item_94
tap Stage01_01.SelectDoor
expect visible Stage01_01.door_open2
tap Stage01_01.SelectUnlockDoor
wait 0.35
expect scene ButtleScene
expect story story:19

# ===== Stage 10, from the battle =====
debug-log off
wait 0.1
finish-story
finish-story
tap-item item_24
tap ButtleSceneManager.SelectItem
finish-story
tap-item item_93
tap ButtleSceneManager.SelectItem
finish-story
tap-item item_26
tap ButtleSceneManager.SelectItem
finish-story
tap-item item_53
tap ButtleSceneManager.SelectItem
finish-story
tap-item item_50
tap ButtleSceneManager.SelectItem
finish-story
tap-item item_15
tap ButtleSceneManager.SelectItem
finish-story
tap-item item_71
tap ButtleSceneManager.SelectItem
finish-story
tap-item item_76
tap ButtleSceneManager.SelectItem
expect story story:28
finish-story
expect flag STORY_WATCH_KEY_30 1
wait 0.35

# The hidden room: no opening story, room 2 with both arrows, every room
# built before the first frame, the shutter shut.
expect scene Stage10Scene
expect story none
expect bgm stage10
expect text PlayModeObj.Title "隠し部屋"
expect visible Stage10_03
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right
expect hidden Stage10_01
expect hidden Stage10_02
expect hidden Stage10_04
expect hidden Stage10_03.obj_open
expect hidden Stage10_03.obj_lighton
# The licence came from stage 1: no wallet on the desk.
expect hidden Stage10_01.saihu

# Room 3: the trunk opens on the bomb; its cords do nothing without pliers.
tap PlayModeObj.TapRight
expect visible Stage10_04
expect hidden PlayModeObj.MoveParts_Right
clear-log
tap Stage10_04.TapArea
expect played door_open
expect visible Stage10_04.chest_obj
expect visible Stage10_04.bomb
tap Stage10_04.ShowPop
expect visible Stage10_04.pop
expect hidden PlayModeObj.MoveParts
tap Stage10_04.TapCord(1)
expect visible Stage10_04.cord_before[1]
expect hidden Stage10_04.cord_after[1]
tap Stage10_04.ClosePop
expect hidden Stage10_04.pop
expect visible PlayModeObj.MoveParts
# The pliers; they do not open the locked chest on the shelf.
tap Stage10_04.TapPench
expect hidden Stage10_04.pench
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect flag ITEM_HAVING_KEY_item_96 1
tap-item item_96
tap Stage10_04.TapArea2
expect visible Stage10_04.taparea2
expect hidden Stage10_04.chest_obj2

# The cords in the poem's order: red, blue, white, green, black.
tap Stage10_04.ShowPop
expect selected item_96
clear-log
tap Stage10_04.TapCord(1)
expect played drop
expect hidden Stage10_04.cord_before[1]
expect visible Stage10_04.cord_after[1]
tap Stage10_04.TapCord(0)
tap Stage10_04.TapCord(3)
tap Stage10_04.TapCord(4)
expect not-played ok
expect visible PlayModeObj
tap Stage10_04.TapCord(2)
expect visible Stage10_04.cord_after[2]
expect played ok
expect hidden PlayModeObj
expect flag ITEM_GET_KEY_item_97 1
expect flag ITEM_HAVING_KEY_item_97 1
# The close button waits while the defusal runs.
clear-log
tap Stage10_04.ClosePop
expect visible Stage10_04.pop
expect not-played tap
wait 1.95
expect visible Stage10_04.bomb_red
expect hidden Stage10_04.bomb_green
wait 0.1
expect hidden Stage10_04.bomb_red
expect visible Stage10_04.bomb_green
expect visible Stage10_04.bomb_before
wait 1.9
expect visible Stage10_04.bomb_before
wait 0.1
expect hidden Stage10_04.bomb_before
expect visible Stage10_04.bomb_after
expect visible Stage10_04.pop
expect story none
wait 1.9
expect visible Stage10_04.pop
wait 0.1
expect hidden Stage10_04.pop
expect hidden Stage10_04.bomb
expect played tap
expect story pop:24
expect hidden PlayModeObj
# The key under the bomb comes with the end of pop 24.
finish-story
expect visible ItemManager.itemPopPanel
expect hidden Stage10_04.key
expect visible PlayModeObj.MoveParts
tap ItemManager.onTapItemGetOk

# The key opens the chest on the shelf and is used up; the pliers cut the
# chain and stay.
tap-item item_97
clear-log
tap Stage10_04.TapArea2
expect played door_unlock
expect visible Stage10_04.chest_obj2
expect hidden Stage10_04.taparea2
expect flag ITEM_HAVING_KEY_item_97 0
tap Stage10_04.TapKusari
expect visible Stage10_04.zou
tap-item item_96
tap Stage10_04.TapKusari
expect hidden Stage10_04.zou
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk

# Room 1's door leads back to the storeroom after 0.3 s.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
expect visible Stage10_02
tap Stage10_02.TapDoor
wait 0.25
expect scene Stage10Scene
wait 0.1
expect scene Stage01Scene
# The elephant on its pedestal: the floor shakes.
tap-item item_98
tap Stage01_01.SelectDaiza
wait 1.05
expect story story:15
finish-story
expect flag ITEM_HAVING_KEY_item_98 0
tap Stage01_01.SelectUnlockDoor
wait 0.35

# Back in the hidden room, the shutter is open on the lit stair.
expect scene Stage10Scene
expect visible Stage10_03
expect visible Stage10_03.obj_open
expect visible Stage10_03.obj_lighton
expect flag ALL_CLEAR_KEY 0
tap Stage10_03.TapDoor
expect flag ALL_CLEAR_KEY 1
expect hidden PlayModeObj
wait 0.45
expect scene Stage10Scene
wait 0.1
expect scene EndingScene
expect story story:12
# Stage 10 is never marked cleared: the completion flag records the end.
expect flag STAGE_CLEAR_KEY_10 0
finish-story
wait 11.5
expect scene TitleScene
expect visible CheckDialog.Base
expect flag CLEAR_REVIEW_KEY 1

# Every clue of the notebook was found on the way.
expect flag ITEM_GET_KEY_item_06 1
expect flag ITEM_GET_KEY_item_11 1
expect flag ITEM_GET_KEY_item_14 1
expect flag ITEM_GET_KEY_item_15 1
expect flag ITEM_GET_KEY_item_21 1
expect flag ITEM_GET_KEY_item_24 1
expect flag ITEM_GET_KEY_item_26 1
expect flag ITEM_GET_KEY_item_32 1
expect flag ITEM_GET_KEY_item_46 1
expect flag ITEM_GET_KEY_item_50 1
expect flag ITEM_GET_KEY_item_53 1
expect flag ITEM_GET_KEY_item_58 1
expect flag ITEM_GET_KEY_item_67 1
expect flag ITEM_GET_KEY_item_71 1
expect flag ITEM_GET_KEY_item_76 1
expect flag ITEM_GET_KEY_item_77 1
expect flag ITEM_GET_KEY_item_91 1
expect flag ITEM_GET_KEY_item_93 1

# The stage select shows every stage open.
tap CheckDialog.CloseMsg
wait 0.5
tap TitleManager.SelectContinue
wait 1
expect scene StageSelectScene
wait 0.6
expect visible StageSelectManager.stage_on[0]
expect visible StageSelectManager.stage_on[1]
expect visible StageSelectManager.stage_on[2]
expect visible StageSelectManager.stage_on[3]
expect visible StageSelectManager.stage_on[4]
expect visible StageSelectManager.stage_on[5]
expect visible StageSelectManager.stage_on[6]
expect visible StageSelectManager.stage_on[7]
expect visible StageSelectManager.stage_on[8]
expect visible StageSelectManager.stage_on[9]
