# The title's option overlay: its links open, its close hides it again.
wait 0.6
expect hidden TitleManager.optionView
clear-log
tap TitleManager.ShowSetting
expect played tap
expect visible TitleManager.optionView
# The overlay covers the title.
tap-at TitleManager.SelectNewGame
wait 0.5
expect scene TitleScene
tap OptionView.OpenWeb(3)
expect url "https://example.invalid/placeholder/quorrin/app-store"
tap OptionView.OpenWeb(4)
expect url "https://example.invalid/placeholder/maker"
expect url-lacks "support"
tap OptionView.OpenWeb(5)
expect url "https://example.invalid/placeholder/maker/support"
tap OptionView.OpenWeb(6)
expect url "https://example.invalid/placeholder/short/android"
tap OptionView.OpenWeb(7)
expect url "https://example.invalid/placeholder/other-game/google-play"
# The credits card opens over the buttons; a tap on it (here where the web
# site button lies beneath) only closes it.
tap OptionView.TapStaff
expect visible OptionView.staff
tap-at OptionView.OpenWeb(4)
expect hidden OptionView.staff
expect url "https://example.invalid/placeholder/other-game/google-play"
clear-log
tap OptionView.CloseOption
expect played tap
expect hidden TitleManager.optionView
tap TitleManager.SelectNewGame
wait 0.35
expect scene Stage01Scene
