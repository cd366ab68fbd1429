# The notice that follows a data deletion by one second: the app goes to the
# background half-way, stays away far longer than the delay, and the notice
# shows only once the remaining half second has passed in front.
wait 0.6
set-flag STORY_WATCH_KEY_00 1
set-flag STAGE_CLEAR_KEY_03 1
load TitleScene
tap TitleManager.SelectNewGame
tap CheckDialog.SelectBtn(1)
expect flag STAGE_CLEAR_KEY_03 0
wait 0.5
app background
wait 20
expect hidden OKDialog.Base
app foreground
wait 0.4
expect hidden OKDialog.Base
wait 0.15
expect visible OKDialog.Base
expect text OKDialog.Message_Txt "プレイデータを\n削除しました。"
