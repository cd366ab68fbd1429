# Stage 8 from its first entry, with stage 7 cleared and the hammer, the wrap
# core and the light remote control carried in (stage 7's scene is not in
# this build, so the way in is the stage select, where stage 8 is open): story 10 in the dark, the
# knife, a wrong dial setting and then 0415, the projector in the box, the
# roses, the key part, the owl broken with the hammer, the projection in the
# dark, the birdcage, the two key parts made into the key, the memoir page,
# the cat and its ribbon wound on the wrap core, the exit and the clear.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STAGE_CLEAR_KEY_07 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
set-flag ITEM_GET_KEY_item_40 1
set-flag ITEM_HAVING_KEY_item_40 1
set-flag ITEM_GET_KEY_item_55 1
set-flag ITEM_HAVING_KEY_item_55 1
wait 1
load StageSelectScene
wait 0.6
tap StageSelectManager.SelectStage(8)
wait 0.4
expect scene Stage08Scene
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
expect slots item_23 item_40 item_55

# The knife by the bed: clue 15, into the notebook, not the bar.
tap Stage08_01.TapHouChou
expect hidden Stage08_01.houchou
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_76 1
expect slots item_23 item_40 item_55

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
screenshot dial_open.png
tap Stage08_01.TapProjector
expect hidden Stage08_01.projector
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_74 1
expect slots item_23 item_40 item_55 item_74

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
expect slots item_23 item_40 item_55 item_80
# The light off at the bedroom's switch; in room 1 the placed projector
# throws its stars on the wall; the remote puts the light on again.
tap PlayModeObj.TapLeft
tap Stage08_01.TapLight
expect visible Stage08_01.dark
expect visible PlayModeObj.MoveParts_Right
tap PlayModeObj.TapRight
expect visible Stage08_02.dark
expect hidden Stage08_02.dark_ng
screenshot projection.png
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
expect slots item_23 item_40 item_55 item_80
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
expect slots item_23 item_40 item_55 item_78 item_73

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
screenshot cat.png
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
screenshot ribbon.png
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
expect slots item_23 item_40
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
