# fails: covered_tap_fails.qs:6: expected a tap on frame/newGameBtn, got covered by optionView/
# A plain tap refuses to click through a cover and names it.
wait 0.6
tap TitleManager.ShowSetting
expect visible TitleManager.optionView
tap TitleManager.SelectNewGame
