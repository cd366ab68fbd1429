# Stage 6 from its first entry: the opening story, the can opener, the
# fridge and its rotten food, a wrong microwave code and then S L A V E
# with up and down steps, the scissors, the string, the tuna can and the
# wrap core, the opened can, the flower, the hole before and after the cat
# was woken, the cat's walk and visit with their timings, the memoir page,
# the key, the exit door and the clear.
# It begins at the end of stage 5: the paintings rehung in order, its exit
# door, the clear overlay and its "next".
set-flag STORY_WATCH_KEY_06 1
set-flag STORY_WATCH_KEY_14 1
wait 1
load Stage05Scene
wait 0.1
tap PlayModeObj.TapRight
tap Stage05_02.TapCard(1)
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(2)
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(3)
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(4)
tap ItemManager.onTapItemGetOk
tap-item item_35
tap Stage05_02.TapCardDrop(5)
tap-item item_38
tap Stage05_02.TapCardDrop(6)
tap-item item_36
tap Stage05_02.TapCardDrop(7)
tap-item item_37
tap Stage05_02.TapCardDrop(8)
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage05_04.TapDoor
tap Stage05_04.TapOpenDoor
wait 1.6
expect flag STAGE_CLEAR_KEY_05 1
tap ClearView.SelectNext
wait 0.75
expect scene Stage05Scene
wait 0.1
expect scene Stage06Scene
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
expect slots item_56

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
screenshot microwave_open.png
tap Stage06_02.TapChopstick
expect hidden Stage06_02.chopstick
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_54 1
expect slots item_56 item_54

# Room 0: the scissors cut the string and are used up there.
tap PlayModeObj.TapLeft
tap-item item_54
clear-log
tap Stage06_01.TapRope
expect played drop
expect hidden Stage06_01.rope
expect visible Stage06_01.bottom_box_area
expect flag ITEM_HAVING_KEY_item_54 0
expect slots item_56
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
expect slots item_56 item_51 item_55
# The tuna can opened with the can opener.
tap-item item_51
tap-item item_56
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_52 1
expect slots item_52 item_55

# Room 2: the purple flower is a clue (notebook, not the bar).
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage06_03.TapFlower
expect hidden Stage06_03.flower
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_53 1
expect slots item_52 item_55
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
expect slots item_52 item_55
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
screenshot cat_gone.png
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
expect slots item_55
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
screenshot cat_visit.png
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
expect slots item_57 item_55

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
expect slots item_55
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
