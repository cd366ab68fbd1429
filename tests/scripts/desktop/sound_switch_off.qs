# The options' sound switch: off silences the music and every effect at
# once, survives the silent room restore (which raises and lowers its own
# mute flag), and is saved under its own key.
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag ITEM_GET_KEY_item_02 1
set-flag ITEM_HAVING_KEY_item_02 1
set-flag ITEM_GET_KEY_item_04 1
set-flag ITEM_HAVING_KEY_item_04 1
wait 1
load Stage01Scene
wait 2.5
expect bgm stage07
tap PlayModeObj.TapMenu
tap MenuView.SelectOption
expect text OptionView.sound_label "サウンド：オン"
clear-log
tap OptionView.TapSound
expect played tap
expect text OptionView.sound_label "サウンド：オフ"
expect flag SOUND_OFF_KEY 1
expect flag SOUND_CONFIG 0
expect bgm none
clear-log
tap OptionView.CloseOption
tap MenuView.CloseMenu
expect not-played tap

# A room built now replays its restore rules silently, then the stage's own
# mute flag goes down again; the player's switch stays off.
tap PlayModeObj.TapRight
expect hidden Stage01_02.key
expect flag SOUND_CONFIG 0
expect flag SOUND_OFF_KEY 1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect not-played tap
expect not-played door_unlock

# The stage asks for its music again when it is entered anew: still silent.
load Stage01Scene
wait 2.5
expect bgm none
clear-log
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
wait 1
expect not-played tap
expect flag SOUND_OFF_KEY 1
