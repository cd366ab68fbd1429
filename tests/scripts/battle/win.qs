# The whole battle won with every piece of evidence found: the opening
# without music, the bar in battle mode, the eight questions, each answered
# once, and the way on to stage 10 with the battle marked won.
set-flag ITEM_GET_KEY_item_24 1
set-flag ITEM_GET_KEY_item_93 1
set-flag ITEM_GET_KEY_item_26 1
set-flag ITEM_GET_KEY_item_53 1
set-flag ITEM_GET_KEY_item_50 1
set-flag ITEM_GET_KEY_item_15 1
set-flag ITEM_GET_KEY_item_71 1
set-flag ITEM_GET_KEY_item_76 1
# A memoir page, found and still held; an ordinary item, held.
set-flag ITEM_GET_KEY_item_14 1
set-flag ITEM_HAVING_KEY_item_14 1
set-flag ITEM_GET_KEY_item_12 1
set-flag ITEM_HAVING_KEY_item_12 1
wait 1
load Stage01Scene
wait 0.1
debug-log on
clear-log
load ButtleScene
wait 0.1
expect scene ButtleScene
expect log "bannerView.Show"
expect log "rectangleView null"
expect story story:19
expect bgm none
expect hidden ButtleSceneManager.chara
expect hidden ButtleSceneManager.itemManager
expect hidden PlayModeObj
finish-story
expect story story:20
expect bgm buttle
finish-story
expect visible ButtleSceneManager.chara
expect log "StoryAction:12"

# Question 1 in pop mode; the bar shows the evidence found, in battle order.
expect visible ButtleSceneManager.questionView
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts
expect text PlayModeObj.Title "物置"
expect text ButtleSceneManager.questionView_Text "シンジがこの家に閉じ込められる\nきっかけとなったものを\n突きつけよう！"
expect slots item_14 item_15 item_24 item_26 item_50 item_53 item_71 item_76 item_93
expect selected none

# Cancelling the confirmation leaves the question as it was.
tap-item item_24
expect visible ButtleSceneManager.itemselectView
expect text ButtleSceneManager.itemselectView_Name "同窓会のお知らせ"
tap ButtleSceneManager.HideItemView
expect hidden ButtleSceneManager.itemselectView
expect visible ButtleSceneManager.questionView
expect story none
expect selected none

clear-log
tap-item item_24
tap ButtleSceneManager.SelectItem
expect played tap
expect log "SelectItemAction2:item_24"
expect hidden ButtleSceneManager.itemselectView
expect hidden ButtleSceneManager.questionView
expect story story:21
finish-story

expect text ButtleSceneManager.questionView_Text "森がシンジたちを\nこの家に連れ込むために\n使ったものを突きつけよう！"
tap-item item_93
tap ButtleSceneManager.SelectItem
expect story story:22
finish-story

expect text ButtleSceneManager.questionView_Text "太刀原、桜田が死んだ原因に\nなったものを突きつけよう！"
tap-item item_26
tap ButtleSceneManager.SelectItem
expect story story:23
finish-story

expect text ButtleSceneManager.questionView_Text "森がペットボトルの水に\n入れたものを突きつけよう！"
tap-item item_53
tap ButtleSceneManager.SelectItem
expect story story:24
finish-story

# The plant encyclopedia has no battle name: its panel shows the picture alone.
expect text ButtleSceneManager.questionView_Text "紫の花が凶器になる証拠を突きつけよう！"
tap-item item_50
expect text ButtleSceneManager.itemselectView_Name ""
tap ButtleSceneManager.SelectItem
expect story story:25
finish-story

expect text ButtleSceneManager.questionView_Text "森の親のことが事件になっている証拠を突きつけよう！"
tap-item item_15
tap ButtleSceneManager.SelectItem
expect story story:26
finish-story

expect text ButtleSceneManager.questionView_Text "森が衝動的な犯行を行ってしまう原因となったものを突きつけよう！"
tap-item item_71
tap ButtleSceneManager.SelectItem
expect story story:27
finish-story

expect text ButtleSceneManager.questionView_Text "森が親を殺した証拠を\n突きつけよう！"
tap-item item_76
tap ButtleSceneManager.SelectItem
expect story story:28
expect flag STORY_WATCH_KEY_30 0
clear-log
finish-story

# Won: the background has changed and the culprit is gone; stage 10
# follows 0.3 s later, in its room with the shutter.
expect log "StoryAction:6"
expect hidden ButtleSceneManager.chara
expect bgm none
expect flag STORY_WATCH_KEY_30 1
expect story none
wait 0.25
expect scene ButtleScene
expect not-played over
wait 0.1
expect scene Stage10Scene
expect visible Stage10_03
expect not-played over
