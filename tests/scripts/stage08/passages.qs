# The ways out of the bedroom: the door of room 2 back to the study after
# 0.3 s, and the exit door of a stage already cleared straight on to stage 9
# with no clear overlay. Neither scene ships in this build: the switch is
# asked for, logged, and the bedroom stays.
set-flag STORY_WATCH_KEY_10 1
set-flag STAGE_CLEAR_KEY_08 1
set-flag ITEM_GET_KEY_item_78 1
wait 1
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage08_03.TapDoor
wait 0.25
expect scene Stage08Scene
wait 0.1
expect scene Stage07Scene

load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage08_04.opendoor
expect hidden Stage08_04.taparea2
clear-log
tap Stage08_04.GoalTap
expect bgm stage05
wait 0.25
expect scene Stage08Scene
wait 0.1
expect scene Stage09Scene
wait 1.5
expect hidden ClearView
expect not-played clear
