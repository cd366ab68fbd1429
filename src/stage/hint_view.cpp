/*
 * Walks the player from the hint list to a hint's text and keeps the list in step with what has
 * been unlocked. A tap on a list button stores its number in hint_id, then either opens the text
 * at once or asks about a video first. The video's result comes back later through FinishReward,
 * which opens whatever hint_id still holds. Opening a hint saves it as watched and redraws the
 * list, so the store, not this object, decides which buttons are usable.
 */
#include "stage/hint_view.h"

#include <string>

#include "content/item_catalogue.h"
#include "core/game_manager.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/scene_flow.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

platform::Event<int> HintView::Hint_Select;

namespace {
constexpr int kHintCount = 3;
}

void HintView::bind(platform::Binder& b) {
    b.field("view01", view01);
    b.field("view02", view02);
    b.field("view03", view03);
    b.fields("hintBtns", hintBtns);
    b.fields("hintvideoIcons", hintvideoIcons);
    b.field("detail_title", detail_title);
    b.field("detail_desc", detail_desc);
    b.field("hint_loading", hint_loading);
    b.op("SelectHint", &HintView::SelectHint);
    b.op("CheckSelect", &HintView::CheckSelect);
    b.op("HideHintList", &HintView::HideHintList);
    b.op("HideHintDetail", &HintView::HideHintDetail);
    b.op("CloseHint", &HintView::CloseHint);
    b.op("HideHintLoading", &HintView::HideHintLoading);
}

void HintView::onDestroy() {
    Util::DestroyReferenced({view01, view02, view03, detail_title, detail_desc, hint_loading});
    Util::DestroyReferenced(hintBtns);
    Util::DestroyReferenced(hintvideoIcons);
}

int HintView::stage() {
    GameManager* gm = GameManager::Instance();
    // Stage 0 stands for "no game manager yet", so callers need no null check of their own.
    return gm ? gm->StageNumber() : 0;
}

void HintView::ShowHintList() {
    if (view01) view01->setActive(true);
    const int st = stage();
    for (int i = 0; i < kHintCount; ++i) {
        // Buttons and marks are looked up separately, so a layout that binds fewer than three of
        // either still works.
        platform::Node* btn = i < static_cast<int>(hintBtns.size()) ? hintBtns[i] : nullptr;
        platform::Node* mark = i < static_cast<int>(hintvideoIcons.size()) ? hintvideoIcons[i] : nullptr;
        if (i == 0) {
            // The first hint is always free.
            if (btn) btn->setColor(white_color);
            if (mark) mark->setActive(false);
            continue;
        }
        // A hint is offered once the one before it has been read; its video
        // mark goes once it has been unlocked itself.
        const bool previousRead = Util::isWatchedHint(st, i);
        // Hint numbers run one ahead of i: for i = 1 (hint 2) this asks about hint 1, while the
        // mark below asks about hint 2.
        const platform::Color& tint = previousRead ? white_color : gray_color;
        if (btn) {
            btn->setColor(tint);
            btn->setInteractable(previousRead);
        }
        if (mark) {
            mark->setColor(tint);
            mark->setActive(!Util::isWatchedHint(st, i + 1));
        }
    }
}

void HintView::SelectHint(int hid) {
    Util::PlayTap();
    // Stored before the question is shown, because neither CheckSelect nor FinishReward is given
    // the hint's number.
    hint_id = hid;
    if (hid != 1 && !Util::isWatchedHint(stage(), hid)) ShowCheckDialog();
    else ShowHintDetail();
}

void HintView::ShowCheckDialog() {
    if (view02) view02->setActive(true);
}

void HintView::CheckSelect(int sid) {
    Util::PlayTap();
    if (sid == 1) {
        GameManager* gm = GameManager::Instance();
        // The notice appears if the network, the game manager or the reward check fails; the
        // reward check is not made while offline.
        if (Util::CheckNetworkState() && gm && gm->CheckReward()) gm->ShowReward(REWARD_TYPE::HINT);
        else if (hint_loading) hint_loading->setActive(true);
    }
    // Either answer closes the question; after a yes, the hint itself waits for FinishReward.
    if (view02) view02->setActive(false);
}

void HintView::FinishReward(bool isSuccess, REWARD_TYPE rt) {
    platform::log::debug(std::string("FinishReward:") + (isSuccess ? "true" : "false") +
                         " rt:" + (rt == REWARD_TYPE::HINT ? "HINT" : "SKIP"));
    // A failed video saves nothing, so the hint stays locked and the same button asks again.
    if (rt == REWARD_TYPE::HINT && isSuccess) ShowHintDetail();
}

void HintView::ShowHintDetail() {
    const int st = stage();
    // Must come before ShowHintList below, which reads the store: after hint 2 is saved, its mark
    // goes and button 3 becomes usable.
    Util::saveWatchedHint(st, hint_id);
    if (view03) view03->setActive(true);
    const std::string text = Util::GetHint(st, hint_id);
    const std::string title = "ヒント" + std::to_string(hint_id);
    platform::log::debug("desc:" + text + " st:" + std::to_string(st));
    if (detail_title) detail_title->setText(title);
    if (detail_desc) detail_desc->setText(text);
    ShowHintList();
}

void HintView::HideHintList() {
    Util::PlayTap();
    if (view01) view01->setActive(false);
}

void HintView::HideHintDetail() {
    Util::PlayTap();
    if (view03) view03->setActive(false);
}

void HintView::CloseHint() {
    Util::PlayTap();
    Hint_Select(999);
}

void HintView::HideHintLoading() {
    Util::PlayTap();
    if (hint_loading) hint_loading->setActive(false);
}

// The innermost layer first: the loading notice, the video question (no),
// the hint text, then the list.
bool HintView::onBack() {
    auto& e = engine();
    return e.tapReachable(*this, platform::Engine::boundTo({"HideHintLoading"})) ||
           e.tapReachable(*this, [](const platform::TapBinding& b) {
               // Accepts a CheckSelect tap with any arguments but exactly {1}, so the back key
               // cannot start a video.
               return b.operation == "CheckSelect" && b.args != std::vector<int>{1};
           }) ||
           e.tapReachable(*this, platform::Engine::boundTo({"HideHintDetail"})) ||
           e.tapReachable(*this, platform::Engine::boundTo({"CloseHint"}));
}

QUORRIN_COMPONENT(HintView)
