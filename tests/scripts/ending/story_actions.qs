# The ending story plays over the cliff with the ending music; its actions
# bring 森 in and out and switch the music on the right lines. Each pair of
# taps completes the current line and starts the next one.
wait 1
debug-log on
clear-log
load EndingScene
wait 0.1
expect scene EndingScene
expect story story:12
expect bgm ending
expect log "bannerView null"
expect log "rectangleView null"
expect hidden EndingSceneManager.chara
expect hidden EndingSceneManager.Ending
# The opening transition, then line 0.
wait 1.6
clear-log
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
# Line 4: 森's first words cut the music.
expect text StoryView.TextBox_text "「……本当に、ここまで来たんだね」"
expect log "StoryAction:11"
expect bgm none
expect hidden EndingSceneManager.chara
clear-log
tap StoryView.Tap
tap StoryView.Tap
# Line 5: he fades in as duro_01.
expect log "StoryAction:12"
expect visible EndingSceneManager.chara
expect bgm none
clear-log
tap StoryView.Tap
tap StoryView.Tap
# Line 6: the battle music.
expect log "StoryAction:13"
expect bgm buttle
clear-log
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
# Line 14: his outburst (duro_04); he stays on screen.
expect log "StoryAction:4"
expect visible EndingSceneManager.chara
expect bgm buttle
clear-log
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
# Line 26: he walks away, fading out over 1 s.
expect text StoryView.TextBox_text "「ああ。約束する」"
expect log "StoryAction:7"
expect visible EndingSceneManager.chara
wait 1.1
expect hidden EndingSceneManager.chara
expect bgm buttle
clear-log
# The wait let line 26 finish typing: one tap moves on.
tap StoryView.Tap
# Line 27: silence again.
expect log "StoryAction:11"
expect bgm none
clear-log
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
# Line 30 ("a year later") turns the background black; the cover blocks
# taps while it runs.
tap StoryView.Tap
tap StoryView.Tap
wait 3.1
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
tap StoryView.Tap
# Still silent through the year-later lines ...
expect bgm none
clear-log
tap StoryView.Tap
tap StoryView.Tap
# ... until the letter (line 37) brings the ending music back.
expect text StoryView.TextBox_text "先週、森から初めて手紙が届いた。"
expect log "StoryAction:14"
expect bgm ending
clear-log
# The panel waits for the story's end.
expect hidden EndingSceneManager.Ending
finish-story
expect visible EndingSceneManager.Ending
expect visible EndingSceneManager.Ending_Start
expect bgm ending
