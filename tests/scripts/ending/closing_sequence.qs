# After the ending story the closing panel rolls its text and returns to
# the title 11.3 s later (2 s still, 7 s move, 2 s fade, 0.3 s delayed
# call), where the finished game asks once for a review.
wait 1
expect scene TitleScene
expect hidden CheckDialog.Base
# Stage 10 sets the completion flag before it switches here.
set-flag ALL_CLEAR_KEY 1
load EndingScene
wait 0.1
expect scene EndingScene
expect story story:12
expect hidden EndingSceneManager.Ending
expect hidden EndingSceneManager.Ending_Start
finish-story
expect story none
expect visible EndingSceneManager.Ending
expect visible EndingSceneManager.Ending_Start
expect text EndingSceneManager.Ending_Start "鎖を断ち切った象は、\nもう一度、歩き出せるだろうか。"
expect flag CLEAR_REVIEW_KEY 0
wait 11.2
expect scene EndingScene
expect visible EndingSceneManager.Ending_Start
wait 0.2
expect scene TitleScene
expect bgm title_select
expect visible CheckDialog.Base
expect text CheckDialog.Message_Txt "「Quorrin」を遊んで頂きありがとうございました！\nよろしければレビューして頂けると嬉しいです！"
expect flag CLEAR_REVIEW_KEY 1
tap CheckDialog.CloseMsg
expect hidden CheckDialog.Base
