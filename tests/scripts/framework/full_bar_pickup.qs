# A full bar never refuses a pick-up: with thirteen items held (two pages), the
# broom and the key of stage 1 land on the second page, which the bar shows,
# and the key found there opens the drawer.
set-flag ITEM_GET_KEY_item_05 1
set-flag ITEM_HAVING_KEY_item_05 1
set-flag ITEM_GET_KEY_item_10 1
set-flag ITEM_HAVING_KEY_item_10 1
set-flag ITEM_GET_KEY_item_13 1
set-flag ITEM_HAVING_KEY_item_13 1
set-flag ITEM_GET_KEY_item_16 1
set-flag ITEM_HAVING_KEY_item_16 1
set-flag ITEM_GET_KEY_item_18 1
set-flag ITEM_HAVING_KEY_item_18 1
set-flag ITEM_GET_KEY_item_40 1
set-flag ITEM_HAVING_KEY_item_40 1
set-flag ITEM_GET_KEY_item_54 1
set-flag ITEM_HAVING_KEY_item_54 1
set-flag ITEM_GET_KEY_item_57 1
set-flag ITEM_HAVING_KEY_item_57 1
set-flag ITEM_GET_KEY_item_60 1
set-flag ITEM_HAVING_KEY_item_60 1
set-flag ITEM_GET_KEY_item_61 1
set-flag ITEM_HAVING_KEY_item_61 1
set-flag ITEM_GET_KEY_item_62 1
set-flag ITEM_HAVING_KEY_item_62 1
set-flag ITEM_GET_KEY_item_63 1
set-flag ITEM_HAVING_KEY_item_63 1
set-flag ITEM_GET_KEY_item_64 1
set-flag ITEM_HAVING_KEY_item_64 1
set-flag STORY_WATCH_KEY_00 1
set-flag STORY_WATCH_KEY_01 1
set-flag TUTO_02 1
set-flag TUTO_03 1
wait 1
load Stage01Scene
wait 0.5
expect text ItemManager.pageLabel "1/2"
tap PlayModeObj.TapRight
clear-log
tap Stage01_02.SelectHouki
expect visible ItemManager.itemPopPanel
expect played get
tap ItemManager.onTapItemGetOk
expect flag ITEM_HAVING_KEY_item_12 1
expect text ItemManager.pageLabel "2/2"
tap Stage01_02.TapKey
expect visible ItemManager.itemPopPanel
tap ItemManager.onTapItemGetOk
expect flag ITEM_HAVING_KEY_item_04 1
expect slots item_05 item_10 item_13 item_16 item_18 item_40 item_54 item_57 item_60 item_61 item_62 item_63 item_64 item_12 item_04
expect text ItemManager.pageLabel "2/2"
tap-item item_04
expect selected item_04
tap Stage01_02.TapChest
expect visible Stage01_02.chest01_open
screenshot full_bar.png
