# The ways out of stage 6: the door of room 2 back to the hallway (stage 5)
# 0.3 s after the tap, with every later tap ignored meanwhile; in a cleared
# stage the open exit door goes on to stage 7 without the clear overlay.
set-flag STORY_WATCH_KEY_07 1
wait 1
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
debug-log on
clear-log
tap Stage06_03.TapDoor
tap-at Stage06_03.TapFlower
wait 0.25
expect scene Stage06Scene
expect hidden ItemManager.itemPopPanel
expect visible Stage06_03.flower
wait 0.1
expect scene Stage05Scene

set-flag STAGE_CLEAR_KEY_06 1
set-flag ITEM_GET_KEY_item_52 1
set-flag ITEM_GET_KEY_item_57 1
load Stage06Scene
wait 0.1
expect story none
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage06_04.doorOpen
clear-log
tap Stage06_04.TapGoal
expect bgm stage
wait 0.25
expect scene Stage06Scene
wait 0.1
expect scene Stage07Scene
wait 1.5
expect hidden ClearView
expect not-played clear
