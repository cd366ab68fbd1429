/*
 * Runs the four study rooms: what a tap shows or hides, the clock and passcode puzzles, and the
 * timed charging of the phone. bind publishes nodes and operations by name; delayed steps are
 * scheduled by those same names, so renaming an operation means changing its scheduleStep call
 * too. Taps change the room's own nodes and raise its static event, and the scene answers by
 * offering an item or switching mode. In rooms 0 to 2 the pick-ups stay dead until story 9 was
 * watched.
 */
#include "stages/stage07/stage07_rooms.h"

#include <algorithm>
#include <array>

#include "core/progress.h"
#include "platform/node.h"

platform::Event<int> Stage07_01::SelectSt07_01;
platform::Event<int> Stage07_02::SelectSt07_02;
platform::Event<int> Stage07_03::SelectSt07_03;
platform::Event<int> Stage07_04::SelectSt07_04;

namespace {
constexpr int kStoryVictim = 9;
bool victimFound() { return Util::isWatchedStory(kStoryVictim); }

// The hand starts at 3; the plate on the box shows where it must go next.
constexpr std::array<int, 5> kClockAnswer = {3, 6, 9, 6, 3};
// The parents' wedding anniversary, 11月22日, from the father's diary.
constexpr std::array<int, Stage07_04::kPassLength> kPasscode = {1, 1, 2, 2};
constexpr double kPassSeconds = 1.0;
constexpr double kChargeMoveSeconds = 1.0, kChargeFillSeconds = 3.0;
// The values index smart_step, so the screens must be bound in this order.
enum Screen { kDead = 0, kPasscodeScreen = 1, kHome = 2, kHomeNext = 3 };
}  // namespace

// --- Room 0: the desk, the door back ----------------------------------------------

void Stage07_01::bind(platform::Binder& b) {
    bindRoom(b);
    // The first entry spells out std::pair so that the element type can be deduced; the other
    // braces convert to it.
    for (auto [name, ref] : {std::pair{"piece", &piece}, {"piece2", &piece2}, {"buttery_charger", &buttery_charger},
                             {"paper", &paper}, {"paper2", &paper2}})
        b.field(name, *ref);
    b.op("TapPiece", &Stage07_01::TapPiece);
    b.op("TapPiece02", &Stage07_01::TapPiece02);
    b.op("TapCharger", &Stage07_01::TapCharger);
    b.op("TapPaper", &Stage07_01::TapPaper);
    b.op("TapPaper02", &Stage07_01::TapPaper02);
    b.op("TapDoor", &Stage07_01::TapDoor);
    // The Get operations hide a node and raise no event, so calling one by name does not offer the
    // item again.
    b.op("GetPiece", &Stage07_01::GetPiece);
    b.op("GetPiece02", &Stage07_01::GetPiece02);
    b.op("GetCharger", &Stage07_01::GetCharger);
    b.op("GetPaper", &Stage07_01::GetPaper);
    b.op("GetPaper02", &Stage07_01::GetPaper02);
}

void Stage07_01::TapPiece() {
    if (!victimFound()) return;
    GetPiece();
    SelectSt07_01(1);
}

void Stage07_01::TapPiece02() {
    if (!victimFound()) return;
    GetPiece02();
    SelectSt07_01(2);
}

void Stage07_01::TapCharger() {
    if (!victimFound()) return;
    GetCharger();
    SelectSt07_01(3);
}

void Stage07_01::TapPaper() {
    if (!victimFound()) return;
    SelectSt07_01(4);
    GetPaper();
}

void Stage07_01::TapPaper02() {
    if (!victimFound()) return;
    SelectSt07_01(5);
    GetPaper02();
}

// --- Room 1: the bookcase and the locked box --------------------------------------

void Stage07_02::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] :
         {std::pair{"piece", &piece}, {"taparea", &taparea}, {"box_obj", &box_obj}, {"doornobu", &doornobu}})
        b.field(name, *ref);
    b.op("TapPiece", &Stage07_02::TapPiece);
    b.op("GetPiece", &Stage07_02::GetPiece);
    b.op("TapArea", &Stage07_02::TapArea);
    b.op("BoxOpen", &Stage07_02::BoxOpen);
    b.op("TapDoorNobu", &Stage07_02::TapDoorNobu);
    b.op("GetDoorNobu", &Stage07_02::GetDoorNobu);
}

void Stage07_02::TapPiece() {
    if (!victimFound()) return;
    GetPiece();
    SelectSt07_02(1);
}

// Called by the scene once ITEM_66 was used on the box; hiding taparea retires the closed box in
// favour of the open one.
void Stage07_02::BoxOpen() {
    playSE("drop");
    hide(taparea);
    show(box_obj);
}

void Stage07_02::TapDoorNobu() {
    if (!victimFound()) return;
    GetDoorNobu();
    SelectSt07_02(2);
}

// --- Room 2: the clock, its box, the exit door ------------------------------------

void Stage07_03::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"pop", &pop}, {"box_area", &box_area}, {"box_open", &box_open}, {"key", &key},
                             {"door_area", &door_area}, {"door_nobu", &door_nobu}, {"door_obj", &door_obj}})
        b.field(name, *ref);
    b.fields("clockObj", clockObj);
    b.fields("clock_hands", clock_hands);
    b.op("ShowPop", &Stage07_03::ShowPop);
    b.op("ClosePop", &Stage07_03::ClosePop);
    b.op("TapObj", &Stage07_03::TapObj);
    b.op("OpenBox", &Stage07_03::OpenBox);
    b.op("OpenBox02", &Stage07_03::OpenBox02);
    b.op("TapKey", &Stage07_03::TapKey);
    b.op("GetKey", &Stage07_03::GetKey);
    b.op("TapDropDoorArea", &Stage07_03::TapDropDoorArea);
    b.op("DropNobu", &Stage07_03::DropNobu);
    b.op("TapDoorNobu", &Stage07_03::TapDoorNobu);
    b.op("TapDoor", &Stage07_03::TapDoor);
}

// The entry already holds the starting 3, so four turns solve the clock: 6, 9, 6, 3.
void Stage07_03::start() { clock_input = {kStartPosition}; }

void Stage07_03::ShowPop() {
    if (!victimFound() || CheckOK) return;
    playSE("tap");
    SelectSt07_03(1000);
    show(pop);
}

// While the solved clock waits to open its box the close-up stays: closing
// it then would leave the clock solved and the box shut for the whole visit.
void Stage07_03::ClosePop() {
    if (stepPending()) return;
    closeClock();
}

// The half of ClosePop without the pending-step check, which lets OpenBox close the clock itself.
void Stage07_03::closeClock() {
    playSE("tap");
    SelectSt07_03(999);
    hide(pop);
}

// Moves the close-up's hand and the wall's hand together. Positions count from 1, so 3 shows index
// 2 of both lists; a position beyond a list leaves that list with no hand showing.
void Stage07_03::showHand(int position) {
    for (std::vector<platform::Node*>* hands : {&clockObj, &clock_hands}) {
        for (platform::Node* hand : *hands) hide(hand);
        if (position >= 1 && position <= static_cast<int>(hands->size())) show((*hands)[position - 1]);
    }
}

void Stage07_03::TapObj(int id) {
    // CheckOK also ignores turns made in the second before the box opens, which would otherwise
    // add to a finished entry.
    if (CheckOK || id < 1 || id > static_cast<int>(clockObj.size())) return;
    playSE("tap");
    showHand(id);
    clock_input.push_back(id);
    const std::size_t n = clock_input.size();
    // The length test must come first: std::equal reads as many answer values as there are inputs,
    // and the answer has five. The entry 3, 6 is on track with n = 2 and waits for more; 3, 6, 9,
    // 6, 3 is on track with n = 5 and solves the clock.
    const bool onTrack = n <= kClockAnswer.size() && std::equal(clock_input.begin(), clock_input.end(), kClockAnswer.begin());
    if (onTrack && n < kClockAnswer.size()) return;
    if (onTrack) {
        playSE("ok");
        CheckOK = true;
        scheduleStep("OpenBox", 1.0, pop);
        return;
    }
    // The wrong position becomes the new start of the entry.
    playSE("ng");
    // From 3, 6 a turn to 3 leaves {3}, so the player can go straight on with 6. A turn to 9
    // leaves {9}, and turns keep failing until one lands on 3, which fails as well but restores
    // the right start.
    clock_input = {id};
}

void Stage07_03::OpenBox() {
    playSE("door_unlock");
    closeClock();
    OpenBox02();
}

// The lasting result without sound or mode change. It sets CheckOK itself, so ShowPop stays
// blocked even when this operation is called alone.
void Stage07_03::OpenBox02() {
    CheckOK = true;
    hide(box_area);
    show(box_open);
}

void Stage07_03::TapKey() {
    if (!victimFound()) return;
    GetKey();
    SelectSt07_03(1);
}

// The door passes through three nodes: door_area until the knob is fitted, door_nobu until it is
// tapped, then door_obj.
void Stage07_03::DropNobu() {
    playSE("push");
    hide(door_area);
    show(door_nobu);
}

void Stage07_03::TapDoorNobu() {
    playSE("door_open");
    hide(door_nobu);
    show(door_obj);
}

// --- Room 3: 桜田, the frame, the phones, the diary --------------------------------

void Stage07_04::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"piece", &piece}, {"mobile", &mobile}, {"mobile02", &mobile02},
                             {"smartview", &smartview}, {"smart_buttery", &smart_buttery},
                             {"smart_buttery_start", &smart_buttery_start}, {"dialy_pop", &dialy_pop},
                             {"dialy01", &dialy01}, {"dialy02", &dialy02}})
        b.field(name, *ref);
    b.fields("drop_areas", drop_areas);
    b.fields("drop_pieces", drop_pieces);
    b.fields("smart_step", smart_step);
    b.fields("smart_text", smart_text);
    b.op("TapPiece", &Stage07_04::TapPiece);
    b.op("GetPiece", &Stage07_04::GetPiece);
    b.op("TapDropPiece", &Stage07_04::TapDropPiece);
    b.op("DoDropPiece", &Stage07_04::DoDropPiece);
    // Restore rules call operations without arguments: one per slot.
    for (int k = 0; k < kSlots; ++k)
        b.op("DoDropPiece" + std::to_string(k), std::function<void()>([this, k] { DoDropPiece(k); }));
    b.op("TapMobile", &Stage07_04::TapMobile);
    b.op("TapMobile02", &Stage07_04::TapMobile02);
    b.op("GetMobile02", &Stage07_04::GetMobile02);
    b.op("ShowSmartView", &Stage07_04::ShowSmartView);
    b.op("HideSmartView", &Stage07_04::HideSmartView);
    // The operation takes an int: 0 turns to kHomeNext, any other value to kHome.
    b.op("SmartUpDown", std::function<void(int)>([this](int isUp) { SmartUpDown(isUp != 0); }));
    b.op("InputPass", &Stage07_04::InputPass);
    b.op("Reset", &Stage07_04::Reset);
    b.op("ShowDialyView", &Stage07_04::ShowDialyView);
    b.op("TapDialy", &Stage07_04::TapDialy);
    b.op("HideDialyView", &Stage07_04::HideDialyView);
    b.op("TapPerson", &Stage07_04::TapPerson);
    b.op("TapPetbotol", &Stage07_04::TapPetbotol);
    b.op("Charged", &Stage07_04::Charged);
    b.op("ChargeSmart", &Stage07_04::ChargeSmart);
    b.op("ChargeLanded", &Stage07_04::ChargeLanded);
    b.op("ChargeFinished", &Stage07_04::ChargeFinished);
}

void Stage07_04::start() { inputPass.clear(); }

void Stage07_04::TapPiece() {
    GetPiece();
    SelectSt07_04(1);
}

// Slots count from 0 while the room's events for them start at 2, so the scene passes id - 2. The
// two lists are checked separately because either may be shorter than kSlots.
void Stage07_04::DoDropPiece(int id) {
    if (id < 0 || id >= kSlots) return;
    playSE("drop");
    if (id < static_cast<int>(drop_areas.size())) hide(drop_areas[id]);
    if (id < static_cast<int>(drop_pieces.size())) show(drop_pieces[id]);
}

// Her own phone, dead: taken once, and gone from the floor after that.
void Stage07_04::TapMobile02() {
    GetMobile02();
    SelectSt07_04(kMobilePickUp);
}

void Stage07_04::showScreen(int index) {
    for (platform::Node* s : smart_step) hide(s);
    if (index >= 0 && index < static_cast<int>(smart_step.size())) show(smart_step[index]);
}

// Rewrites all the digit nodes from inputPass: after 1, 1 the first two show 1 and the rest are
// blank. Null entries are skipped.
void Stage07_04::showDigits() {
    for (std::size_t k = 0; k < smart_text.size(); ++k)
        if (smart_text[k]) smart_text[k]->setText(k < inputPass.size() ? std::to_string(inputPass[k]) : std::string());
}

// Chooses the screen from two flags: dead until charged, then the passcode, then home once
// unlocked. It also serves as the delayed step after a right code and as the redraw after
// charging, and it drops a half-typed code whenever the passcode screen comes up.
void Stage07_04::ShowSmartView() {
    playSE("tap");
    show(smartview);
    SelectSt07_04(1000);
    if (!isChargedSmart) {
        showScreen(kDead);
        hide(smart_buttery);
        return;
    }
    show(smart_buttery);
    if (isSmartOK) {
        showScreen(kHome);
    } else {
        inputPass.clear();
        showDigits();
        showScreen(kPasscodeScreen);
    }
}

// Closing drops the phone's pending screen change with it (it belongs to the
// close-up); only the charge holds the close-up open.
void Stage07_04::HideSmartView() {
    if (isAnimation) return;
    playSE("tap");
    SelectSt07_04(999);
    hide(smartview);
}

void Stage07_04::SmartUpDown(bool isUp) {
    playSE("tap");
    showScreen(isUp ? kHome : kHomeNext);
}

void Stage07_04::InputPass(int v) {
    // A full entry blocks more digits, so taps made while a wrong code waits for Reset are
    // ignored.
    if (isSmartOK || static_cast<int>(inputPass.size()) >= kPassLength) return;
    playSE("tap");
    inputPass.push_back(v);
    showDigits();
    if (static_cast<int>(inputPass.size()) < kPassLength) return;
    if (std::equal(inputPass.begin(), inputPass.end(), kPasscode.begin())) {
        // Set at once and not in the delayed step: if the close-up is closed within that second
        // the step is dropped, but reopening the phone still leads to the home screen.
        isSmartOK = true;
        playSE("ok");
        scheduleStep("ShowSmartView", kPassSeconds, smartview);
    } else {
        // A wrong code such as 1, 1, 2, 3 stays readable for a second before Reset blanks it.
        scheduleStep("Reset", kPassSeconds, smartview);
    }
}

void Stage07_04::Reset() {
    inputPass.clear();
    showDigits();
}

void Stage07_04::ShowDialyView() {
    playSE("tap");
    SelectSt07_04(2000);
    show(dialy_pop);
}

// The page turns both ways, so the first page can be read again.
void Stage07_04::TapDialy() {
    playSE("tap");
    const bool onFirst = shown(dialy01);
    if (onFirst) {
        hide(dialy01);
        show(dialy02);
    } else {
        hide(dialy02);
        show(dialy01);
    }
}

// Leaves the page nodes alone, so the diary reopens at the page last shown.
void Stage07_04::HideDialyView() {
    playSE("tap");
    SelectSt07_04(9999);
    hide(dialy_pop);
}

// The charger slides onto the phone (1 s), lands, and the battery fills
// (3 s); the close-up stays open until then.
void Stage07_04::ChargeSmart() {
    // Set before the first step is scheduled, because HideSmartView would otherwise drop that step
    // and the charge would never finish.
    isAnimation = true;
    show(smart_buttery_start);
    // The battery picture's own position is the target, and the slide lasts as long as the wait
    // for ChargeLanded, so the charger is hidden just as it arrives.
    if (smart_buttery_start && smart_buttery)
        tweenLocalPosition(smart_buttery_start, smart_buttery->localPosition(), kChargeMoveSeconds);
    scheduleStep("ChargeLanded", kChargeMoveSeconds, smartview);
}

void Stage07_04::ChargeLanded() {
    playSE("drop");
    hide(smart_buttery_start);
    show(smart_buttery);
    scheduleStep("ChargeFinished", kChargeFillSeconds, smartview);
}

void Stage07_04::ChargeFinished() {
    playSE("get");
    // Must precede ShowSmartView, which reads the flag itself and raises event 1000, where the
    // scene asks IsCharged. The passcode screen then replaces the dead one, and clearing
    // isAnimation lets the close-up be closed again.
    isChargedSmart = true;
    ShowSmartView();
    isAnimation = false;
    SelectSt07_04(1002);
}

QUORRIN_COMPONENT(Stage07_01)
QUORRIN_COMPONENT(Stage07_02)
QUORRIN_COMPONENT(Stage07_03)
QUORRIN_COMPONENT(Stage07_04)
