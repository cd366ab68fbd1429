# A close-up's own timed step: the locker of stage 1 opens 0.5 s after its
# code, and its close button is ignored meanwhile, so the player cannot walk
# away from a lock that already counts as solved and never opens.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
wait 1
load Stage01Scene
wait 0.5
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage01_04.TapLockerInput
tap Stage01_04.LockerInputUp(1)
tap Stage01_04.LockerInputUp(2)
tap Stage01_04.LockerInputUp(2)
tap Stage01_04.LockerInputUp(2)
tap Stage01_04.LockerInputUp(2)
tap Stage01_04.LockerInputUp(3)
clear-log
tap Stage01_04.CloseLockerInput
expect visible Stage01_04.locker_pop
expect not-played tap
expect hidden PlayModeObj.MoveParts_Left
wait 0.6
expect hidden Stage01_04.locker_pop
expect visible Stage01_04.locker_open
expect visible PlayModeObj.MoveParts_Left

# The same in stage 4: the letter box opens 1 s after S A W, its close
# button ignored meanwhile.
set-flag STORY_WATCH_KEY_04 1
set-flag STORY_WATCH_KEY_05 1
load Stage04Scene
wait 0.5
tap PlayModeObj.TapRight
tap Stage04_02.ShowPop
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(0)
tap Stage04_02.TapObj(2)
tap Stage04_02.TapObj(2)
tap Stage04_02.TapObj(2)
clear-log
tap Stage04_02.TapObj(2)
expect played ok
wait 0.5
tap Stage04_02.ClosePop
expect visible Stage04_02.pop
expect hidden PlayModeObj.MoveParts_Right
wait 0.55
expect played door_unlock
expect hidden Stage04_02.pop
expect visible Stage04_02.box_open
expect visible PlayModeObj.MoveParts_Right
