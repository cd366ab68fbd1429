# Stage 5 as a player reaches it: stage 4's clear overlay "next" leads into the
# hallway. Story 6, pop 13 at the jar without the hammer, story 14 at the card
# paintings, the encyclopedia, the carpet and the wind-up key, the tin doll
# wound up for the cabinet key, the hammer, the jar broken on the memoir page
# and the card-order paper (read on both faces, and back again), a wrong
# arrangement first (no "ok", the door stays shut), then King, Joker, Queen,
# Jack, the door and the clear overlay.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_04 1
set-flag STORY_WATCH_KEY_05 1
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
set-flag ITEM_GET_KEY_item_25 1
set-flag ITEM_HAVING_KEY_item_25 1
wait 1
load Stage04Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap-item item_01
tap Stage04_03.TapTomegu
tap Stage04_03.TapChest
tap Stage04_03.TapGoal
wait 1.6
expect visible ClearView
expect flag STAGE_CLEAR_KEY_04 1
tap ClearView.SelectNext
wait 1
expect scene Stage05Scene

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
expect slots item_01 item_25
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
expect slots item_01 item_25
tap-item item_01
tap Stage05_03.TapChest02
expect played drop
expect visible Stage05_03.chestobj2
expect hidden Stage05_03.chestarea2
tap Stage05_03.TapChestBook
expect hidden Stage05_03.chestbook
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_50 1
expect slots item_01 item_25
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
expect slots item_01 item_25 item_39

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
expect slots item_01 item_47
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
expect slots item_01
tap Stage05_03.TapHammer
expect hidden Stage05_03.hammer
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_40 1
expect slots item_01 item_40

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
expect slots item_01 item_40
expect selected item_40
# The memoir page: a clue for the notebook.
tap Stage05_01.TapPaper
expect hidden Stage05_01.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_46 1
expect slots item_01 item_40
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
screenshot stage05_paper_back.png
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
expect slots item_01 item_40 item_35 item_36 item_37 item_38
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
expect slots item_01 item_40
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
expect slots item_01 item_40 item_36 item_38
tap-item item_38
tap Stage05_02.TapCardDrop(6)
expect not-played ok
tap-item item_36
tap Stage05_02.TapCardDrop(7)
expect played ok
expect slots item_01 item_40
# From now on the paintings stay where they hang.
clear-log
tap Stage05_02.TapCard(1)
expect not-played tap
expect visible Stage05_02.cards[0]
expect hidden ItemManager.itemPopPanel
expect slots item_01 item_40
screenshot stage05_cards_in_order.png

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
screenshot stage05_clear.png
