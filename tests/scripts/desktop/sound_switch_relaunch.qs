# after: sound_switch_off.qs
# The switch left off stays off in the next launch: the start-up that resets
# the restore mute flag leaves it alone. Switched on again, the music comes
# back at once and effects sound.
wait 1
expect scene TitleScene
expect flag SOUND_OFF_KEY 1
expect flag SOUND_CONFIG 0
expect bgm none
load Stage01Scene
wait 2.5
expect bgm none
clear-log
tap PlayModeObj.TapMenu
expect not-played tap
tap MenuView.SelectOption
expect text OptionView.sound_label "サウンド：オフ"
tap OptionView.TapSound
expect text OptionView.sound_label "サウンド：オン"
expect flag SOUND_OFF_KEY 0
expect bgm stage07
clear-log
tap OptionView.CloseOption
expect played tap
