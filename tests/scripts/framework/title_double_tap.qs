# New game tapped twice on the title: one switch to stage 1 (a second load
# would skip the opening story, already marked watched by the first), and
# the settings cannot open on the way out.
wait 1
expect scene TitleScene
tap TitleManager.SelectNewGame
wait 0.1
tap-at TitleManager.SelectNewGame
tap-at TitleManager.ShowSetting
expect hidden TitleManager.optionView
wait 0.25
expect scene Stage01Scene
expect story story:0
wait 0.5
expect scene Stage01Scene
expect story story:0
