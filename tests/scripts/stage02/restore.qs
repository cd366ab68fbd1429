# Re-entering stage 2: the key taken opens the cabinet and solves the faucet;
# the key used opens the door; the hot water is not kept.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STORY_WATCH_KEY_02 1
set-flag ITEM_GET_KEY_item_13 1
set-flag ITEM_GET_KEY_item_14 1
set-flag ITEM_HAVING_KEY_item_14 1
wait 1
load Stage02Scene
wait 0.1
expect story none
expect visible Stage02_01.switchobj
expect hidden Stage02_01.water
tap PlayModeObj.TapRight
expect visible Stage02_02.chest_open
expect hidden Stage02_02.key
expect hidden Stage02_02.message
tap Stage02_02.TapJaguchi
expect story pop:5
finish-story
tap PlayModeObj.TapRight
expect hidden Stage02_03.paper
tap PlayModeObj.TapRight
expect visible Stage02_04.newspaper
expect visible Stage02_04.door_open
# The duct hole leads back to stage 1.
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage02_01.TapHole
wait 0.35
expect scene Stage01Scene
