# The late game in stage 1: story 13 once after stage 9, the red door to the
# battle (or stage 10 once it is won) and the figurine on the pedestal.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag STAGE_CLEAR_KEY_09 1
set-flag ITEM_GET_KEY_item_94 1
set-flag ITEM_HAVING_KEY_item_94 1
wait 1
load Stage01Scene
wait 0.1
expect story story:13
expect flag STORY_WATCH_KEY_13 1
expect hidden PlayModeObj
finish-story
expect visible PlayModeObj.MoveParts_Right
# Without the key the door gap does nothing now.
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
expect hidden Stage01_01.popView
# The red-door key unlocks the door for good; it leads to the battle.
tap-item item_94
tap Stage01_01.SelectDoor
expect visible Stage01_01.door_open2
expect flag ITEM_HAVING_KEY_item_94 0
tap Stage01_01.SelectUnlockDoor
wait 0.35
expect scene ButtleScene
expect story story:19

# Back in stage 1: story 13 is not shown again, the door is restored open,
# and after the battle is won it leads to stage 10.
set-flag STORY_WATCH_KEY_30 1
set-flag ITEM_GET_KEY_item_98 1
set-flag ITEM_HAVING_KEY_item_98 1
load Stage01Scene
wait 0.1
expect story none
expect visible Stage01_01.door_open2
# The figurine drops onto the pedestal; story 15 a second later.
tap-item item_98
tap Stage01_01.SelectDaiza
expect visible Stage01_01.zou
wait 1.05
expect visible Stage01_01.zou2
expect hidden Stage01_01.zou
expect story story:15
finish-story
expect flag STORY_WATCH_KEY_15 0
tap Stage01_01.SelectUnlockDoor
wait 0.25
expect scene Stage01Scene
wait 0.1
expect scene Stage10Scene
expect visible Stage10_03
expect visible Stage10_03.obj_open
