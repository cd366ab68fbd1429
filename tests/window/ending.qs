# The ending's closing panel returns to the title 11.3 s after the story on
# the wall clock, with the review request, and no input on the way.
wait 1
expect scene TitleScene
set-flag ALL_CLEAR_KEY 1
load EndingScene
wait 0.1
expect scene EndingScene
expect story story:12
finish-story
expect visible EndingSceneManager.Ending_Start
wait 10.8
expect scene EndingScene
wait 1.5
expect scene TitleScene
expect visible CheckDialog.Base
