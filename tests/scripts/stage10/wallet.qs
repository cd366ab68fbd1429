# The wallet lies on the desk only while the licence was never obtained and
# the battle is won; taking the licence gives it (a clue) and the wallet stays
# open and empty. Once obtained, it is gone on the next visit.
# Never obtained, battle not won (a stage 10 reached without it): no wallet.
wait 1
load Stage10Scene
wait 0.1
expect hidden Stage10_01.saihu
# Never obtained, battle won.
set-flag STORY_WATCH_KEY_30 1
load Stage10Scene
wait 0.1
tap PlayModeObj.TapLeft
tap PlayModeObj.TapLeft
expect visible Stage10_01.saihu
clear-log
tap Stage10_01.ShowPop02
expect played tap
expect visible Stage10_01.popView02
expect hidden PlayModeObj
expect visible Stage10_01.popView_Obj01
tap Stage10_01.TapSaihu01
expect hidden Stage10_01.popView_Obj01
expect visible Stage10_01.popView_Obj02
tap Stage10_01.GetMenkyo
expect hidden Stage10_01.popView_Obj02
expect visible Stage10_01.popView_Obj03
expect visible ItemManager.itemPopPanel
expect visible PlayModeObj
expect hidden PlayModeObj.MoveParts
tap ItemManager.onTapItemGetOk
expect flag ITEM_GET_KEY_item_11 1
tap Stage10_01.ClosePop02
expect hidden Stage10_01.popView02
expect visible PlayModeObj.MoveParts
# Still there, open and empty, in this visit.
tap Stage10_01.ShowPop02
expect visible Stage10_01.popView_Obj03
tap Stage10_01.ClosePop02
# The next visit: obtained, so no wallet.
load Stage10Scene
wait 0.1
expect hidden Stage10_01.saihu
