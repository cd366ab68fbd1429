# after: kill_in_background.qs
# The launch after the phone killed the app in the background: everything
# done before it went away is there: continue leads to stage 1, whose
# opening story is not shown again, with both items held.
wait 1
expect flag STORY_WATCH_KEY_00 1
expect flag STORY_WATCH_KEY_01 1
expect flag TUTO_01 1
expect flag ITEM_GET_KEY_item_12 1
expect flag ITEM_HAVING_KEY_item_12 1
expect flag ITEM_GET_KEY_item_04 1
expect flag ITEM_HAVING_KEY_item_04 1
tap TitleManager.SelectContinue
wait 1
expect scene StageSelectScene
tap StageSelectManager.SelectStage(1)
wait 1
expect scene Stage01Scene
expect story none
expect slots item_04 item_12
