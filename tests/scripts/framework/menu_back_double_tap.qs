# The menu's way back to the stage select, confirmed and then tapped again:
# every tap after the confirmation lands on a cover, and the stage select is
# loaded once (a second load would show its own cover again).
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
wait 1
debug-log on
load Stage01Scene
wait 0.5
tap PlayModeObj.TapMenu
tap MenuView.SelectStage
tap MenuView.checkDialog.SelectBtn(1)
expect log "GOC:1"
debug-log off
wait 0.1
tap-at MenuView.SelectStage
tap-at MenuView.CloseMenu
expect visible MenuView
expect hidden MenuView.checkDialog.Base
wait 0.3
expect scene Stage01Scene
wait 0.15
expect scene StageSelectScene
wait 0.55
expect hidden StageSelectManager.cover
clear-log
wait 0.5
expect hidden StageSelectManager.cover
expect scene StageSelectScene
