# The stage select's cover swallows taps during its first 0.5 s and after a
# choice; stage and back buttons switch after 0.3 s.
wait 0.6
set-flag STAGE_CLEAR_KEY_09 1
set-flag STORY_WATCH_KEY_30 1
set-flag STAGE_CLEAR_KEY_01 1
load StageSelectScene
expect visible StageSelectManager.cover
expect bgm title_select
clear-log
tap-at StageSelectManager.SelectStage(1)
tap-at StageSelectManager.SelectBack
expect not-played tap
wait 0.4
expect scene StageSelectScene
expect visible StageSelectManager.cover
wait 0.1
expect hidden StageSelectManager.cover
# Back to the title.
tap StageSelectManager.SelectBack
expect played tap
expect visible StageSelectManager.cover
wait 0.25
expect scene StageSelectScene
wait 0.1
expect scene TitleScene
# A stage choice: the cover takes every further tap until the switch.
load StageSelectScene
wait 0.55
tap StageSelectManager.SelectStage(10)
expect visible StageSelectManager.cover
tap-at StageSelectManager.SelectStage(1)
wait 0.25
expect scene StageSelectScene
wait 0.1
expect scene Stage10Scene
load StageSelectScene
wait 0.55
tap StageSelectManager.SelectStage(2)
wait 0.35
expect scene Stage02Scene
