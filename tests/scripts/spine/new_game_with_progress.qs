# With progress, new game asks first. No keeps everything; yes deletes at
# once, the notice follows one second later and its OK reloads the title,
# where continue is gray again and new game starts stage 1 directly.
wait 0.6
set-flag STORY_WATCH_KEY_00 1
set-flag STAGE_CLEAR_KEY_03 1
set-flag SOUND_CONFIG 1
load TitleScene
tap TitleManager.SelectNewGame
expect visible CheckDialog.Base
expect text CheckDialog.Message_Txt "アプリデータを削除して\n最初からプレイしますか？\nクリアデータも削除されるのでご注意ください。"
# The dialog covers the title's buttons.
tap-at TitleManager.SelectContinue
wait 0.5
expect scene TitleScene
# No: nothing is deleted, nothing starts.
tap CheckDialog.CloseMsg
expect hidden CheckDialog.Base
wait 1
expect scene TitleScene
expect flag STORY_WATCH_KEY_00 1
expect flag STAGE_CLEAR_KEY_03 1
expect flag SOUND_CONFIG 1
# Yes: everything goes at once, the sound setting too.
tap TitleManager.SelectNewGame
tap CheckDialog.SelectBtn(1)
expect hidden CheckDialog.Base
expect flag STORY_WATCH_KEY_00 0
expect flag STAGE_CLEAR_KEY_03 0
expect flag SOUND_CONFIG 0
expect hidden OKDialog.Base
wait 0.9
expect hidden OKDialog.Base
wait 0.15
expect visible OKDialog.Base
expect text OKDialog.Message_Txt "プレイデータを\n削除しました。"
expect scene TitleScene
# OK: the title again after 0.3 s, built afresh.
tap OKDialog.CloseMsg
wait 0.25
expect visible OKDialog.Base
wait 0.1
expect scene TitleScene
expect hidden OKDialog.Base
clear-log
tap-at TitleManager.SelectContinue
expect not-played tap
tap TitleManager.SelectNewGame
expect hidden CheckDialog.Base
wait 0.35
expect scene Stage01Scene
