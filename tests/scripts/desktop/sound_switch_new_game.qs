# A new game over existing progress deletes the sound choice with every
# other key: the fresh start is audible again.
set-flag STORY_WATCH_KEY_00 1
set-flag SOUND_OFF_KEY 1
wait 1
# The title's options show the same switch; Esc closes them.
tap TitleManager.ShowSetting
expect text OptionView.sound_label "サウンド：オフ"
key escape
expect hidden TitleManager.optionView
tap TitleManager.SelectNewGame
tap CheckDialog.SelectBtn(1)
expect flag SOUND_OFF_KEY 0
wait 1.1
tap OKDialog.CloseMsg
wait 2.5
expect bgm title_select
clear-log
tap TitleManager.SelectNewGame
expect played tap
