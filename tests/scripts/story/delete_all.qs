# A new game over existing progress forgets the read lines and the reading
# settings with every other key.
wait 1
tap TitleManager.ShowSetting
tap OptionView.TapTextSpeed
expect flag TEXT_SPEED_KEY 2
key escape
tap TitleManager.SelectNewGame
wait 8.5
tap StoryView.Tap
expect flag STORY_READ_KEY_00_00 1
expect flag STORY_READ_KEY_00_01 1
load TitleScene
wait 1
tap TitleManager.SelectNewGame
tap CheckDialog.SelectBtn(1)
expect flag STORY_READ_KEY_00_00 0
expect flag STORY_READ_KEY_00_01 0
expect flag TEXT_SPEED_KEY 0
wait 1.1
tap OKDialog.CloseMsg
wait 2.5
tap TitleManager.ShowSetting
expect text OptionView.text_speed_label "文字速度：ふつう"
