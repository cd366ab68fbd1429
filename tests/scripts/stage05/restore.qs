# Re-entering stage 5 after each milestone: what the saved flags cover comes
# back, the rest (jar, paintings, door, carpet-free cabinet doors) starts over
# until the stage is cleared. Rooms are built silently, in the dark when the
# lights are off. Leaving during story 14 does not show it again.
set-flag STORY_WATCH_KEY_06 1
set-flag ITEM_GET_KEY_item_23 1
set-flag ITEM_HAVING_KEY_item_23 1
set-flag ITEM_GET_KEY_item_25 1
set-flag ITEM_HAVING_KEY_item_25 1
wait 1

# Left while story 14 plays: it was marked as it started.
load Stage05Scene
wait 0.1
expect story none
tap PlayModeObj.TapRight
expect story story:14
expect flag STORY_WATCH_KEY_14 1
load Stage05Scene
wait 0.1
tap PlayModeObj.TapRight
expect story none
expect visible PlayModeObj.MoveParts_Left

# The wind-up key taken: the carpet and the key stay gone; the door is shut.
set-flag ITEM_GET_KEY_item_39 1
set-flag ITEM_HAVING_KEY_item_39 1
load Stage05Scene
wait 0.1
expect visible Stage05_01.tsubo
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage05_03.chestarea
expect hidden Stage05_03.chestobj
tap PlayModeObj.TapRight
expect hidden Stage05_04.carpet
expect hidden Stage05_04.zenmai
expect visible Stage05_04.doorArea
expect hidden Stage05_04.doorOpen
expect slots item_23 item_25 item_39

# The doll's key used on the cabinet: it is open, the hammer inside. With the
# lights off the cabinet room is built in the dark and without a sound.
set-flag ITEM_HAVING_KEY_item_25 0
set-flag ITEM_HAVING_KEY_item_39 0
set-flag ITEM_GET_KEY_item_47 1
load Stage05Scene
wait 0.1
tap-item item_23
tap RimokonView.SelectSwitch(0)
expect visible Stage05_01.dark
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect not-played door_unlock
expect visible Stage05_03.dark
expect visible Stage05_03.chestobj
expect hidden Stage05_03.chestarea
expect visible Stage05_03.hammer
expect visible Stage05_03.chestarea2
tap-item item_23
tap RimokonView.SelectSwitch(1)
expect hidden Stage05_03.dark

# The hammer and the encyclopedia taken; the memoir page too, but the stage
# not cleared: the jar stands whole again; broken once more, only the
# card-order paper lies in it. The paintings hang in their starting order.
set-flag ITEM_GET_KEY_item_40 1
set-flag ITEM_HAVING_KEY_item_40 1
set-flag ITEM_GET_KEY_item_50 1
set-flag ITEM_HAVING_KEY_item_50 1
set-flag ITEM_GET_KEY_item_46 1
set-flag ITEM_HAVING_KEY_item_46 1
load Stage05Scene
wait 0.1
expect visible Stage05_01.tsubo
expect hidden Stage05_01.tsubo2
tap-item item_40
tap Stage05_01.TapTsubo
expect hidden Stage05_01.paper
tap Stage05_01.ShowPop
expect visible Stage05_01.pop
tap Stage05_01.ClosePop
tap PlayModeObj.TapRight
expect visible Stage05_02.cards[0]
expect visible Stage05_02.cards[3]
expect hidden Stage05_02.dropcards[0]
tap PlayModeObj.TapRight
expect visible Stage05_03.chestobj
expect hidden Stage05_03.hammer
tap Stage05_03.TapChest02
expect visible Stage05_03.chestobj2
expect hidden Stage05_03.chestbook

# Cleared: the jar broken at once, the paintings in the right order and fixed
# there, the exit door open; it leads straight on, without the clear overlay.
set-flag STAGE_CLEAR_KEY_05 1
clear-log
load Stage05Scene
wait 0.1
expect hidden Stage05_01.tsubo
expect visible Stage05_01.tsubo2
expect hidden Stage05_01.paper
expect not-played drop
tap PlayModeObj.TapRight
expect visible Stage05_02.cards[0]
expect visible Stage05_02.cards[1]
expect visible Stage05_02.cards[2]
expect visible Stage05_02.cards[3]
expect hidden Stage05_02.dropcards[1]
clear-log
tap Stage05_02.TapCard(2)
expect not-played tap
expect visible Stage05_02.cards[1]
expect hidden ItemManager.itemPopPanel
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect hidden Stage05_04.doorArea
expect visible Stage05_04.doorOpen
debug-log on
clear-log
tap Stage05_04.TapOpenDoor
expect bgm stage05
expect visible PlayModeObj
wait 0.35
expect scene Stage06Scene
wait 1.5
expect not-played clear
