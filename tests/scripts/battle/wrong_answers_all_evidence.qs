# With every piece of evidence found, wrong answers never end the game: each
# one, the third and the fourth too, draws the retort and the question again.
set-flag ITEM_GET_KEY_item_24 1
set-flag ITEM_GET_KEY_item_93 1
set-flag ITEM_GET_KEY_item_26 1
set-flag ITEM_GET_KEY_item_53 1
set-flag ITEM_GET_KEY_item_50 1
set-flag ITEM_GET_KEY_item_15 1
set-flag ITEM_GET_KEY_item_71 1
set-flag ITEM_GET_KEY_item_76 1
wait 1
load ButtleScene
wait 0.1
finish-story
finish-story
tap-item item_76
tap ButtleSceneManager.SelectItem
expect story story:29
finish-story
tap-item item_50
tap ButtleSceneManager.SelectItem
expect story story:29
finish-story
tap-item item_15
tap ButtleSceneManager.SelectItem
expect story story:29
finish-story
tap-item item_93
tap ButtleSceneManager.SelectItem
expect story story:29
finish-story
expect hidden ButtleSceneManager.gameOver
expect bgm buttle
expect text ButtleSceneManager.questionView_Text "シンジがこの家に閉じ込められる\nきっかけとなったものを\n突きつけよう！"
tap-item item_24
tap ButtleSceneManager.SelectItem
expect story story:21
finish-story
# The next question goes wrong as often too.
tap-item item_24
tap ButtleSceneManager.SelectItem
expect story story:29
finish-story
expect text ButtleSceneManager.questionView_Text "森がシンジたちを\nこの家に連れ込むために\n使ったものを突きつけよう！"
wait 8
expect scene ButtleScene
