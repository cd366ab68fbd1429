# Keys and the wheel as SDL events through the window's real loop: Up and
# the wheel open the story's log, Esc and the back key close it, and Space
# moves the story on to its next line.
wait 1
expect scene TitleScene
tap TitleManager.SelectNewGame
wait 0.6
expect story story:0
wait 3.5
expect visible StoryView.tap_mark
expect text StoryView.TextBox_text "「……うう……\n頭が、ずきずきする……」"
key up
expect visible StoryView.backlog
expect backlog-count 1
key escape
expect hidden StoryView.backlog
wheel up
expect visible StoryView.backlog
key back
expect hidden StoryView.backlog
expect text StoryView.TextBox_text "「……うう……\n頭が、ずきずきする……」"
key space
wait 0.2
expect text StoryView.TextBox_text "「ここは……どこだ？」"
