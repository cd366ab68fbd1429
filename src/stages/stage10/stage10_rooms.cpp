/*
 * Keeps the pictures and puzzle state of the four rooms, while the scene decides everything that
 * involves items. A tap shows or hides nodes and raises the room's event with a number; where an
 * item is needed, the room only asks, and the scene calls back, as from TapCord to CutCord. The
 * computer gathers digits until Enter compares them with the code. The bomb gathers cuts and
 * checks each at once, then runs three timed steps after the last right one.
 */
#include "stages/stage10/stage10_rooms.h"

#include <algorithm>

#include "platform/node.h"

platform::Event<int> Stage10_01::SelectSt10_01;
platform::Event<int> Stage10_02::SelectSt10_02;
platform::Event<int> Stage10_03::SelectSt10_03;
platform::Event<int> Stage10_04::SelectSt10_04;

namespace {
// The licence's birthday, 4月15日; digits typed after it are not looked at.
constexpr int kCode[] = {0, 4, 1, 5};
// Must equal the number of elements in kCode, because the comparison in SelectEnter reads this
// many of them.
constexpr int kCodeLength = 4;
}  // namespace

// --- Room 0: the computer and the wallet ------------------------------------------

void Stage10_01::bind(platform::Binder& b) {
    // Each entry pairs a field name with the address of the member, so that the binder receives
    // the pointer itself and can fill it in. Only the first entry spells out std::pair: the list's
    // type is deduced from it and the other braces convert to it.
    for (auto [name, ref] : {std::pair{"pop", &pop}, {"pc01", &pc01}, {"pc02", &pc02}, {"pc_input01", &pc_input01},
                             {"pc_input02", &pc_input02}, {"saihu", &saihu}, {"popView02", &popView02},
                             {"popView_Obj01", &popView_Obj01}, {"popView_Obj02", &popView_Obj02},
                             {"popView_Obj03", &popView_Obj03}})
        b.field(name, *ref);
    b.op("ShowPop", &Stage10_01::ShowPop);
    b.op("InputValue", &Stage10_01::InputValue);
    b.op("SelectEnter", &Stage10_01::SelectEnter);
    b.op("ClosePop", &Stage10_01::ClosePop);
    b.op("Reset", &Stage10_01::Reset);
    b.op("CheckClear", &Stage10_01::CheckClear);
    b.op("ShowSaihu", &Stage10_01::ShowSaihu);
    b.op("ShowPop02", &Stage10_01::ShowPop02);
    b.op("TapSaihu01", &Stage10_01::TapSaihu01);
    b.op("GetMenkyo", &Stage10_01::GetMenkyo);
    b.op("GetMenkyo2", &Stage10_01::GetMenkyo2);
    b.op("ClosePop02", &Stage10_01::ClosePop02);
}

void Stage10_01::start() { Reset(); }

// Rebuilds the whole text from pc_input, so 0, 4, 1 shows as "041" with its leading zero. The
// character sum is right only for 0 to 9, which InputValue enforces.
void Stage10_01::showEntry() {
    std::string digits;
    for (int d : pc_input) digits += static_cast<char>('0' + d);
    if (pc_input02) pc_input02->setText(digits);
}

void Stage10_01::ShowPop() {
    playSE("tap");
    SelectSt10_01(1000);
    show(pop);
    if (pc_input01) pc_input01->setText(kUserName);
    // Once solved, the screen comes back filled in and unlocked. Until then each opening starts
    // from an empty entry, so digits typed before closing are lost.
    if (CheckOK) {
        if (pc_input02) pc_input02->setText("0415");
        CheckClear();
    } else {
        Reset();
        showEntry();
    }
}

void Stage10_01::InputValue(int v) {
    // A sixteenth digit or a value outside 0 to 9 is dropped without a sound.
    if (static_cast<int>(pc_input.size()) >= kMaxDigits || v < 0 || v > 9) return;
    playSE("tap");
    pc_input.push_back(v);
    showEntry();
}

void Stage10_01::SelectEnter() {
    playSE("tap");
    // The length test must come first, or std::equal would read past a short entry. 0, 4, 1, 5, 9
    // passes on its first four digits; 4, 1, 5 fails on length.
    const bool right = static_cast<int>(pc_input.size()) >= kCodeLength &&
                       std::equal(kCode, kCode + kCodeLength, pc_input.begin());
    if (right) {
        playSE("ok");
        CheckClear();
        CheckOK = true;
    } else {
        playSE("ng");
        Reset();
        showEntry();
    }
}

void Stage10_01::ClosePop() {
    playSE("tap");
    SelectSt10_01(999);
    hide(pop);
}

// Swaps the pictures only. CheckOK is set by SelectEnter, and ShowPop calls this again on later
// openings.
void Stage10_01::CheckClear() {
    hide(pc01);
    show(pc02);
}

void Stage10_01::ShowPop02() {
    playSE("tap");
    // 2000 makes the scene hide all parts, where ShowPop's 1000 asks for pop mode; both close-ups
    // close with 999.
    SelectSt10_01(2000);
    show(popView02);
}

void Stage10_01::TapSaihu01() {
    playSE("tap");
    hide(popView_Obj01);
    show(popView_Obj02);
}

void Stage10_01::GetMenkyo() {
    SelectSt10_01(1);
    GetMenkyo2();
}

// Raises no event, so the emptied wallet can be shown without offering the licence again. Hiding
// both earlier pictures makes it work from either of them.
void Stage10_01::GetMenkyo2() {
    hide(popView_Obj01);
    hide(popView_Obj02);
    show(popView_Obj03);
}

void Stage10_01::ClosePop02() {
    playSE("tap");
    SelectSt10_01(999);
    hide(popView02);
}

// --- Room 1: the door back ------------------------------------------------------------

void Stage10_02::bind(platform::Binder& b) { b.op("TapDoor", &Stage10_02::TapDoor); }

// --- Room 2: the shutter ----------------------------------------------------------------

void Stage10_03::bind(platform::Binder& b) {
    b.field("obj_open", obj_open);
    b.field("obj_lighton", obj_lighton);
    b.op("TapDoor", &Stage10_03::TapDoor);
    b.op("OpenShutter", &Stage10_03::OpenShutter);
}

void Stage10_03::OpenShutter() {
    show(obj_open);
    show(obj_lighton);
}

// --- Room 3: the bomb, the pliers, the elephant -------------------------------------------

void Stage10_04::bind(platform::Binder& b) {
    for (auto [name, ref] : {std::pair{"taparea", &taparea}, {"chest_obj", &chest_obj}, {"bomb", &bomb}, {"key", &key},
                             {"pench", &pench}, {"taparea2", &taparea2}, {"chest_obj2", &chest_obj2}, {"zou", &zou},
                             {"pop", &pop}, {"bomb_red", &bomb_red}, {"bomb_green", &bomb_green},
                             {"bomb_before", &bomb_before}, {"bomb_after", &bomb_after}})
        b.field(name, *ref);
    // Position in both lists is the cord's id, 0 to 4: the same number that TapCord raises and
    // kOrder holds.
    b.fields("cord_before", cord_before);
    b.fields("cord_after", cord_after);
    b.op("TapArea", &Stage10_04::TapArea);
    b.op("TapPench", &Stage10_04::TapPench);
    b.op("GetPench", &Stage10_04::GetPench);
    b.op("ShowPop", &Stage10_04::ShowPop);
    b.op("ClosePop", &Stage10_04::ClosePop);
    b.op("TapCord", &Stage10_04::TapCord);
    b.op("CutCord", &Stage10_04::CutCord);
    // The names of the three defusal steps are also the strings given to scheduleStep, so a rename
    // has to change both places.
    b.op("BombKaijo", &Stage10_04::BombKaijo);
    b.op("BombKaijo2", &Stage10_04::BombKaijo2);
    b.op("BombKaijo3", &Stage10_04::BombKaijo3);
    b.op("BombKaijo02", &Stage10_04::BombKaijo02);
    b.op("TapKey", &Stage10_04::TapKey);
    b.op("GetKey", &Stage10_04::GetKey);
    b.op("TapArea2", &Stage10_04::TapArea2);
    b.op("AreaOpen", &Stage10_04::AreaOpen);
    b.op("TapKusari", &Stage10_04::TapKusari);
    b.op("GetZou", &Stage10_04::GetZou);
}

// CutCord takes its place in kOrder from the number of cuts so far, so the list must start empty
// for the first cut to meet kOrder[0].
void Stage10_04::start() { cord_input.clear(); }

void Stage10_04::TapArea() {
    playSE("door_open");
    hide(taparea);
    show(chest_obj);
}

void Stage10_04::TapPench() {
    SelectSt10_04(10);
    GetPench();
}

void Stage10_04::ShowPop() {
    if (CheckOK) return;
    playSE("tap");
    SelectSt10_04(1000);
    show(pop);
}

// The close button waits while the defusal runs: its last step closes the
// close-up itself.
void Stage10_04::ClosePop() {
    // BombKaijo3 also closes through here, so its own step must no longer count as pending when it
    // runs.
    if (stepPending()) return;
    playSE("tap");
    SelectSt10_04(999);
    hide(pop);
}

void Stage10_04::TapCord(int id) {
    // A cut cord is hidden in cord_before, so the last test stops it from being cut twice. The
    // range tests must come before it, as it uses id as an index.
    if (CheckOK || id < 0 || id >= kCords || id >= static_cast<int>(cord_before.size()) || !shown(cord_before[id]))
        return;
    SelectSt10_04(id);
}

// Called by the scene once it finds the pliers selected. Only the newest cut is compared, since
// the earlier ones passed when they were made: 1, 0, 3 goes on, while 1, 0, 4 fails at n = 3
// because kOrder[2] is 3. The index stays within kOrder as long as no cord is cut twice, which
// TapCord sees to.
void Stage10_04::CutCord(int id) {
    if (id < 0 || id >= kCords) return;
    playSE("drop");
    cord_input.push_back(id);
    if (id < static_cast<int>(cord_after.size())) show(cord_after[id]);
    if (id < static_cast<int>(cord_before.size())) hide(cord_before[id]);
    const int n = static_cast<int>(cord_input.size());
    if (cord_input[n - 1] != kOrder[n - 1]) {
        // The explosion plays over the room, not over the close-up.
        hide(pop);
        SelectSt10_04(3000);
        return;
    }
    // Set before event 4000 and the timed steps, so TapCord and ShowPop already refuse while the
    // defusal plays.
    if (n == kCords) CheckOK = true;
    if (!CheckOK) return;
    playSE("ok");
    SelectSt10_04(4000);
    scheduleStep("BombKaijo", kStepSeconds, pop);
}

// Steps follow each other by kStepSeconds: the lamp turns green 2 s after the last cut, the
// display changes at 4 s and the close-up closes at 6 s.
void Stage10_04::BombKaijo() {
    hide(bomb_red);
    show(bomb_green);
    scheduleStep("BombKaijo2", kStepSeconds, pop);
}

void Stage10_04::BombKaijo2() {
    hide(bomb_before);
    show(bomb_after);
    scheduleStep("BombKaijo3", kStepSeconds, pop);
}

void Stage10_04::BombKaijo3() {
    // Raises 999, which returns the scene to default mode. It has to precede 2000, which hides the
    // parts and loads the pop; the other way round, default mode would be set over the pop.
    ClosePop();
    hide(bomb);
    SelectSt10_04(2000);
}

// Reaches the defused state at once, with no steps, sounds or events; CheckOK then keeps the
// close-up shut.
void Stage10_04::BombKaijo02() {
    CheckOK = true;
    hide(bomb);
}

void Stage10_04::TapKey() {
    SelectSt10_04(12);
    GetKey();
}

// TapArea2 only raises 13; the scene calls this when the key is the selected item, then deletes
// the key.
void Stage10_04::AreaOpen() {
    playSE("door_unlock");
    hide(taparea2);
    show(chest_obj2);
}

void Stage10_04::TapKusari() {
    // GetZou hides the elephant, so later taps on the chain raise nothing and it is not offered
    // twice.
    if (shown(zou)) SelectSt10_04(11);
}

QUORRIN_COMPONENT(Stage10_01)
QUORRIN_COMPONENT(Stage10_02)
QUORRIN_COMPONENT(Stage10_03)
QUORRIN_COMPONENT(Stage10_04)
