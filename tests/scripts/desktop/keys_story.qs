# Space and Enter move the story on as a tap on the text does: a press
# completes the line still typing, the next shows the following line, the
# press after the last line ends the story. Esc has nothing to close there.
wait 1
tap TitleManager.SelectNewGame
wait 0.5
expect story story:0
wait 8
expect text StoryView.TextBox_text "「……うう……\n頭が、ずきずきする……」"
key escape
expect hidden MenuView
expect story story:0
expect text StoryView.TextBox_text "「……うう……\n頭が、ずきずきする……」"
expect visible StoryView.tap_mark
key space
wait 0.1
expect story story:0
expect hidden StoryView.tap_mark
key enter
expect visible StoryView.tap_mark
expect text StoryView.TextBox_text "「ここは……どこだ？」"
key keypad-enter
key space
expect text StoryView.TextBox_text "「物置……か？\n見覚えのない部屋だ」"

# The rest by keys alone, each line typed out before the press; then the first tutorial,
# whose OK the back key presses.
wait 8
key space
wait 8
key space
wait 8
key space
wait 8
key space
wait 8
key space
wait 8
key space
wait 8
key space
wait 8
expect text StoryView.TextBox_text "（隣の部屋への扉に、細い隙間がある。\nのぞいてみよう）"
key enter
wait 1
expect story none
expect visible Stage01Scene.tutorial[0].Base
key escape
expect hidden Stage01Scene.tutorial[0].Base
expect hidden MenuView
