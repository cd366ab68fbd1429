# fails: covered_tap_fails.qs:5: expected a tap on count_button, got covered by cover
# A plain tap refuses to click through a cover and names it.
tap DemoController.ShowCover
expect visible DemoController.cover
tap DemoController.CountUp
