# The microwave's five letter wheels run on one cycle of thirteen letters,
# B V M A J K L W S D H E C, both ways round. G, T, U and F are not on it,
# so a code of G W T U F could never be set; the fridge's S L A V E opens the
# door, whichever way each wheel was turned to its letter.
set-flag STORY_WATCH_KEY_07 1
wait 1
load Stage06Scene
wait 0.1
tap PlayModeObj.TapRight
tap Stage06_02.ShowPop
# A whole turn up: every letter of the cycle once, and back to B after C.
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "V"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "M"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "A"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "J"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "K"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "L"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "W"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "S"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "D"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "H"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "E"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "C"
tap Stage06_02.UpObj(0)
expect text Stage06_02.values[0] "B"
# A whole turn down: B steps down to C, and round to B again.
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "C"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "E"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "H"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "D"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "S"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "W"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "L"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "K"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "J"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "A"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "M"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "V"
tap Stage06_02.DownObj(1)
expect text Stage06_02.values[1] "B"
# Closing and reopening keeps the wheels where they were.
tap Stage06_02.UpObj(2)
tap Stage06_02.ClosePop
expect hidden Stage06_02.pop
tap Stage06_02.ShowPop
expect text Stage06_02.values[2] "V"
tap Stage06_02.DownObj(2)
# S L A V E from B: eight up, six up, three up, one up, two down.
clear-log
tap Stage06_02.UpObj(0)
tap Stage06_02.UpObj(0)
tap Stage06_02.UpObj(0)
tap Stage06_02.UpObj(0)
tap Stage06_02.UpObj(0)
tap Stage06_02.UpObj(0)
tap Stage06_02.UpObj(0)
tap Stage06_02.UpObj(0)
expect not-played ok
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
tap Stage06_02.UpObj(1)
expect not-played ok
tap Stage06_02.UpObj(2)
tap Stage06_02.UpObj(2)
tap Stage06_02.UpObj(2)
expect not-played ok
tap Stage06_02.UpObj(3)
expect not-played ok
tap Stage06_02.DownObj(4)
tap Stage06_02.DownObj(4)
expect text Stage06_02.values[0] "S"
expect text Stage06_02.values[1] "L"
expect text Stage06_02.values[2] "A"
expect text Stage06_02.values[3] "V"
expect text Stage06_02.values[4] "E"
expect played ok
expect hidden Stage06_02.open_renge
wait 0.95
expect visible Stage06_02.pop
expect not-played door_unlock
wait 0.1
expect played door_unlock
expect hidden Stage06_02.pop
expect visible Stage06_02.open_renge
expect visible Stage06_02.chopstick
expect hidden Stage06_02.tap_area
expect visible PlayModeObj.MoveParts_Right
