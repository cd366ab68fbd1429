# Esc and the back key close the topmost panel a tap could close, one layer
# at a time, and open the menu when nothing is open above the room.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag ITEM_GET_KEY_item_04 1
set-flag ITEM_HAVING_KEY_item_04 1
wait 1
load Stage01Scene
wait 0.5

# Nothing open: the menu opens, as its button would.
clear-log
key escape
expect played tap
expect visible MenuView
expect hidden PlayModeObj

# Options over the menu, the credits card over the options.
tap MenuView.SelectOption
tap OptionView.TapStaff
expect visible OptionView.staff
key escape
expect hidden OptionView.staff
expect visible OptionView
key back
expect hidden OptionView
expect visible MenuView

# Share.
tap MenuView.SelecShare
key escape
expect hidden ShareView
expect visible MenuView

# Hints: the text, the video question (answered no), then the list.
tap MenuView.SelectHint
tap HintView.SelectHint(1)
expect visible HintView.view03
key escape
expect hidden HintView.view03
expect visible HintView.view01
tap HintView.SelectHint(2)
expect visible HintView.view02
key escape
expect hidden HintView.view02
expect flag HINT_WATCH_KEY_01_02 0
key escape
expect hidden HintView
expect visible MenuView

# The confirmation to leave the stage: back means no.
tap MenuView.SelectStage
expect visible MenuView.checkDialog.Base
key back
expect hidden MenuView.checkDialog.Base
expect visible MenuView
wait 1
expect scene Stage01Scene

# The menu itself, back to the room with the bar in default mode.
key escape
expect hidden MenuView
expect visible PlayModeObj.MoveParts_Right

# The item list: a zoom, the list, the choice of lists.
tap PlayModeObj.TapItemView
expect visible ItemView
tap ItemView.ShowList(2)
expect visible ItemView.itemListView
tap-cell item_04
expect visible ItemView.itemZoom
key escape
expect hidden ItemView.itemZoom
expect visible ItemView.itemListView
key escape
expect hidden ItemView.itemListView
expect visible ItemView.selectView
key escape
expect hidden ItemView
expect visible PlayModeObj.MoveParts_Right

# A room's close-up closes and the bar returns to default mode.
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
expect visible Stage01_01.popView
key escape
expect hidden Stage01_01.popView
expect visible PlayModeObj.MoveParts_Right
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage01_04.TapLockerInput
expect visible Stage01_04.locker_pop
key back
expect hidden Stage01_04.locker_pop
expect visible PlayModeObj.MoveParts_Left
key escape
expect visible MenuView
key escape

# The remote control.
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
load Stage01Scene
wait 0.5
tap-item item_23
expect visible RimokonView
key escape
expect hidden RimokonView
expect hidden Stage01_01.dark
expect hidden MenuView

# The pick-up offer has no close: back leaves it, and the close-up under it.
set-flag ITEM_GET_KEY_item_12 1
load Stage01Scene
wait 0.5
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
tap Stage01_01.ShowPop02
tap Stage01_01.TapSaihu01
tap Stage01_01.GetMenkyo
expect visible ItemManager.itemPopPanel
key escape
expect visible ItemManager.itemPopPanel
expect visible Stage01_01.popView_Obj03
expect hidden MenuView
tap ItemManager.onTapItemGetOk
key escape
expect hidden Stage01_01.popView_Obj03
expect visible Stage01_01.popView
