# The cat's walk and visit when the player does something else meanwhile.
# The light remote still opens from the inventory while the cat moves: the
# end of the walk does not force the bar back over it, the bar returns when
# it closes. Switching the light shows the arrows, so the player can walk
# out: the steps of the room left behind are dropped, and on coming back the
# walk (or the visit) has ended as if watched, never frozen half way.
set-flag STORY_WATCH_KEY_07 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
set-flag ITEM_GET_KEY_item_52 1
set-flag ITEM_HAVING_KEY_item_52 1
wait 1
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight

# The remote over the end of the walk.
tap Stage06_04.TapCat
expect hidden PlayModeObj
wait 1
tap-item item_23
expect visible RimokonView
wait 6.2
expect hidden Stage06_04.cat05
expect visible RimokonView
expect hidden PlayModeObj
tap RimokonView.CloseRimokon
expect hidden RimokonView
expect visible PlayModeObj.MoveParts_Left

# Walking out of the walk: a new visit of the stage, the remote switches the
# light half way through, the player leaves.
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage06_04.TapCat
wait 2.5
expect visible Stage06_04.cat03
tap-item item_23
tap RimokonView.SelectSwitch(0)
expect visible Stage06_04.dark
expect visible PlayModeObj.MoveParts_Left
tap PlayModeObj.TapLeft
clear-log
wait 6
expect not-played neko
expect visible PlayModeObj.MoveParts_Right
expect visible Stage06_03.dark
tap PlayModeObj.TapRight
expect hidden Stage06_04.cat01
expect hidden Stage06_04.cat03
expect hidden Stage06_04.cat04
expect hidden Stage06_04.cat05
expect visible PlayModeObj.MoveParts_Left
tap Stage06_04.TapPaper
expect hidden Stage06_04.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_58 1

# The walk counted: the hole takes the can now. Walking out of the visit
# too: coming back, the cat has been and gone and left the key.
tap PlayModeObj.TapLeft
tap-item item_52
tap Stage06_03.TapArea
expect visible Stage06_03.drop_catfood
expect flag ITEM_HAVING_KEY_item_52 0
wait 2.5
expect visible Stage06_03.cat01
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage06_03.dark
expect visible PlayModeObj.MoveParts_Right
tap PlayModeObj.TapRight
wait 10
tap PlayModeObj.TapLeft
expect hidden Stage06_03.cat01
expect hidden Stage06_03.cat02
expect hidden Stage06_03.cat03
expect hidden Stage06_03.drop_catfood
expect visible Stage06_03.key
expect visible PlayModeObj.MoveParts_Right
tap Stage06_03.TapKey
expect hidden Stage06_03.key
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_57 1
