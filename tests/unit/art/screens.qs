# The screens a player looks at longest, each rendered at 1080x1920 for the
# contact sheet: stage 1's opening, the overlays, every stage room by room
# (stages 1-4 with their close-ups), the stage select, the battle and the title.
wait 1
screenshot screens/title.png
tap TitleManager.SelectNewGame
wait 0.5
expect story story:0
wait 1
wait 3
screenshot screens/story_box.png
finish-story
expect visible Stage01Scene.tutorial[0].Base
screenshot screens/s1_tutorial1.png
tap Stage01Scene.tutorial[0].Hide
tap Stage01_01.SelectCloseDoor00
screenshot screens/s1_door_open.png
tap Stage01_01.SelectDoor
finish-story
screenshot screens/s1_body_closeup.png
tap Stage01_01.ClosePop
screenshot screens/s1_room1.png
tap PlayModeObj.TapRight
screenshot screens/s1_room2.png
tap Stage01_02.SelectHouki
screenshot screens/item_popup.png
tap ItemManager.onTapItemGetOk
wait 1
screenshot screens/s1_tutorial2.png
tap Stage01Scene.tutorial[1].Hide
tap PlayModeObj.TapRight
tap Stage01_03.TapPaper
tap ItemManager.onTapItemGetOk
screenshot screens/s1_room3.png
tap PlayModeObj.TapRight
screenshot screens/s1_room4.png
tap PlayModeObj.TapItemView
tap ItemView.ShowList(1)
screenshot screens/notebook.png
tap-cell item_06
screenshot screens/memoir_zoom.png
tap ItemView.CloseZoom2
tap ItemView.Close
tap PlayModeObj.TapMenu
screenshot screens/menu.png
tap MenuView.SelectHint
screenshot screens/hint_list.png
tap HintView.SelectHint(1)
screenshot screens/hint_detail.png
tap HintView.HideHintDetail
tap HintView.CloseHint
tap MenuView.CloseMenu
tap Stage01_04.TapLockerInput
screenshot screens/s1_locker.png

# The licence zoom and the remote control, from a later visit to stage 1.
set-flag ITEM_GET_KEY_item_11 1
set-flag ITEM_HAVING_KEY_item_11 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
wait 1
load Stage01Scene
wait 0.5
tap PlayModeObj.TapItemView
tap ItemView.ShowList(1)
tap-cell item_11
screenshot screens/licence_zoom.png
tap ItemView.CloseZoom
tap ItemView.Close
tap-item item_23
expect visible RimokonView
screenshot screens/remote.png
tap RimokonView.CloseRimokon

# Stages 2-4, room by room, past their opening stories.
set-flag STORY_WATCH_KEY_02 1
set-flag STORY_WATCH_KEY_03 1
set-flag STORY_WATCH_KEY_04 1
set-flag STORY_WATCH_KEY_05 1
load Stage02Scene
wait 0.5
screenshot screens/s2_room1.png
tap PlayModeObj.TapRight
screenshot screens/s2_room2.png
tap Stage02_02.TapJaguchi
screenshot screens/s2_faucet.png
tap Stage02_02.CloseInputPop
tap PlayModeObj.TapRight
screenshot screens/s2_room3.png
tap PlayModeObj.TapRight
screenshot screens/s2_room4.png
load Stage03Scene
wait 0.5
screenshot screens/s3_room1.png
tap PlayModeObj.TapRight
screenshot screens/s3_room2.png
tap Stage03_02.ShowPop
finish-story
tap Stage03_02.TapPicture
tap Stage03_02.TapPicture
screenshot screens/s3_photo_back.png
tap Stage03_02.ClosePop
tap Stage03_02.ShowPop02
screenshot screens/s3_dials.png
tap Stage03_02.ClosePop02
tap PlayModeObj.TapRight
screenshot screens/s3_room3.png
tap PlayModeObj.TapRight
screenshot screens/s3_room4.png
load Stage04Scene
wait 0.5
screenshot screens/s4_room1.png
tap PlayModeObj.TapRight
screenshot screens/s4_room2.png
tap Stage04_02.TapPaper
screenshot screens/s4_memo.png
tap Stage04_02.ClosePop2
tap PlayModeObj.TapRight
screenshot screens/s4_room3.png
tap PlayModeObj.TapRight
screenshot screens/s4_room4.png

# Stages 5-10, room by room, past the stories their rooms open with.
set-flag STORY_WATCH_KEY_06 1
set-flag STORY_WATCH_KEY_07 1
set-flag STORY_WATCH_KEY_08 1
set-flag STORY_WATCH_KEY_09 1
set-flag STORY_WATCH_KEY_10 1
set-flag STORY_WATCH_KEY_11 1
set-flag STORY_WATCH_KEY_14 1
load Stage05Scene
wait 0.5
expect story none
screenshot screens/s5_room1.png
tap PlayModeObj.TapRight
screenshot screens/s5_room2.png
tap PlayModeObj.TapRight
screenshot screens/s5_room3.png
tap PlayModeObj.TapRight
screenshot screens/s5_room4.png
expect story none
load Stage06Scene
wait 0.5
expect story none
screenshot screens/s6_room1.png
tap PlayModeObj.TapRight
screenshot screens/s6_room2.png
tap PlayModeObj.TapRight
screenshot screens/s6_room3.png
tap PlayModeObj.TapRight
screenshot screens/s6_room4.png
expect story none
load Stage07Scene
wait 0.5
expect story none
screenshot screens/s7_room1.png
tap PlayModeObj.TapRight
screenshot screens/s7_room2.png
tap PlayModeObj.TapRight
screenshot screens/s7_room3.png
tap PlayModeObj.TapRight
screenshot screens/s7_room4.png
expect story none
load Stage08Scene
wait 0.5
expect story none
screenshot screens/s8_room1.png
tap PlayModeObj.TapRight
screenshot screens/s8_room2.png
tap PlayModeObj.TapRight
screenshot screens/s8_room3.png
tap PlayModeObj.TapRight
screenshot screens/s8_room4.png
expect story none
load Stage09Scene
wait 0.5
expect story none
screenshot screens/s9_room1.png
tap PlayModeObj.TapRight
screenshot screens/s9_room2.png
tap PlayModeObj.TapRight
screenshot screens/s9_room3.png
tap PlayModeObj.TapRight
screenshot screens/s9_room4.png
expect story none
# Stage 10 turns back from its second room.
load Stage10Scene
wait 0.5
expect story none
screenshot screens/s10_room1.png
tap PlayModeObj.TapRight
screenshot screens/s10_room2.png
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
screenshot screens/s10_room4.png
tap PlayModeObj.TapLeft
screenshot screens/s10_room3.png
expect story none

# The stage select with three stages cleared, and the battle's message box.
set-flag STAGE_CLEAR_KEY_01 1
set-flag STAGE_CLEAR_KEY_02 1
set-flag STAGE_CLEAR_KEY_03 1
load StageSelectScene
screenshot screens/select_entry.png
wait 0.6
screenshot screens/select.png
load ButtleScene
wait 0.5
finish-story
wait 2
screenshot screens/battle_box.png

# The title's thanks once the game is finished.
set-flag ALL_CLEAR_KEY 1
load TitleScene
wait 1
screenshot screens/review.png
