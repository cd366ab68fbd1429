# The log lists every line shown since the scene started, with its speaker,
# across the scene's stories and pops. Opening and closing it mid-script
# (button, tap outside, Up, Esc, the wheel, the back key) changes nothing:
# the same line stays on screen, no flag is written, the script goes on.
wait 1
tap TitleManager.SelectNewGame
wait 8.5
tap StoryView.Tap
wait 5
tap StoryView.Tap
wait 5
expect text StoryView.TextBox_text "「物置……か？\n見覚えのない部屋だ」"
tap StoryView.OpenBacklog
expect backlog-count 3
expect backlog-entry 0 "間宮シンジ" "「……うう……\n頭が、ずきずきする……」"
expect backlog-entry 1 "間宮シンジ" "「ここは……どこだ？」"
expect backlog-entry -1 "間宮シンジ" "「物置……か？\n見覚えのない部屋だ」"
# The tap area and Space are out of reach under it.
key space
expect visible StoryView.backlog
tap BacklogView.TapOutside
expect hidden StoryView.backlog
expect story story:0
expect text StoryView.TextBox_text "「物置……か？\n見覚えのない部屋だ」"
expect flag TUTO_01 0
key up
expect visible StoryView.backlog
expect backlog-count 3
key escape
expect hidden StoryView.backlog
wheel up
expect visible StoryView.backlog
# Over the open log the wheel scrolls it; it stays open.
wheel up
wheel down
expect visible StoryView.backlog
key back
expect hidden StoryView.backlog
expect text StoryView.TextBox_text "「物置……か？\n見覚えのない部屋だ」"
expect hidden MenuView
# Line 3 comes after a fade to black.
tap StoryView.Tap
wait 3.5
expect text StoryView.TextBox_text "（そうだ……中学の同窓会の案内が\n届いて、俺は駅へ向かったんだ）"
finish-story
expect flag TUTO_01 1
tap Stage01Scene.tutorial[0].Hide

# The next story of the scene adds to the same log; narration has no speaker.
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
expect story story:1
wait 6
tap StoryView.OpenBacklog
expect backlog-count 11
expect backlog-entry 9 "間宮シンジ" "（隣の部屋への扉に、細い隙間がある。\nのぞいてみよう）"
expect backlog-entry 10 "" "扉の隙間に顔を寄せて、\n隣の部屋をのぞき込んだ。"
screenshot backlog_story1.png
tap BacklogView.CloseBacklog
finish-story
tap Stage01_01.SelectSaihu
expect story pop:3
wait 3
tap StoryView.OpenBacklog
expect backlog-count 24
expect backlog-entry 18 "間宮シンジ" "「死んでる……のか……？」"
expect backlog-entry -1 "" "財布は隙間の向こうだ。\n手を伸ばしても、あと少し届かない。"
key escape
finish-story
expect story none
# With no story playing, Up and the wheel open nothing.
key up
wheel up
expect hidden StoryView.backlog
expect visible Stage01_01.popView
