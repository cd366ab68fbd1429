# Stage 3's exit tapped twice: one clear, one clear sound, one review request.
set-flag STORY_WATCH_KEY_03 1
set-flag ITEM_GET_KEY_item_18 1
wait 1
load Stage03Scene
wait 0.5
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage03_03.door_open
clear-log
tap Stage03_03.TapGoal
wait 0.2
tap-at Stage03_03.TapGoal
wait 1.35
expect flag STAGE_CLEAR_KEY_03 1
expect visible ClearView
expect played clear
# A second clear would be due 0.2 s after the first, with its own sound and,
# 2 s later, its own review request.
clear-log
wait 2.1
expect not-played clear
expect review-requested
clear-log
wait 0.5
expect not-played clear
expect visible ClearView
