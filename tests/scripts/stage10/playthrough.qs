# Stage 10 from the battle's win to the ending and the title: the hidden room
# opens in room 2 with the shutter shut; the pliers, the bomb's cords cut in
# the poem's order (after tries with no pliers and a closed chest), the
# defusal's timed steps and pop 24 with the key, the chest on the shelf, the
# chained elephant, back to the storeroom's pedestal through the red door,
# the open passage, the ending and the review request on the title.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_13 1
set-flag STAGE_CLEAR_KEY_09 1
set-flag ITEM_GET_KEY_item_11 1
set-flag ITEM_GET_KEY_item_94 1
set-flag ITEM_GET_KEY_item_24 1
set-flag ITEM_GET_KEY_item_93 1
set-flag ITEM_GET_KEY_item_26 1
set-flag ITEM_GET_KEY_item_53 1
set-flag ITEM_GET_KEY_item_50 1
set-flag ITEM_GET_KEY_item_15 1
set-flag ITEM_GET_KEY_item_71 1
set-flag ITEM_GET_KEY_item_76 1
wait 1
load Stage01Scene
wait 0.1
load ButtleScene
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
expect slots item_96 item_97

# The key opens the chest on the shelf and is used up; the pliers cut the
# chain and stay.
tap-item item_97
clear-log
tap Stage10_04.TapArea2
expect played door_unlock
expect visible Stage10_04.chest_obj2
expect hidden Stage10_04.taparea2
expect flag ITEM_HAVING_KEY_item_97 0
expect slots item_96
tap Stage10_04.TapKusari
expect visible Stage10_04.zou
tap-item item_96
tap Stage10_04.TapKusari
expect hidden Stage10_04.zou
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect slots item_96 item_98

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
