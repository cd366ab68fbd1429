# The stage select shows exactly the unlocked buttons: stage n after stage
# n - 1 is cleared, stage 10 also only after the battle is won (story 30).
wait 0.6
# Fresh progress: stage 1 only.
load StageSelectScene
wait 0.55
expect visible StageSelectManager.stage_on[0]
expect hidden StageSelectManager.stage_on[1]
expect hidden StageSelectManager.stage_on[9]
expect text StageSelectManager.stage_title[0] "物置"
# Each button depends on its own predecessor only: stage 5 cleared, 4 not.
set-flag STAGE_CLEAR_KEY_05 1
load StageSelectScene
wait 0.55
expect visible StageSelectManager.stage_on[0]
expect hidden StageSelectManager.stage_on[4]
expect visible StageSelectManager.stage_on[5]
expect hidden StageSelectManager.stage_on[6]
# Stages 1 to 8 cleared: buttons 1 to 9.
set-flag STAGE_CLEAR_KEY_01 1
set-flag STAGE_CLEAR_KEY_02 1
set-flag STAGE_CLEAR_KEY_03 1
set-flag STAGE_CLEAR_KEY_04 1
set-flag STAGE_CLEAR_KEY_06 1
set-flag STAGE_CLEAR_KEY_07 1
set-flag STAGE_CLEAR_KEY_08 1
load StageSelectScene
wait 0.55
expect visible StageSelectManager.stage_on[1]
expect visible StageSelectManager.stage_on[4]
expect visible StageSelectManager.stage_on[7]
expect visible StageSelectManager.stage_on[8]
expect hidden StageSelectManager.stage_on[9]
# Stage 9 cleared, battle not won: still no stage 10.
set-flag STAGE_CLEAR_KEY_09 1
load StageSelectScene
wait 0.55
expect visible StageSelectManager.stage_on[8]
expect hidden StageSelectManager.stage_on[9]
# Battle won as well: all ten.
set-flag STORY_WATCH_KEY_30 1
load StageSelectScene
wait 0.55
expect visible StageSelectManager.stage_on[9]
expect text StageSelectManager.stage_title[9] "隠し部屋"
# The battle won without stage 9 cleared does not open stage 10.
set-flag STAGE_CLEAR_KEY_09 0
load StageSelectScene
wait 0.55
expect hidden StageSelectManager.stage_on[9]
