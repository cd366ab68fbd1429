# Re-entering the bedroom after each milestone: what saved progress covers
# comes back changed and silent, the plain drawers, the box (until the
# projector stands in it) and the dresser (until the chips are used) come
# back closed.
set-flag STORY_WATCH_KEY_10 1
set-flag ITEM_GET_KEY_item_40 1
set-flag ITEM_HAVING_KEY_item_40 1

# The knife and the projector taken.
set-flag ITEM_GET_KEY_item_76 1
set-flag ITEM_HAVING_KEY_item_76 1
set-flag ITEM_GET_KEY_item_74 1
set-flag ITEM_HAVING_KEY_item_74 1
wait 1
clear-log
load Stage08Scene
wait 0.1
expect story none
expect not-played drop
expect hidden Stage08_01.houchou
expect hidden Stage08_01.taparea
expect visible Stage08_01.pullobj
expect hidden Stage08_01.projector
tap PlayModeObj.TapRight
expect visible Stage08_02.box
expect hidden Stage08_02.box02
expect hidden Stage08_02.projector
expect visible Stage08_02.obj01

# The projector placed, the key part and the birdcage key taken.
set-flag ITEM_HAVING_KEY_item_74 0
set-flag ITEM_GET_KEY_item_80 1
set-flag ITEM_HAVING_KEY_item_80 1
set-flag ITEM_GET_KEY_item_82 1
set-flag ITEM_HAVING_KEY_item_82 1
load Stage08Scene
wait 0.1
expect visible Stage08_01.pullobj
clear-log
tap PlayModeObj.TapRight
expect not-played drop
expect not-played push
expect hidden Stage08_02.box
expect visible Stage08_02.box02
expect visible Stage08_02.projector
expect hidden Stage08_02.taparea2
expect hidden Stage08_02.obj01
expect visible Stage08_02.obj02
expect hidden Stage08_02.key
expect visible Stage08_02.taparea
expect hidden Stage08_02.pullobj
tap Stage08_02.TapPullObj
expect hidden Stage08_02.parts
tap PlayModeObj.TapRight
expect visible Stage08_03.taparea2
expect hidden Stage08_03.kago_open
tap Stage08_03.TapPullObj
expect visible Stage08_03.chips

# The chips taken, the birdcage opened, its key part taken.
set-flag ITEM_GET_KEY_item_73 1
set-flag ITEM_HAVING_KEY_item_73 1
set-flag ITEM_HAVING_KEY_item_82 0
set-flag ITEM_GET_KEY_item_79 1
set-flag ITEM_HAVING_KEY_item_79 1
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect not-played door_unlock
expect hidden Stage08_03.taparea2
expect visible Stage08_03.kago_open
expect hidden Stage08_03.parts
expect visible Stage08_03.taparea
expect hidden Stage08_03.pull_open
tap Stage08_03.TapPullObj
expect hidden Stage08_03.chips
tap PlayModeObj.TapRight
expect visible Stage08_04.dresser01
expect hidden Stage08_04.dresser02
expect hidden Stage08_04.ribon
expect visible Stage08_04.taparea2

# The two parts made into the key, the chips used: the dresser open, the
# ribbon there, no cat.
set-flag ITEM_HAVING_KEY_item_79 0
set-flag ITEM_HAVING_KEY_item_80 0
set-flag ITEM_GET_KEY_item_78 1
set-flag ITEM_HAVING_KEY_item_78 1
set-flag ITEM_HAVING_KEY_item_73 0
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect not-played drop
expect visible Stage08_04.dresser02
expect visible Stage08_04.ribon
expect hidden Stage08_04.ribon02
expect hidden Stage08_04.taparea
expect hidden Stage08_04.cat01
expect hidden Stage08_04.cat02
expect visible Stage08_04.taparea3
expect hidden Stage08_04.dresser02_open
expect visible Stage08_04.taparea2
expect hidden Stage08_04.opendoor

# The wrap core wound with the ribbon, the memoir page taken.
set-flag ITEM_GET_KEY_item_55 1
set-flag ITEM_HAVING_KEY_item_55 0
set-flag ITEM_GET_KEY_item_77 1
set-flag ITEM_HAVING_KEY_item_77 1
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect not-played drop
expect hidden Stage08_04.ribon
expect visible Stage08_04.ribon02
tap Stage08_04.TapArea03
expect hidden Stage08_04.paper
expect visible Stage08_04.taparea2

# The key used on the exit door: it stands open; through it the clear.
set-flag ITEM_HAVING_KEY_item_78 0
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect not-played door_open
expect hidden Stage08_04.taparea2
expect visible Stage08_04.opendoor
expect slots item_40
tap Stage08_04.GoalTap
wait 1.6
expect flag STAGE_CLEAR_KEY_08 1
expect visible ClearView
