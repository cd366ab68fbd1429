# The phone closed before its passcode's screen change: the change belongs to
# the close-up and is dropped, so the room the player walks on to keeps its
# bar and arrows. Unlocked first, then a wrong code.
set-flag STORY_WATCH_KEY_08 1
set-flag STORY_WATCH_KEY_09 1
set-flag ITEM_GET_KEY_item_64 1
wait 1
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage07_04.ShowSmartView
expect visible Stage07_04.smart_step[1]
tap Stage07_04.InputPass(1)
tap Stage07_04.InputPass(1)
tap Stage07_04.InputPass(2)
tap Stage07_04.InputPass(2)
wait 0.5
tap Stage07_04.HideSmartView
expect hidden Stage07_04.smartview
tap PlayModeObj.TapLeft
wait 1
expect hidden Stage07_04.smartview
expect visible PlayModeObj
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right
expect visible PlayModeObj.menuBtns[0]
# The code still counts: back in room 3 the phone opens unlocked.
tap PlayModeObj.TapRight
tap Stage07_04.ShowSmartView
expect visible Stage07_04.smart_step[2]
tap Stage07_04.HideSmartView

# A wrong code closed before it clears: the same, and reopened the entry is empty.
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage07_04.ShowSmartView
tap Stage07_04.InputPass(2)
tap Stage07_04.InputPass(2)
tap Stage07_04.InputPass(1)
tap Stage07_04.InputPass(1)
wait 0.5
tap Stage07_04.HideSmartView
tap PlayModeObj.TapLeft
wait 1
expect visible PlayModeObj.MoveParts_Left
expect visible PlayModeObj.MoveParts_Right
tap PlayModeObj.TapRight
tap Stage07_04.ShowSmartView
expect visible Stage07_04.smart_step[1]
expect text Stage07_04.smart_text[0] ""
expect text Stage07_04.smart_text[3] ""
tap Stage07_04.InputPass(1)
expect text Stage07_04.smart_text[0] "1"
