# A phone whose notch covers the top 132 pixels and whose home indicator
# the bottom 102: the title, the opening story, a room with its bar and
# the menu keep every button and text inside what is left, while the
# backdrops still reach the screen's edges.
safe-area 132,102,0,0
wait 1
expect scene TitleScene
expect inside-safe-area
tap TitleManager.SelectNewGame
wait 0.5
expect story story:0
wait 3
expect inside-safe-area
finish-story
expect inside-safe-area
tap Stage01Scene.tutorial[0].Hide
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
finish-story
tap Stage01_01.ClosePop
expect visible PlayModeObj.MoveParts_Right
expect inside-safe-area
tap PlayModeObj.TapMenu
expect visible MenuView
expect inside-safe-area
key back
# Rounded corners at the sides as well, on a screen taller than 9:16.
screen 1170x2532
safe-area 141,102,36,36
expect inside-safe-area
tap PlayModeObj.TapRight
expect visible Stage01_02
expect inside-safe-area
