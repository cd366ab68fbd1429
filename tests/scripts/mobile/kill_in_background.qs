# A player starts stage 1, picks up the broom and the key, and switches to
# another app with the stage's music playing; the phone then ends the app
# while it is away (kill_in_background_relaunch.qs is the next launch).
wait 1
tap TitleManager.SelectNewGame
wait 0.5
finish-story
tap Stage01Scene.tutorial[0].Hide
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
finish-story
tap Stage01_01.ClosePop
tap PlayModeObj.TapRight
tap Stage01_02.SelectHouki
tap ItemManager.onTapItemGetOk
wait 1
tap Stage01Scene.tutorial[1].Hide
tap Stage01_02.TapKey
tap ItemManager.onTapItemGetOk
expect slots item_12 item_04
expect bgm stage07
app background
expect app background
wait 5
app kill
# Never reached: the kill ends the process.
expect scene NoSuchScene
