# fails: expected a tap on canvasUI/itemManager/slots/slot_0/itemList[0], got covered by
# The game-over panel covers the inventory bar too: a slot cannot be tapped.
set-flag STORY_WATCH_KEY_30 1
set-flag ITEM_GET_KEY_item_96 1
set-flag ITEM_HAVING_KEY_item_96 1
wait 1
load Stage10Scene
wait 0.1
tap PlayModeObj.TapRight
tap Stage10_04.TapArea
tap Stage10_04.ShowPop
tap-item item_96
tap Stage10_04.TapCord(3)
finish-story
expect visible Stage10Scene.gameOver
tap-item item_96
