# The picture keeps 9:16 at any screen size, resized live in the middle of
# a stage: landscape gets bars at the sides, and the bar, the menu and a
# close-up stay inside the picture and answer taps.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
wait 1
expect viewport 0 0 1080 1920
screen 540x960
expect viewport 0 0 540 960
tap TitleManager.SelectContinue
wait 0.4
expect scene StageSelectScene
screen 1000x700
wait 0.6
tap StageSelectManager.SelectStage(1)
wait 0.5
expect scene Stage01Scene
expect viewport 303 0 394 700
tap PlayModeObj.TapMenu
expect visible MenuView
screen 1080x1920
expect viewport 0 0 1080 1920
tap MenuView.CloseMenu
expect hidden MenuView
screen 1000x700
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
expect visible Stage01_01.popView
screen 540x960
expect viewport 0 0 540 960
tap Stage01_01.ClosePop
expect hidden Stage01_01.popView
expect visible PlayModeObj.MoveParts_Right
