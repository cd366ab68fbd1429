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
