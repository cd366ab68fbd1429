# A wrong cord ends the game at once, at the first cut and at the fourth
# (only cord 2 is left for the fifth): the close-up closes, the bar hides,
# story 18 plays, then the game-over panel covers the whole screen, sounds
# "over", shows the medium rectangle and returns to the title 7 s later.
# Everything obtained stays; the cords are whole again next time.
set-flag STORY_WATCH_KEY_30 1
set-flag ITEM_GET_KEY_item_96 1
set-flag ITEM_HAVING_KEY_item_96 1
wait 1
load Stage10Scene
wait 0.1
tap PlayModeObj.TapRight
tap Stage10_04.TapArea
tap Stage10_04.ShowPop
tap-item item_96
debug-log on
clear-log
tap Stage10_04.TapCord(0)
expect played drop
expect hidden Stage10_04.pop
expect hidden PlayModeObj
expect story story:18
expect bgm stage10
# The room takes no taps under the story.
tap-at Stage10_04.ShowPop
expect hidden Stage10_04.pop
finish-story
expect story none
expect visible Stage10Scene.gameOver
expect played over
expect bgm none
expect log "bannerView null"
# The panel takes every tap (game_over_cover_fails shows the bar covered).
tap-at Stage10_04.ShowPop
tap-at Stage10_04.TapArea2
expect hidden Stage10_04.pop
expect hidden Stage10_04.chest_obj2
wait 6.9
expect scene Stage10Scene
wait 0.2
expect scene TitleScene
expect flag ITEM_GET_KEY_item_96 1
expect flag ITEM_HAVING_KEY_item_96 1
expect flag ITEM_GET_KEY_item_97 0

# Again: the cords are whole, the pliers still held. Right, right, right, then
# black instead of green.
load Stage10Scene
wait 0.1
tap PlayModeObj.TapRight
expect hidden Stage10_04.pench
expect slots item_96
tap Stage10_04.TapArea
tap Stage10_04.ShowPop
expect visible Stage10_04.cord_before[0]
expect hidden Stage10_04.cord_after[0]
expect visible Stage10_04.bomb_red
tap-item item_96
tap Stage10_04.TapCord(1)
tap Stage10_04.TapCord(0)
tap Stage10_04.TapCord(3)
expect story none
expect visible Stage10_04.pop
tap Stage10_04.TapCord(2)
expect hidden Stage10_04.pop
expect story story:18
finish-story
expect visible Stage10Scene.gameOver
wait 7.1
expect scene TitleScene
expect flag ITEM_GET_KEY_item_97 0
