# Lines seen stay read in the store, per script and line; a skip runs through
# them and stops on the first unread line, which comes as a tap would bring
# it (here after its fade) and types as usual.
wait 1
tap TitleManager.SelectNewGame
wait 8.5
tap StoryView.Tap
wait 5
tap StoryView.Tap
wait 5
expect flag STORY_READ_KEY_00_02 1
expect flag STORY_READ_KEY_00_03 0

# The opening once more, as on a fresh visit.
set-flag STORY_WATCH_KEY_00 0
load Stage01Scene
wait 8.5
expect text StoryView.TextBox_text "「……うう……\n頭が、ずきずきする……」"
clear-log
tap StoryView.ToggleSkip
wait 0.2
expect reading off
expect not-played text
expect hidden StoryView.TextBox
wait 3.1
expect text StoryView.TextBox_text "（そうだ……中学の同窓会の案内が\n届いて、俺は駅へ向かったんだ）"
expect hidden StoryView.tap_mark
expect visible StoryView.thumnailView
expect flag STORY_READ_KEY_00_03 1
wait 4
expect visible StoryView.tap_mark

# Ctrl held over an unread line brings only that line.
hold ctrl
wait 1
expect reading off
expect text StoryView.TextBox_text "（集まったのは幹事の森と、太刀原、\n桜田、そして俺。\nたった四人の同窓会だった）"
release ctrl
