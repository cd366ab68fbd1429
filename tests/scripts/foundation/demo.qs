# The demo scene end to end: taps, the store, labels, timers, a cover.
expect scene DemoScene
expect text DemoController.counter "タップ回数：0"
tap DemoController.CountUp
tap DemoController.CountUp
expect flag DEMO_TAPS 2
expect text DemoController.counter "タップ回数：2"
wait 2
expect text DemoController.clock "2 秒経過"
tap DemoController.ShowCover
expect visible DemoController.cover
screenshot demo_covered.png
# The cover swallows a tap at the button's centre.
tap-at DemoController.CountUp
expect flag DEMO_TAPS 2
tap DemoController.HideCover
expect hidden DemoController.cover
tap DemoController.CountUp
expect flag DEMO_TAPS 3
wait 5
expect text DemoController.clock "5 秒経過"
