# The wall clock in the room shows the hour the close-up's hand was last
# turned to: at 3 on arrival, at every position the player taps, kept while
# the player walks to the next room and back, and at 3 again on a new visit
# (the unsolved entry is not saved). Solved, it stays at 3.
set-flag STORY_WATCH_KEY_08 1
set-flag STORY_WATCH_KEY_09 1
wait 1
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage07_03.clock_hands[2]
expect hidden Stage07_03.clock_hands[5]
tap Stage07_03.ShowPop
tap Stage07_03.TapObj(6)
expect visible Stage07_03.clockObj[5]
expect visible Stage07_03.clock_hands[5]
expect hidden Stage07_03.clock_hands[2]
# A wrong position moves the room's hand too.
tap Stage07_03.TapObj(11)
expect visible Stage07_03.clock_hands[10]
expect hidden Stage07_03.clock_hands[5]
tap Stage07_03.TapObj(9)
tap Stage07_03.ClosePop
expect hidden Stage07_03.pop
expect visible Stage07_03.clock_hands[8]
expect hidden Stage07_03.clock_hands[10]
# Away to room 3 and back: the same hour, in the room and in the close-up.
tap PlayModeObj.TapRight
tap PlayModeObj.TapLeft
expect visible Stage07_03.clock_hands[8]
tap Stage07_03.ShowPop
expect visible Stage07_03.clockObj[8]
tap Stage07_03.ClosePop
# A new visit starts from 3 again.
load Stage07Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage07_03.clock_hands[2]
expect hidden Stage07_03.clock_hands[8]
# Solved: the run ends at 3, and the room's hand with it.
tap Stage07_03.ShowPop
tap Stage07_03.TapObj(6)
tap Stage07_03.TapObj(9)
tap Stage07_03.TapObj(6)
expect visible Stage07_03.clock_hands[5]
tap Stage07_03.TapObj(3)
wait 1.05
expect visible Stage07_03.box_open
expect visible Stage07_03.clock_hands[2]
expect hidden Stage07_03.clock_hands[5]
