# fails: expected a tap on frame/stage_on[0], got covered by cover
# Right after the stage select is built, its cover takes the taps.
wait 0.6
load StageSelectScene
tap StageSelectManager.SelectStage(1)
