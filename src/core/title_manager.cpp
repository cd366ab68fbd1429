/*
 * Runs the title scene from entry to departure. awake finds the dialogs, sets up the continue
 * button and subscribes to the dialog and option events; onDestroy takes those subscriptions back.
 * Button presses arrive through the ops named in bind, while answers to the dialogs come back
 * later through the events and are matched by message id. Both ways into the game end in leaveFor,
 * which covers the screen before it schedules the scene switch.
 */
#include "core/title_manager.h"

#include "audio/bgm_manager.h"
#include "audio/se_const.h"
#include "core/config.h"
#include "core/delay_utils.h"
#include "core/game_manager.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/scene_flow.h"
#include "core/scene_names.h"
#include "core/tap_cover.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "services/share_links.h"
#include "stage/dialogs/check_dialog.h"
#include "stage/dialogs/ok_dialog.h"
#include "stage/dialogs/option_view.h"

namespace {

// Null when no node bears the tag or the node found has no T, so callers must test the result.
template <class T>
T* componentTagged(const char* tag) {
    platform::Node* n = platform::Engine::current().findWithTag(tag);
    return n ? n->getComponent<T>() : nullptr;
}

}  // namespace

TitleManager::TitleManager() : gray_color{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1.0f} {}

void TitleManager::bind(platform::Binder& b) {
    b.field("optionView", optionView);
    b.field("canvasUI", canvasUI);
    b.field("continueBtn", continueBtn);
    b.field("checkDialog", checkDialog, false);
    b.field("okDialog", okDialog, false);
    b.op("SelectNewGame", &TitleManager::SelectNewGame);
    b.op("SelectContinue", &TitleManager::SelectContinue);
    b.op("ShowSetting", &TitleManager::ShowSetting);
    b.op("OpenWeb", &TitleManager::OpenWeb);
    b.op("CloseSetting", &TitleManager::CloseSetting);
    b.op("DeleteDialogShow", &TitleManager::DeleteDialogShow);
}

void TitleManager::awake() {
    // 1 and 3: the creation guard, then the scaler rule.
    if (!Util::EnterScene({canvasUI})) return;
    // Set only past the guard, because onDestroy uses it to tell whether there is anything to take
    // back: an awake that stopped above has subscribed to nothing.
    entered_ = true;
    // 2: dialogs the layout left out come from their tags.
    if (!checkDialog) checkDialog = componentTagged<CheckDialog>("CheckDialog");
    if (!okDialog) okDialog = componentTagged<OKDialog>("OKDialog");

    // 4: continue is offered only once the opening story has been seen.
    if (continueBtn) {
        if (Util::isWatchedStory(0)) {
            continueBtn->setActive(true);
            continueBtn->setInteractable(true);
            continueBtn->setColor(platform::Color{});
        } else {
            // Grayed rather than hidden; SelectContinue tests story 0 again for itself.
            continueBtn->setInteractable(false);
            continueBtn->setColor(gray_color);
        }
    }

    // 5
    if (BgmManager* bgm = BgmManager::Instance()) bgm->Play(SEConst::BGM_title_select);

    // 6: once, on the first visit after the game was finished.
    if (KeyValueStore::GetInt(Const::ALL_CLEAR_KEY, 0) == 1 && KeyValueStore::GetInt(Const::CLEAR_REVIEW_KEY, 0) == 0) {
        // Marked as shown before the dialog opens, so the request does not come back on the next
        // visit, whatever the player does with it.
        KeyValueStore::SetInt(Const::CLEAR_REVIEW_KEY, 1);
        if (checkDialog)
            checkDialog->Show("「Quorrin」を遊んで頂きありがとうございました！\nよろしければレビューして頂けると嬉しいです！",
                              DIALOG_REVIEW);
    }

    // 7
    if (GameManager* gm = GameManager::Instance()) {
        gm->BannerAds(true);
        gm->RectangleAds(false);
    }

    // The events are static and outlive this screen, and the handlers capture this, so the tokens
    // are kept for onDestroy to remove.
    selectToken_ = CheckDialog::Select.add([this](int mid, int v) { SelectDialog(mid, v); });
    closeToken_ = CheckDialog::DialogClose.add([this] { DialogClose(); });
    optionToken_ = OptionView::Option_Select.add([this](int id) { Option_Select(id); });
}

void TitleManager::onDestroy() {
    if (!entered_) return;
    CheckDialog::Select.remove(selectToken_);
    CheckDialog::DialogClose.remove(closeToken_);
    OptionView::Option_Select.remove(optionToken_);
    Util::DestroyReferenced({checkDialog ? &checkDialog->node() : nullptr, okDialog ? &okDialog->node() : nullptr,
                             optionView ? &optionView->node() : nullptr, canvasUI, continueBtn});
}

void TitleManager::SelectNewGame() {
    Util::PlayTap();
    // With story 0 watched, a new game only asks first: the answer reaches SelectDialog as
    // DIALOG_DELETE_DATA, and this press starts no stage.
    if (Util::isWatchedStory(0)) {
        if (checkDialog)
            checkDialog->Show("アプリデータを削除して\n最初からプレイしますか？\nクリアデータも削除されるのでご注意ください。",
                              DIALOG_DELETE_DATA);
        return;
    }
    leaveFor(Util::StageSceneName(1));
}

void TitleManager::leaveFor(const std::string& scene) {
    Util::ShowTapCover(engine().sceneRoot(), tapCover_, true);
    // The lambda holds its own copy of scene, since the caller's string may be gone by the time
    // the delay ends.
    DelayUtils::CallWaitForSeconds(&node(), 0.3f, [scene] { platform::Engine::current().loadScene(scene); });
}

void TitleManager::SelectContinue() {
    // The grayed button is inert even if a tap reaches it: not even a sound.
    if (!Util::isWatchedStory(0)) return;
    Util::PlayTap();
    leaveFor(Util::STAGE_SELECT_SCENE);
}

void TitleManager::ShowSetting() {
    Util::PlayTap();
    if (optionView) optionView->node().setActive(true);
}

void TitleManager::CloseSetting() {
    if (optionView) optionView->node().setActive(false);
}

// A value other than 1 or 2 still makes the tap sound but opens nothing.
void TitleManager::OpenWeb(int v) {
    Util::PlayTap();
    if (v == 1) engine().openURL(Util::TwitterShareURL(Util::SHARE_MESSAGE));
    else if (v == 2) engine().openURL(Util::LineShareURL(Util::SHARE_MESSAGE));
}

void TitleManager::DeleteDialogShow() {
    if (okDialog) okDialog->Show("プレイデータを\n削除しました。");
}

void TitleManager::SelectDialog(int mid, int /*v*/) {
    if (mid == DIALOG_DELETE_DATA) {
        // Everything goes, the sound setting too; no game starts. The
        // notice's OK reloads the title.
        KeyValueStore::DeleteAll();
        // Called by name, so renaming DeleteDialogShow means changing this string too.
        invoke("DeleteDialogShow", 1.0);
    } else if (mid == DIALOG_REVIEW) {
        const GameConfig& c = GameConfig::get();
        engine().openURL(engine().isAndroid() ? c.store.android : c.store.ios);
    }
}

void TitleManager::DialogClose() {}

void TitleManager::Option_Select(int id) {
    if (id == 999) CloseSetting();
}

QUORRIN_COMPONENT(TitleManager)
