# Every overlay opens and closes from stage 1 as a stage scene runs them.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
wait 1
load Stage01Scene
wait 0.5

# Options open over the open menu; closing them leaves the menu; closing it restores the bar.
tap PlayModeObj.TapMenu
expect visible MenuView
expect hidden PlayModeObj
tap MenuView.SelectOption
expect visible OptionView
expect visible MenuView
tap OptionView.CloseOption
expect hidden OptionView
expect visible MenuView
expect hidden PlayModeObj
tap MenuView.SelecShare
expect visible ShareView
tap ShareView.OpenWeb(1)
expect url "https://twitter.com/"
tap ShareView.CloseSns
tap MenuView.CloseMenu
expect hidden MenuView
expect visible PlayModeObj.MoveParts_Right

# Hints: the first is free, the second needs a rewarded video.
tap PlayModeObj.TapMenu
tap MenuView.SelectHint
expect visible HintView
tap HintView.SelectHint(1)
tap HintView.HideHintDetail
tap HintView.SelectHint(2)
tap HintView.CheckSelect(1)
wait 0.2
expect reward-shown
expect flag HINT_WATCH_KEY_01_02 1
tap HintView.HideHintDetail
tap HintView.CloseHint
expect hidden HintView
expect visible MenuView
tap MenuView.CloseMenu

# The item list closes back to default mode.
tap PlayModeObj.TapItemView
expect visible ItemView
expect hidden PlayModeObj
tap ItemView.Close
expect visible PlayModeObj.MoveParts_Right

# The remote control switches the light; a room visited later is built dark.
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
set-flag ITEM_GET_KEY_item_25 1
set-flag ITEM_HAVING_KEY_item_25 1
set-flag ITEM_GET_KEY_item_39 1
set-flag ITEM_HAVING_KEY_item_39 1
load Stage01Scene
wait 0.5
tap-item item_23
expect visible RimokonView
tap RimokonView.SelectSwitch(0)
expect hidden RimokonView
expect visible Stage01_01.dark
clear-log
tap PlayModeObj.TapRight
expect visible Stage01_02.dark
expect not-played door_unlock
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage01_02.dark

# The wind-up: the doll and the key become the doll's key.
tap-item item_25
tap-item item_39
expect story pop:21
finish-story
expect visible ZenmaiView
wait 4.1
expect visible ItemManager.itemPopPanel
expect flag ITEM_GET_KEY_item_47 1
expect flag ITEM_HAVING_KEY_item_47 1
expect flag ITEM_HAVING_KEY_item_25 0
tap ItemManager.onTapItemGetOk
expect slots item_23 item_47
expect visible PlayModeObj.MoveParts_Left
