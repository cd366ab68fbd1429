# fails: expected a tap on frame/continueBtn, got covered by nothing
# Without progress the continue button does not take taps at all.
wait 0.6
tap TitleManager.SelectContinue
