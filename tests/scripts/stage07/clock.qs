# The clock's hand puzzle. A wrong tap becomes the new start of the entry:
# after a wrong 5 even 6 fails, so the run starts again from 3. Once solved
# the close-up stays until the box opens; a clock solved and left without
# its key is shut again on the next visit and solves anew.
set-flag STORY_WATCH_KEY_08 1
set-flag STORY_WATCH_KEY_09 1
wait 1
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage07_03.ShowPop
clear-log
tap Stage07_03.TapObj(6)
tap Stage07_03.TapObj(5)
expect played ng
expect visible Stage07_03.clockObj[4]
clear-log
tap Stage07_03.TapObj(6)
expect played ng
clear-log
tap Stage07_03.TapObj(3)
expect played ng
clear-log
tap Stage07_03.TapObj(6)
tap Stage07_03.TapObj(9)
tap Stage07_03.TapObj(6)
tap Stage07_03.TapObj(3)
expect not-played ng
expect played ok
# The close button waits for the box.
clear-log
tap Stage07_03.ClosePop
expect visible Stage07_03.pop
expect not-played tap
expect hidden PlayModeObj.MoveParts_Left
wait 1.05
expect played door_unlock
expect hidden Stage07_03.pop
expect visible Stage07_03.box_open
expect visible PlayModeObj.MoveParts_Left

# Left without the key: the box is shut again, the hand back at 3.
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage07_03.box_area
expect hidden Stage07_03.box_open
tap Stage07_03.ShowPop
expect visible Stage07_03.pop
expect visible Stage07_03.clockObj[2]
clear-log
tap Stage07_03.TapObj(6)
tap Stage07_03.TapObj(9)
tap Stage07_03.TapObj(6)
tap Stage07_03.TapObj(3)
expect played ok
wait 1.05
expect visible Stage07_03.box_open
tap Stage07_03.TapKey
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_66 1
expect slots item_66
