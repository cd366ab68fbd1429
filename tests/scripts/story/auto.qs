# Auto moves the story on by itself: each line, once typed out, stays for a
# pause of 1 s plus 0.05 s a character (line 0, 20 characters: 2 s; line 1,
# 11 characters: 1.1 s to type, then 1.55 s), and any tap stops it.
wait 1
tap TitleManager.SelectNewGame
wait 8.5
expect text StoryView.TextBox_text "「……うう……\n頭が、ずきずきする……」"
tap StoryView.ToggleAuto
expect reading auto
expect played tap
wait 1.9
expect text StoryView.TextBox_text "「……うう……\n頭が、ずきずきする……」"
wait 0.2
expect text StoryView.TextBox_text "「ここは……どこだ？」"
expect hidden StoryView.tap_mark
wait 2.5
expect text StoryView.TextBox_text "「ここは……どこだ？」"
wait 0.2
expect text StoryView.TextBox_text "「物置……か？\n見覚えのない部屋だ」"

# A tap on the text stops auto and does nothing else: the line types on and stays.
tap StoryView.Tap
expect reading off
expect text StoryView.TextBox_text "「物置……か？\n見覚えのない部屋だ」"
wait 10
expect text StoryView.TextBox_text "「物置……か？\n見覚えのない部屋だ」"
expect visible StoryView.tap_mark

# On again, auto goes through the fade before line 3 and on to the script's
# end, then stops: the tutorial after the story waits for the player.
tap StoryView.ToggleAuto
wait 60
expect story none
expect visible Stage01Scene.tutorial[0].Base
expect flag TUTO_01 1
expect flag STORY_READ_KEY_00_09 1
tap Stage01Scene.tutorial[0].Hide
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
expect story story:1
wait 15
expect reading off
expect story story:1
expect text StoryView.TextBox_text "扉の隙間に顔を寄せて、\n隣の部屋をのぞき込んだ。"
