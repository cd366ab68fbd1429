# fails: got covered by canvasGame/StageBase/Stage5_4/carpet
# The wind-up key lies under the carpet: a tap there lands on the carpet.
set-flag STORY_WATCH_KEY_06 1
set-flag STORY_WATCH_KEY_14 1
wait 1
load Stage05Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage05_04.zenmai
tap Stage05_04.TapZenmai
