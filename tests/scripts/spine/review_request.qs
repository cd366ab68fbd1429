# The review request shows on the first title visit after the game was
# finished, and never again, whatever the answer.
wait 0.6
expect hidden CheckDialog.Base
set-flag ALL_CLEAR_KEY 1
load TitleScene
expect visible CheckDialog.Base
expect text CheckDialog.Message_Txt "「Quorrin」を遊んで頂きありがとうございました！\nよろしければレビューして頂けると嬉しいです！"
expect flag CLEAR_REVIEW_KEY 1
# Answered no.
tap CheckDialog.CloseMsg
expect hidden CheckDialog.Base
load TitleScene
expect hidden CheckDialog.Base
load StageSelectScene
load TitleScene
expect hidden CheckDialog.Base
# After a delete-all it comes back once the game is finished again; yes
# opens the store page.
set-flag CLEAR_REVIEW_KEY 0
load TitleScene
expect visible CheckDialog.Base
tap CheckDialog.SelectBtn(1)
expect url "https://example.invalid/placeholder/quorrin/app-store"
expect hidden CheckDialog.Base
expect scene TitleScene
load TitleScene
expect hidden CheckDialog.Base
