# Returning to the stage select from a stage's menu: the interstitial shows
# on every fourth confirmed return (GOC 1, 2, 3, then the ad).
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
wait 1
# after the splash, which switches the log off outside development mode
debug-log on
load Stage01Scene
wait 0.5
tap PlayModeObj.TapMenu
tap MenuView.SelectStage
tap MenuView.checkDialog.SelectBtn(1)
expect log "GOC:1"
wait 0.6
expect scene StageSelectScene
load Stage01Scene
wait 0.5
tap PlayModeObj.TapMenu
tap MenuView.SelectStage
tap MenuView.checkDialog.SelectBtn(1)
expect log "GOC:2"
wait 0.6
load Stage01Scene
wait 0.5
tap PlayModeObj.TapMenu
tap MenuView.SelectStage
tap MenuView.checkDialog.SelectBtn(1)
expect log "GOC:3"
wait 0.6
clear-log
load Stage01Scene
wait 0.5
tap PlayModeObj.TapMenu
tap MenuView.SelectStage
tap MenuView.checkDialog.SelectBtn(1)
wait 0.1
expect interstitial-shown
wait 0.6
expect scene StageSelectScene
