# Skipping read lines leaves what reading them leaves. The battle's opening
# and its first confrontation are read once; in the scene's second run they
# are skipped with Ctrl held: the fades and pictures, the culprit's portrait
# and the music end as after reading, each skip stops on the script's last
# line, and the player's tap goes on from there.
set-flag ITEM_GET_KEY_item_24 1
set-flag ITEM_GET_KEY_item_14 1
set-flag ITEM_HAVING_KEY_item_14 1
wait 1
load ButtleScene
wait 0.1
expect flag STORY_READ_KEY_19_12 0
finish-story
expect flag STORY_READ_KEY_19_12 1
finish-story
expect flag STORY_READ_KEY_20_14 1
expect story none
expect visible ButtleSceneManager.chara
expect picture ButtleSceneManager.chara Buttle/duro_01
expect bgm buttle
expect visible ButtleSceneManager.questionView
expect slots item_14 item_24

load ButtleScene
wait 0.1
expect story story:19
expect bgm none
# The opening fade runs as usual (1.5 s); the skip takes a frame or two a line.
hold ctrl
wait 2.5
expect reading off
expect text StoryView.TextBox_text "顔を上げると、\n人影の口元が、にやりと歪んだ。"
expect picture StoryView.thumnailImg Scenario/scenario_24
expect visible StoryView.thumnailView
expect visible StoryView.tap_mark
# Held on, Ctrl does not carry the skip past the end.
wait 1
expect story story:19
release ctrl
tap StoryView.Tap
expect story story:20
expect bgm buttle
wait 1.6
hold ctrl
wait 0.5
expect reading off
expect text StoryView.TextBox_text "（落ち着け……\nひとつずつ、突きつけていくんだ）"
expect visible ButtleSceneManager.chara
expect picture ButtleSceneManager.chara Buttle/duro_01
release ctrl
tap StoryView.Tap
expect story none
expect visible ButtleSceneManager.chara
expect picture ButtleSceneManager.chara Buttle/duro_01
expect bgm buttle
expect visible ButtleSceneManager.questionView
expect slots item_14 item_24
