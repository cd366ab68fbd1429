# The defusal counts from the fifth right cut: an app closed 3 s into the
# lamp and display steps finds the bomb defused and the key held, and the
# steps never run twice.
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
tap Stage10_04.TapCord(1)
tap Stage10_04.TapCord(0)
tap Stage10_04.TapCord(3)
tap Stage10_04.TapCord(4)
expect flag ITEM_GET_KEY_item_97 0
tap Stage10_04.TapCord(2)
wait 3
expect visible Stage10_04.bomb_green
expect visible Stage10_04.bomb_before
expect flag ITEM_GET_KEY_item_97 1
expect flag ITEM_HAVING_KEY_item_97 1
# The app is closed here and opened again into the hidden room.
load TitleScene
wait 0.1
load Stage10Scene
wait 0.1
expect slots item_96 item_97
tap PlayModeObj.TapRight
expect visible Stage10_04.chest_obj
expect hidden Stage10_04.taparea
expect hidden Stage10_04.bomb
expect hidden Stage10_04.key
expect hidden Stage10_04.pop
expect visible PlayModeObj.MoveParts
wait 6
expect story none
expect hidden ItemManager.itemPopPanel
# The key opens the chest on the shelf as if it came through pop 24.
tap-item item_97
tap Stage10_04.TapArea2
expect visible Stage10_04.chest_obj2
expect slots item_96
