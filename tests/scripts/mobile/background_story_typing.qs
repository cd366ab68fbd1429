# The app goes to the background while the opening story types its first
# line: the typewriter stands still however long the app is
# away, and back in front the line goes on from the same character at the
# same pace (one character every 0.1 s).
wait 1
tap TitleManager.SelectNewGame
wait 0.5
expect story story:0
wait 2
expect typed StoryView.TextBox_text 6
app background
expect app background
wait 30
expect typed StoryView.TextBox_text 6
expect hidden StoryView.tap_mark
# A second background event changes nothing more.
app background
wait 5
expect typed StoryView.TextBox_text 6
app foreground
expect app foreground
wait 0.5
expect typed StoryView.TextBox_text 11
wait 1
expect typed StoryView.TextBox_text 20
expect visible StoryView.tap_mark
