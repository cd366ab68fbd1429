# The options' text speed: slow, normal, fast, instant, kept under its own
# key. Line 1 of the opening (11 characters) types in 1.1 s at normal, as
# without the setting, 1.65 s slow, 0.44 s fast and at once when instant.
wait 1
tap TitleManager.ShowSetting
expect text OptionView.text_speed_label "文字速度：ふつう"
key escape
load Stage01Scene
wait 8.5
tap StoryView.Tap
expect text StoryView.TextBox_text "「ここは……どこだ？」"
wait 1.05
expect hidden StoryView.tap_mark
wait 0.1
expect visible StoryView.tap_mark

load TitleScene
wait 1
tap TitleManager.ShowSetting
clear-log
tap OptionView.TapTextSpeed
expect played tap
expect text OptionView.text_speed_label "文字速度：はやい"
expect flag TEXT_SPEED_KEY 2
set-flag STORY_WATCH_KEY_00 0
load Stage01Scene
wait 8.5
tap StoryView.Tap
wait 0.38
expect hidden StoryView.tap_mark
wait 0.1
expect visible StoryView.tap_mark

load TitleScene
wait 1
tap TitleManager.ShowSetting
tap OptionView.TapTextSpeed
expect text OptionView.text_speed_label "文字速度：瞬間"
expect flag TEXT_SPEED_KEY 3
set-flag STORY_WATCH_KEY_00 0
load Stage01Scene
wait 8.5
tap StoryView.Tap
expect text StoryView.TextBox_text "「ここは……どこだ？」"
wait 0.02
expect visible StoryView.tap_mark

load TitleScene
wait 1
tap TitleManager.ShowSetting
tap OptionView.TapTextSpeed
expect text OptionView.text_speed_label "文字速度：おそい"
expect flag TEXT_SPEED_KEY 1
screenshot option_text_speed.png
set-flag STORY_WATCH_KEY_00 0
load Stage01Scene
wait 8.5
tap StoryView.Tap
wait 1.6
expect hidden StoryView.tap_mark
wait 0.1
expect visible StoryView.tap_mark

# Round to normal again.
load TitleScene
wait 1
tap TitleManager.ShowSetting
tap OptionView.TapTextSpeed
expect text OptionView.text_speed_label "文字速度：ふつう"
expect flag TEXT_SPEED_KEY 0
