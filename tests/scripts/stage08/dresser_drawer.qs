# The dresser's drawer sits below its doors, apart from them: it opens and
# gives the memoir page whether the doors are shut, opened in this visit, or
# brought back open by the used fish chips on a later visit.
set-flag STORY_WATCH_KEY_10 1
set-flag ITEM_GET_KEY_item_73 1
set-flag ITEM_HAVING_KEY_item_73 1
wait 1
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
# Doors opened first, then the drawer.
tap Stage08_04.TapDresser
expect visible Stage08_04.dresser02
expect visible Stage08_04.taparea3
clear-log
tap Stage08_04.TapArea03
expect played drop
expect visible Stage08_04.dresser02_open
expect visible Stage08_04.paper
# The chips used: from now on the dresser comes back open.
tap-item item_73
tap Stage08_04.TapArea
wait 7
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
expect visible Stage08_04.dresser02
expect hidden Stage08_04.dresser01
# The drawer is closed again and still within reach; the page is there.
expect visible Stage08_04.taparea3
expect hidden Stage08_04.dresser02_open
tap Stage08_04.TapArea03
expect visible Stage08_04.paper
tap Stage08_04.TapPaper
expect hidden Stage08_04.paper
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_77 1
expect flag ITEM_HAVING_KEY_item_77 1
expect slots
# Taken once, the page stays taken.
load Stage08Scene
wait 0.1
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap PlayModeObj.TapRight
tap Stage08_04.TapArea03
expect visible Stage08_04.dresser02_open
expect hidden Stage08_04.paper
