# Esc and a phone's back key on the stage select do what its back button
# does: back to the title after 0.3 s. Like a tap, they are swallowed while
# the cover is up (the first 0.5 s, and once a choice is made).
wait 0.6
set-flag STAGE_CLEAR_KEY_01 1
load StageSelectScene
clear-log
key back
key escape
expect not-played tap
wait 0.55
expect scene StageSelectScene
expect hidden StageSelectManager.cover
expect visible StageSelectManager.stage_on[1]
key back
expect played tap
expect visible StageSelectManager.cover
wait 0.25
expect scene StageSelectScene
wait 0.1
expect scene TitleScene
# Esc the same; a stage choice already made is not undone by it.
load StageSelectScene
wait 0.55
key escape
expect visible StageSelectManager.cover
wait 0.35
expect scene TitleScene
load StageSelectScene
wait 0.55
tap StageSelectManager.SelectStage(2)
clear-log
key escape
expect not-played tap
wait 0.35
expect scene Stage02Scene
