# No evidence found at all: when the first question comes there is nothing
# to present, so script 32 plays and the game is over.
set-flag ITEM_GET_KEY_item_12 1
set-flag ITEM_HAVING_KEY_item_12 1
wait 1
load ButtleScene
wait 0.1
finish-story
finish-story
expect story story:32
expect hidden ButtleSceneManager.questionView
expect hidden PlayModeObj
expect slots
finish-story
expect visible ButtleSceneManager.gameOver
expect played over
expect bgm none
wait 7.1
expect scene TitleScene
