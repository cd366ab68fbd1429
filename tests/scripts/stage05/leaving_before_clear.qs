# Leaving the hallway before it is cleared, through the back door: the card
# paintings taken down are no longer held once the child's room builds its
# bar (their obtained flags stay); back in the hallway the jar is whole, the
# paintings hang in their starting order and the exit door is shut.
set-flag STORY_WATCH_KEY_04 1
set-flag STORY_WATCH_KEY_05 1
set-flag STORY_WATCH_KEY_06 1
set-flag STORY_WATCH_KEY_14 1
set-flag STAGE_CLEAR_KEY_04 1
set-flag ITEM_GET_KEY_item_40 1
set-flag ITEM_HAVING_KEY_item_40 1
wait 1
load Stage05Scene
wait 0.1
tap-item item_40
tap Stage05_01.TapTsubo
expect visible Stage05_01.tsubo2
tap PlayModeObj.TapRight
tap Stage05_02.TapCard(1)
tap ItemManager.onTapItemGetOk
tap Stage05_02.TapCard(4)
tap ItemManager.onTapItemGetOk
expect slots item_40 item_35 item_38
expect flag ITEM_HAVING_KEY_item_35 1

# The back door: 0.3 s later the child's room.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage05_04.TapDoor2
wait 0.25
expect scene Stage05Scene
wait 0.1
expect scene Stage04Scene
expect slots item_40
expect flag ITEM_HAVING_KEY_item_35 0
expect flag ITEM_HAVING_KEY_item_38 0
expect flag ITEM_GET_KEY_item_35 1
expect flag ITEM_GET_KEY_item_38 1

# Back through stage 4's cleared way on.
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage04_03.TapGoal
wait 0.4
expect scene Stage05Scene
expect story none
expect slots item_40
expect visible Stage05_01.tsubo
expect hidden Stage05_01.tsubo2
tap PlayModeObj.TapRight
expect visible Stage05_02.cards[0]
expect visible Stage05_02.cards[3]
expect hidden Stage05_02.dropcards[0]
expect hidden Stage05_02.dropcards[3]
# The first painting comes down as the King again.
tap Stage05_02.TapCard(1)
tap ItemManager.onTapItemGetOk
expect slots item_40 item_35
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage05_04.doorArea
expect hidden Stage05_04.doorOpen
