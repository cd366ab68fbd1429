# The engine end to end on the title screen: taps, waiting, the store, a
# label's text, a screenshot and a cover that swallows a tap.
expect scene SplashScene
wait 0.6
expect scene TitleScene
set-flag STORY_WATCH_KEY_00 1
load TitleScene
tap TitleManager.SelectNewGame
expect visible CheckDialog.Base
tap CheckDialog.SelectBtn(1)
expect flag STORY_WATCH_KEY_00 0
wait 1.05
expect text OKDialog.Message_Txt "プレイデータを\n削除しました。"
screenshot title_deleted.png
tap OKDialog.CloseMsg
wait 0.35
expect hidden OKDialog.Base
# The option overlay covers the title: a click on new game is swallowed.
tap TitleManager.ShowSetting
expect visible TitleManager.optionView
tap-at TitleManager.SelectNewGame
wait 0.5
expect scene TitleScene
tap OptionView.CloseOption
expect hidden TitleManager.optionView
tap TitleManager.SelectNewGame
wait 0.35
expect scene Stage01Scene
