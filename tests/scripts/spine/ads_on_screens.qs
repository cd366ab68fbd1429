# The title and the stage select show the banner and hide the rectangle.
wait 0.1
debug-log on
clear-log
wait 0.5
expect scene TitleScene
expect log "bannerView.Show"
expect log "rectangleView null"
clear-log
load StageSelectScene
expect log "bannerView.Show"
expect log "rectangleView null"
