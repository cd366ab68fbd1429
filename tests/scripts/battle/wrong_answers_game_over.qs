# Wrong evidence without every piece found: the first two wrong answers draw
# the retort and the same question again, the third ends the game (script 31,
# the game-over panel, the title 7 s later). The count runs across questions.
set-flag ITEM_GET_KEY_item_06 1
set-flag ITEM_GET_KEY_item_24 1
set-flag ITEM_GET_KEY_item_93 1
set-flag ITEM_GET_KEY_item_26 1
wait 1
load ButtleScene
wait 0.1
finish-story
finish-story
expect slots item_06 item_24 item_26 item_93

# A memoir page for question 1.
tap-item item_06
expect text ButtleSceneManager.itemselectView_Name "手記の切れ端①"
tap ButtleSceneManager.SelectItem
expect story story:29
expect hidden ButtleSceneManager.questionView
expect hidden PlayModeObj
finish-story
expect visible ButtleSceneManager.questionView
expect visible PlayModeObj
expect text ButtleSceneManager.questionView_Text "シンジがこの家に閉じ込められる\nきっかけとなったものを\n突きつけよう！"

# The answer to another question is wrong here too.
tap-item item_93
tap ButtleSceneManager.SelectItem
expect story story:29
finish-story
expect text ButtleSceneManager.questionView_Text "シンジがこの家に閉じ込められる\nきっかけとなったものを\n突きつけよう！"

# The right one still works after two wrong answers.
tap-item item_24
tap ButtleSceneManager.SelectItem
expect story story:21
finish-story
expect text ButtleSceneManager.questionView_Text "森がシンジたちを\nこの家に連れ込むために\n使ったものを突きつけよう！"

# The third wrong answer, at the next question: game over.
debug-log on
clear-log
tap-item item_26
tap ButtleSceneManager.SelectItem
expect story story:31
expect hidden ButtleSceneManager.gameOver
finish-story
expect story none
expect visible ButtleSceneManager.gameOver
expect played over
expect bgm none
expect log "bannerView null"
wait 6.9
expect scene ButtleScene
wait 0.2
expect scene TitleScene
expect flag STORY_WATCH_KEY_30 0
