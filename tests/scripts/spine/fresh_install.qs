# A fresh install: the splash leads to the title after 0.5 s; continue is
# gray and inert; new game goes straight to stage 1 after 0.3 s.
expect scene SplashScene
wait 0.45
expect scene SplashScene
wait 0.1
expect scene TitleScene
expect bgm title_select
expect visible TitleManager.continueBtn
# The grayed button takes no tap: a click there does nothing, not even a sound.
clear-log
tap-at TitleManager.SelectContinue
expect not-played tap
wait 0.5
expect scene TitleScene
tap TitleManager.SelectNewGame
expect played tap
expect hidden CheckDialog.Base
wait 0.25
expect scene TitleScene
wait 0.1
expect scene Stage01Scene
