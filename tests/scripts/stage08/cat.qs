# The cat at the dresser: only the fish chips bring it; "neko" and the cat
# after 2 s, the cat eating and the ribbon after 4 s, the cat gone after 6 s.
# A visit cut short by walking away ends as it would have; after a reload the
# ribbon lies there without the cat.
set-flag STORY_WATCH_KEY_10 1
set-flag ITEM_GET_KEY_item_55 1
set-flag ITEM_HAVING_KEY_item_55 1
set-flag ITEM_GET_KEY_item_73 1
set-flag ITEM_HAVING_KEY_item_73 1
wait 1
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage08_04.TapDresser
expect visible Stage08_04.taparea
# Nothing, or the wrong item, on the food spot does nothing.
tap Stage08_04.TapArea
tap-item item_55
tap Stage08_04.TapArea
expect hidden Stage08_04.food
expect visible Stage08_04.taparea
expect flag ITEM_HAVING_KEY_item_55 1
wait 3
expect hidden Stage08_04.cat01

# The chips laid out, then the player walks away after a second.
tap-item item_73
clear-log
tap Stage08_04.TapArea
expect visible Stage08_04.food
expect hidden Stage08_04.taparea
expect flag ITEM_HAVING_KEY_item_73 0
wait 1
tap PlayModeObj.TapLeft
wait 6
expect not-played neko
tap PlayModeObj.TapRight
expect hidden Stage08_04.food
expect hidden Stage08_04.cat01
expect hidden Stage08_04.cat02
expect visible Stage08_04.ribon
expect visible PlayModeObj.MoveParts_Left
wait 5
expect not-played neko
expect visible Stage08_04.ribon

# Again with fresh chips, walking away while the cat eats: back, it is gone.
set-flag ITEM_HAVING_KEY_item_73 1
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage08_04.dresser01
expect hidden Stage08_04.ribon
tap Stage08_04.TapDresser
tap-item item_73
clear-log
tap Stage08_04.TapArea
wait 1.9
expect hidden Stage08_04.cat01
expect not-played neko
wait 0.2
expect played neko
expect visible Stage08_04.cat01
expect visible Stage08_04.food
# The food spot is gone while the cat is there.
expect hidden Stage08_04.taparea
wait 2
expect hidden Stage08_04.cat01
expect visible Stage08_04.cat02
expect visible Stage08_04.ribon
tap PlayModeObj.TapLeft
wait 3
tap PlayModeObj.TapRight
expect hidden Stage08_04.cat02
expect visible Stage08_04.ribon

# After a reload: the dresser open, the ribbon there, no cat and no sound.
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
clear-log
tap PlayModeObj.TapRight
expect visible Stage08_04.dresser02
expect hidden Stage08_04.dresser01
expect visible Stage08_04.ribon
expect hidden Stage08_04.taparea
expect hidden Stage08_04.food
expect hidden Stage08_04.cat01
expect hidden Stage08_04.cat02
wait 7
expect not-played neko
expect hidden Stage08_04.cat01
# The wrap core goes straight onto the ribbon, and stays wound on reload.
tap-item item_55
tap Stage08_04.TapRibon
expect visible Stage08_04.ribon02
expect slots
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage08_04.ribon02
expect hidden Stage08_04.ribon
