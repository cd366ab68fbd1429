# The disk fills up just as the player starts a new game, under the title's
# tap cover: the notice says why nothing is saved, above the cover and over
# the switch to the stage; the game then plays on in memory and never says
# it twice.
wait 1
tap TitleManager.SelectNewGame
disk-full
expect visible SaveNotice.panel
expect text SaveNotice.message "端末の空き容量が足りないため、\nいまは進み具合を保存できません。\nこのまま遊べますが、\n終了すると今回の分は残りません。"
wait 0.5
expect scene Stage01Scene
expect visible SaveNotice.panel
screenshot save_notice.png
tap SaveNotice.Close
expect hidden SaveNotice.panel

# Play goes on: what is written is read back within this run.
expect story story:0
finish-story
expect flag TUTO_01 1
tap Stage01Scene.tutorial[0].Hide
expect flag STORY_WATCH_KEY_00 1
tap Stage01_01.SelectCloseDoor00
tap Stage01_01.SelectDoor
finish-story
expect flag STORY_WATCH_KEY_01 1
expect hidden SaveNotice.panel

# Told once: a second failure in the same run shows nothing more.
disk-full
expect hidden SaveNotice.panel
