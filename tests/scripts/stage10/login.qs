# The computer's login: the user name shown, up to 15 digits, 0415 or any
# longer entry that begins with it unlocks; an empty, short or wrong entry
# says "ng" and clears. The unlocked screen is the poem; reopening shows the
# code; after a reload the computer is locked again.
set-flag STORY_WATCH_KEY_30 1
wait 1
load Stage10Scene
wait 0.1
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
expect visible Stage10_01
clear-log
tap Stage10_01.ShowPop
expect played tap
expect visible Stage10_01.pop
expect hidden PlayModeObj.MoveParts
expect visible PlayModeObj
expect text Stage10_01.pc_input01 "Rodo Dudi"
expect text Stage10_01.pc_input02 ""
expect visible Stage10_01.pc01
expect hidden Stage10_01.pc02
# Nothing entered.
clear-log
tap Stage10_01.SelectEnter
expect played ng
expect not-played ok
expect visible Stage10_01.pc01
# Three digits: the first three of the code are not enough.
tap Stage10_01.InputValue(0)
tap Stage10_01.InputValue(4)
tap Stage10_01.InputValue(1)
expect text Stage10_01.pc_input02 "041"
clear-log
tap Stage10_01.SelectEnter
expect played ng
expect text Stage10_01.pc_input02 ""
# A wrong code of four.
tap Stage10_01.InputValue(1)
tap Stage10_01.InputValue(2)
tap Stage10_01.InputValue(3)
tap Stage10_01.InputValue(4)
clear-log
tap Stage10_01.SelectEnter
expect played ng
expect text Stage10_01.pc_input02 ""
expect hidden Stage10_01.pc02
# An entry left unsent is gone when the close-up opens again.
tap Stage10_01.InputValue(0)
tap Stage10_01.InputValue(4)
tap Stage10_01.ClosePop
expect visible PlayModeObj.MoveParts
tap Stage10_01.ShowPop
expect text Stage10_01.pc_input02 ""
# Sixteen digits beginning with the code: the sixteenth is ignored, and
# what follows the code is not looked at.
tap Stage10_01.InputValue(0)
tap Stage10_01.InputValue(4)
tap Stage10_01.InputValue(1)
tap Stage10_01.InputValue(5)
tap Stage10_01.InputValue(9)
tap Stage10_01.InputValue(9)
tap Stage10_01.InputValue(9)
tap Stage10_01.InputValue(9)
tap Stage10_01.InputValue(8)
tap Stage10_01.InputValue(8)
tap Stage10_01.InputValue(8)
tap Stage10_01.InputValue(8)
tap Stage10_01.InputValue(7)
tap Stage10_01.InputValue(7)
tap Stage10_01.InputValue(7)
expect text Stage10_01.pc_input02 "041599998888777"
clear-log
tap Stage10_01.InputValue(6)
expect not-played tap
expect text Stage10_01.pc_input02 "041599998888777"
tap Stage10_01.SelectEnter
expect played ok
expect not-played ng
expect hidden Stage10_01.pc01
expect visible Stage10_01.pc02
# (The poem itself is checked against the cords by the unit test Stage10Content.)
tap Stage10_01.ClosePop
expect hidden Stage10_01.pop
expect visible PlayModeObj.MoveParts
# Reopened in this visit: the code and the unlocked screen.
tap Stage10_01.ShowPop
expect text Stage10_01.pc_input02 "0415"
expect visible Stage10_01.pc02
expect hidden Stage10_01.pc01
tap Stage10_01.ClosePop

# After a reload it is locked again; exactly 0415 unlocks it.
load Stage10Scene
wait 0.1
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
tap Stage10_01.ShowPop
expect visible Stage10_01.pc01
expect hidden Stage10_01.pc02
expect text Stage10_01.pc_input02 ""
tap Stage10_01.InputValue(0)
tap Stage10_01.InputValue(4)
tap Stage10_01.InputValue(1)
tap Stage10_01.InputValue(5)
tap Stage10_01.SelectEnter
expect visible Stage10_01.pc02
