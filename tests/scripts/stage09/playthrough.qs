# Stage 9 from its first entry, chosen in the stage select: the opening
# story over the stage music, the chess primer on the shelf, the key under
# the marked knight, the memoir page, the medical books, the staff paper, the
# prescription behind the screwed panel, the piano lid, a wrong melody and
# then ド ミ ソ ラ, the card key, the closet and story 16, the sheet and the
# staff paper, the card-key box, the red-door key and story 17, the clear
# overlay without buttons and stage 1 with story 13. Wrong items first
# wherever an item is wanted.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STAGE_CLEAR_KEY_08 1
set-flag ITEM_GET_KEY_item_01 1
set-flag ITEM_HAVING_KEY_item_01 1
wait 1
debug-log on
# In from the stage select, which offers stage 9 once stage 8 is cleared.
load StageSelectScene
wait 0.55
tap StageSelectManager.SelectStage(9)
wait 0.35
expect scene Stage09Scene
wait 0.1
expect story story:11
expect flag STORY_WATCH_KEY_11 1
# Each step is traced with the story step it starts from.
expect log "LoadStep:0"
# The music is not stopped for the opening story.
expect bgm stage09
expect hidden PlayModeObj
clear-log
finish-story
expect log "LoadStep:1"
debug-log off
expect bgm stage09
expect text PlayModeObj.Title "仕事部屋"
expect visible PlayModeObj.MoveParts_Right
expect hidden PlayModeObj.MoveParts_Left
expect slots item_01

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
expect slots item_01 item_87
expect hidden Stage09_01.book[0]
expect hidden Stage09_01.book[1]
expect visible PlayModeObj.MoveParts_Right

# The memoir page on the floor: a clue, not a slot.
tap Stage09_01.TapPaper
expect hidden Stage09_01.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_91 1
expect slots item_01 item_87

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
expect slots item_01 item_87 item_85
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
expect slots item_01 item_87 item_85 item_89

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
expect slots item_01 item_87 item_85 item_89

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
expect slots item_01 item_87 item_89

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
expect slots item_01 item_87 item_83 item_89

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
expect slots item_01 item_87 item_89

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
expect log "LoadStep:2"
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
expect slots item_01 item_87
screenshot stage09_sheet.png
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
expect slots item_01 item_87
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
screenshot stage09_clear.png
wait 3.2
expect scene Stage09Scene
wait 0.15
expect scene Stage01Scene
wait 0.1
expect story story:13
expect slots item_01 item_94 item_87
