# From start-up to the title and into stage 1: the layouts, art, music,
# story texts and the font all load (the package test runs this against an
# installed copy with the build and source trees out of reach).
wait 1
expect scene TitleScene
expect bgm title_select
expect visible TitleManager
screenshot installed_title.png
tap TitleManager.SelectNewGame
wait 0.5
expect scene Stage01Scene
expect story story:0
