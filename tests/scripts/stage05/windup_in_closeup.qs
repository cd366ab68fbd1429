# The tin doll and the wind-up key do nothing while the paper's close-up is
# open; with it closed they start pop 21 and the wind-up.
set-flag STORY_WATCH_KEY_06 1
set-flag ITEM_GET_KEY_item_25 1
set-flag ITEM_HAVING_KEY_item_25 1
set-flag ITEM_GET_KEY_item_39 1
set-flag ITEM_HAVING_KEY_item_39 1
set-flag ITEM_GET_KEY_item_40 1
set-flag ITEM_HAVING_KEY_item_40 1
wait 1
load Stage05Scene
wait 0.1
tap-item item_40
tap Stage05_01.TapTsubo
tap Stage05_01.ShowPop
tap-item item_25
tap-item item_39
expect story none
expect visible Stage05_01.pop
expect slots item_25 item_39 item_40
tap Stage05_01.ClosePop
expect selected item_25
tap-item item_39
expect story pop:21
finish-story
wait 4.1
tap ItemManager.onTapItemGetOk
# The doll's key takes the first free slot.
expect slots item_47 item_40
