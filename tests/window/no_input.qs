# The window build's real loop with nobody touching it: the splash leaves on
# its own, the tap on new game switches into stage 1 after its delay, and
# the opening story types its first line to the end, all without an input
# event to wake the loop.
expect scene SplashScene
wait 1
expect scene TitleScene
tap TitleManager.SelectNewGame
wait 0.6
expect scene Stage01Scene
expect story story:0
expect hidden StoryView.tap_mark
wait 3.5
expect visible StoryView.tap_mark
