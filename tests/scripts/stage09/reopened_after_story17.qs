# after: closed_during_story17.qs
# The app relaunched after it was closed during story 17: stage 9 reads
# cleared and the red-door key is held, so the stage select offers stage 9
# (and stage 10 once the battle is won) and stage 1 goes on with story 13.
expect flag STAGE_CLEAR_KEY_09 1
expect flag ITEM_HAVING_KEY_item_94 1
expect flag STORY_WATCH_KEY_17 1
wait 0.6
expect scene TitleScene
tap TitleManager.SelectContinue
wait 0.35
expect scene StageSelectScene
wait 0.55
expect visible StageSelectManager.stage_on[8]
expect hidden StageSelectManager.stage_on[9]
tap StageSelectManager.SelectStage(1)
wait 0.35
expect scene Stage01Scene
wait 0.1
expect story story:13
finish-story
expect slots item_94
# Stage 10 waits for the battle only, not for a clear that was never saved.
set-flag STORY_WATCH_KEY_30 1
load StageSelectScene
wait 0.55
expect visible StageSelectManager.stage_on[9]
