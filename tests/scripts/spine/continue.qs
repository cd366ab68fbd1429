# With progress (story 0 watched) continue leads to the stage select after 0.3 s.
wait 0.6
set-flag STORY_WATCH_KEY_00 1
load TitleScene
clear-log
tap TitleManager.SelectContinue
expect played tap
wait 0.25
expect scene TitleScene
wait 0.1
expect scene StageSelectScene
expect bgm title_select
