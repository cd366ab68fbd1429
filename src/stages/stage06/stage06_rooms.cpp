/*
 * Runs the taps, the letter wheels and the two timed cat scenes of the four stage 6 rooms,
 * reporting through one static event per room class. A cat scene is a chain in which each step
 * swaps the visible nodes and schedules the next by the name given in bind. While it runs,
 * isCatAction turns away the room's guarded taps, and the last step clears it. The FinishCatAction
 * methods jump straight to the end state. The microwave works alike: the right word sets CheckOK,
 * which locks the wheels, and a delayed step opens it.
 */
#include "stages/stage06/stage06_rooms.h"

#include <algorithm>

#include "platform/node.h"

platform::Event<int> Stage06_01::SelectSt06_01;
platform::Event<int> Stage06_02::SelectSt06_02;
platform::Event<int> Stage06_03::SelectSt06_03;
platform::Event<int> Stage06_04::SelectSt06_04;

namespace {
// The fridge's magnet letters, read in the order of their dots.
const char* const kMicrowaveAnswer[Stage06_02::kWheels] = {"S", "L", "A", "V", "E"};
}  // namespace

// --- Room 0: the cupboards ------------------------------------------------------------

void Stage06_01::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"top_box_area", &top_box_area}, {"top_box", &top_box}, {"kankiri", &kankiri},
                             {"rope", &rope}, {"bottom_box_area", &bottom_box_area}, {"bottom_box", &bottom_box},
                             {"tsuna", &tsuna}, {"rap", &rap}})
        b.field(name, *ref);
    b.op("TapTopBox", &Stage06_01::TapTopBox);
    b.op("TapKankiri", &Stage06_01::TapKankiri);
    b.op("GetKankiri", &Stage06_01::GetKankiri);
    b.op("TapRope", &Stage06_01::TapRope);
    b.op("RemoveRope", &Stage06_01::RemoveRope);
    b.op("TapBottomBox", &Stage06_01::TapBottomBox);
    b.op("TapCatFood", &Stage06_01::TapCatFood);
    b.op("GetCatFood", &Stage06_01::GetCatFood);
    b.op("TapRap", &Stage06_01::TapRap);
    b.op("GetRap", &Stage06_01::GetRap);
}

// Local to the room: the box opens without asking the scene.
void Stage06_01::TapTopBox() {
    playSE("drop");
    hide(top_box_area);
    show(top_box);
}

void Stage06_01::TapKankiri() {
    GetKankiri();
    SelectSt06_01(4);
}

// The lower box gets its tap area only here, so it cannot be opened while the rope is on. Taking
// the rope off is not decided in this class's TapBottomBox, which checks nothing.
void Stage06_01::RemoveRope() {
    playSE("drop");
    hide(rope);
    show(bottom_box_area);
}

void Stage06_01::TapBottomBox() {
    hide(bottom_box_area);
    show(bottom_box);
}

void Stage06_01::TapCatFood() {
    GetCatFood();
    SelectSt06_01(2);
}

void Stage06_01::TapRap() {
    GetRap();
    SelectSt06_01(3);
}

// --- Room 1: the microwave and the fridge ---------------------------------------------

void Stage06_02::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"tap_area", &tap_area}, {"pop", &pop}, {"open_renge", &open_renge},
                             {"chopstick", &chopstick}, {"tap_area2", &tap_area2}, {"freeze", &freeze}})
        b.field(name, *ref);
    b.fields("values", values);
    b.op("ShowPop", &Stage06_02::ShowPop);
    b.op("ClosePop", &Stage06_02::ClosePop);
    b.op("UpObj", &Stage06_02::UpObj);
    b.op("DownObj", &Stage06_02::DownObj);
    b.op("TapRange", &Stage06_02::TapRange);
    b.op("TapChopstick", &Stage06_02::TapChopstick);
    b.op("GetChopstick", &Stage06_02::GetChopstick);
    b.op("TapFreezeOpen", &Stage06_02::TapFreezeOpen);
    b.op("TapFreezeOpen2", &Stage06_02::TapFreezeOpen2);
}

// Puts the bound wheels on the first letter; unbound ones are skipped. The letter list must not be
// empty, both for front() here and for the remainder taken in turn.
void Stage06_02::start() {
    for (platform::Node* v : values)
        if (v) v->setText(abc.front());
}

void Stage06_02::ShowPop() {
    // Once solved, the wheels cannot be brought up again.
    if (CheckOK) return;
    playSE("tap");
    SelectSt06_02(1000);
    show(pop);
}

// The close-up stays while the solved microwave is about to open.
void Stage06_02::ClosePop() {
    if (stepPending()) return;
    playSE("tap");
    SelectSt06_02(999);
    hide(pop);
}

void Stage06_02::UpObj(int id) { turn(id, 1); }
void Stage06_02::DownObj(int id) { turn(id, -1); }

// One letter forward or back on the cycle, wrapping at both ends.
void Stage06_02::turn(int id, int step) {
    // The id is a zero-based index into values, unlike the card slots of stage 5, which start at
    // 1.
    if (CheckOK || id < 0 || id >= static_cast<int>(values.size()) || !values[id]) return;
    playSE("tap");
    platform::Node* wheel = values[id];
    const int count = static_cast<int>(abc.size());
    auto at = std::find(abc.begin(), abc.end(), wheel->text());
    // A wheel showing no letter of the cycle starts it again from the first.
    const int from = at == abc.end() ? 0 : static_cast<int>(at - abc.begin());
    // In C++ the remainder of a negative number is negative, so count is added before the second
    // remainder. With 8 letters, one step back from index 0 gives -1, then 7; one step forward
    // from 7 gives 8, then 0.
    wheel->setText(abc[static_cast<std::size_t>(((from + step) % count + count) % count)]);
    // Checked after each turn, so there is no confirming tap. CheckOK is set at once, not when the
    // door opens, or the word could be turned away again during the one-second wait.
    if (CheckValue()) {
        playSE("ok");
        CheckOK = true;
        scheduleStep("TapRange", 1.0, pop);
    }
}

// Fewer than five wheels, or an unbound one among the first five, counts as unsolved instead of
// being read. Wheels beyond the fifth are ignored.
bool Stage06_02::CheckValue() const {
    if (static_cast<int>(values.size()) < kWheels) return false;
    for (int i = 0; i < kWheels; ++i)
        if (!values[i] || values[i]->text() != kMicrowaveAnswer[i]) return false;
    return true;
}

// Runs one second after the word is right. It closes the pop itself and sends the 999 that
// ClosePop would have sent, so the scene leaves pop mode.
void Stage06_02::TapRange() {
    playSE("door_unlock");
    SelectSt06_02(999);
    hide(pop);
    show(open_renge);
    hide(tap_area);
}

void Stage06_02::TapChopstick() {
    hide(chopstick);
    SelectSt06_02(1);
}

// Does more than hide the chopstick: it also leaves the microwave solved and open, so the
// operation gives a consistent room when run without the puzzle. No sound or event goes with it.
void Stage06_02::GetChopstick() {
    hide(chopstick);
    CheckOK = true;
    show(open_renge);
    hide(tap_area);
}

void Stage06_02::TapFreezeOpen() {
    playSE("drop");
    show(freeze);
    hide(tap_area2);
}

// --- Room 2: the table, the hole, the door back -----------------------------------------

void Stage06_03::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"drop_area", &drop_area}, {"drop_catfood", &drop_catfood}, {"cat01", &cat01},
                             {"cat02", &cat02}, {"cat03", &cat03}, {"key", &key}, {"flower", &flower}})
        b.field(name, *ref);
    b.op("TapArea", &Stage06_03::TapArea);
    b.op("DropCatFood", &Stage06_03::DropCatFood);
    b.op("CatMove01", &Stage06_03::CatMove01);
    b.op("CatMove02", &Stage06_03::CatMove02);
    b.op("CatMove03", &Stage06_03::CatMove03);
    b.op("CatMove04", &Stage06_03::CatMove04);
    b.op("TapKey", &Stage06_03::TapKey);
    b.op("GetKey", &Stage06_03::GetKey);
    b.op("TapFlower", &Stage06_03::TapFlower);
    b.op("GetFlower", &Stage06_03::GetFlower);
    b.op("TapDoor", &Stage06_03::TapDoor);
    b.op("DropCatFood02", &Stage06_03::DropCatFood02);
}

// Only reports the tap; the can is put down when DropCatFood is called.
void Stage06_03::TapArea() {
    if (!isCatAction) SelectSt06_03(1);
}

// The open can at the hole: the cat comes 2 s later, drops the key after 3 s
// more, and is gone 6 s after that.
void Stage06_03::DropCatFood() {
    // A second call would start a second chain of steps over the first.
    if (isCatAction) return;
    isCatAction = true;
    // 5 tells the scene that the cat scene has begun, and the 6 in CatMove04 that it is over.
    SelectSt06_03(5);
    hide(drop_area);
    show(drop_catfood);
    scheduleStep("CatMove01", 2.0);
}

void Stage06_03::CatMove01() {
    playSE("neko");
    show(cat01);
    scheduleStep("CatMove02", 3.0);
}

// The key appears here, 5 s after the can is put down, but TapKey ignores it until CatMove04
// clears the flag at 11 s (2 + 3 + 3 + 3).
void Stage06_03::CatMove02() {
    show(cat02);
    hide(cat01);
    show(key);
    scheduleStep("CatMove03", 3.0);
}

void Stage06_03::CatMove03() {
    show(cat03);
    hide(cat02);
    hide(drop_catfood);
    scheduleStep("CatMove04", 3.0);
}

void Stage06_03::CatMove04() {
    SelectSt06_03(6);
    hide(cat03);
    isCatAction = false;
}

// Reaches the end of the scene at once: no cat, no can, the key on show and taps accepted again.
// It sends no 6, unlike CatMove04.
void Stage06_03::FinishCatAction() {
    for (platform::Node* n : {cat01, cat02, cat03}) hide(n);
    DropCatFood02();
    isCatAction = false;
}

void Stage06_03::TapKey() {
    if (isCatAction) return;
    GetKey();
    SelectSt06_03(2);
}

void Stage06_03::TapFlower() {
    if (isCatAction) return;
    SelectSt06_03(3);
    GetFlower();
}

void Stage06_03::TapDoor() {
    if (!isCatAction) SelectSt06_03(4);
}

// Sets the end state silently, without the cat or any delay. FinishCatAction relies on it for
// everything but the cats and the flag.
void Stage06_03::DropCatFood02() {
    hide(drop_area);
    hide(drop_catfood);
    show(key);
}

// --- Room 3: the cat and the exit door ----------------------------------------------------

void Stage06_04::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"cat01", &cat01}, {"cat02", &cat02}, {"cat03", &cat03}, {"cat04", &cat04},
                             {"cat05", &cat05}, {"cat06", &cat06}, {"paper", &paper}, {"taparea", &taparea},
                             {"doorOpen", &doorOpen}})
        b.field(name, *ref);
    b.op("TapCat", &Stage06_04::TapCat);
    b.op("CatMove01", &Stage06_04::CatMove01);
    b.op("CatMove02", &Stage06_04::CatMove02);
    b.op("CatMove03", &Stage06_04::CatMove03);
    b.op("CatMove04", &Stage06_04::CatMove04);
    b.op("CatWalkOver", &Stage06_04::CatWalkOver);
    b.op("TapPaper", &Stage06_04::TapPaper);
    b.op("GetPaper", &Stage06_04::GetPaper);
    b.op("TapDoor", &Stage06_04::TapDoor);
    b.op("OpenDoor", &Stage06_04::OpenDoor);
    b.op("TapGoal", &Stage06_04::TapGoal);
    b.op("CatMoved", &Stage06_04::CatMoved);
}

// The cat wakes (2 s), gets up, turns and walks off (1 s each), its walk
// takes 1 s and it is out of sight 1 s later.
void Stage06_04::TapCat() {
    // The sleeping cat must still be there, so the scene cannot be replayed after it has walked
    // off.
    if (isCatAction || !shown(cat01)) return;
    isCatAction = true;
    SelectSt06_04(5);
    hide(cat01);
    show(cat02);
    scheduleStep("CatMove01", 2.0);
}

// Counted from the tap, this runs at 2 s, CatMove02 at 3 s, CatMove03 at 4 s, CatMove04 at 5 s and
// CatWalkOver at 7 s.
void Stage06_04::CatMove01() {
    playSE("neko");
    hide(cat02);
    show(cat03);
    scheduleStep("CatMove02", 1.0);
}

void Stage06_04::CatMove02() {
    hide(cat03);
    show(cat04);
    scheduleStep("CatMove03", 1.0);
}

void Stage06_04::CatMove03() {
    hide(cat04);
    show(cat05);
    scheduleStep("CatMove04", 1.0);
}

// Gives the walk a name that can be scheduled; CatMove02Action is not bound itself.
void Stage06_04::CatMove04() { CatMove02Action(); }

// The walk to the marker, then a second's pause before the cat is gone; the
// end is a room step too, so leaving the room never lets it act elsewhere.
void Stage06_04::CatMove02Action() {
    constexpr double kWalk = 1.0, kPause = 1.0;
    // cat06 only supplies the target. Its local position is used as it is, so the walk ends on the
    // marker only if both nodes share a parent. With either one unbound the walk is skipped, but
    // the closing step is still scheduled, so the room does not stay locked.
    if (cat05 && cat06) tweenLocalPosition(cat05, cat06->localPosition(), kWalk);
    scheduleStep("CatWalkOver", kWalk + kPause);
}

void Stage06_04::CatWalkOver() {
    hide(cat05);
    // Sent while isCatAction is still true. OpenDoor returns early in that state, so a listener
    // cannot open the door from inside this event.
    SelectSt06_04(3);
    isCatAction = false;
}

// Hides the four earlier poses and leaves cat05, the event and the flag to CatWalkOver, so the
// scene receives the same 3 as after the full walk.
void Stage06_04::FinishCatAction() {
    for (platform::Node* n : {cat01, cat02, cat03, cat04}) hide(n);
    CatWalkOver();
}

void Stage06_04::TapPaper() {
    // Both tests are needed: cat01 blocks the paper before the cat wakes, and the flag blocks it
    // while the later poses are moving.
    if (isCatAction || shown(cat01)) return;
    GetPaper();
    SelectSt06_04(4);
}

void Stage06_04::TapDoor() {
    if (!isCatAction) SelectSt06_04(1);
}

// Swaps the closed door's tap area for the open door; TapDoor only sends 1 and does not call this.
// Going through is the separate tap in TapGoal.
void Stage06_04::OpenDoor() {
    if (isCatAction) return;
    hide(taparea);
    show(doorOpen);
}

void Stage06_04::TapGoal() {
    if (!isCatAction) SelectSt06_04(2);
}

// Silent, with no event or timer. Hiding cat01 is enough to make TapCat do nothing and to let
// TapPaper through.
void Stage06_04::CatMoved() {
    hide(cat01);
    hide(cat02);
}

QUORRIN_COMPONENT(Stage06_01)
QUORRIN_COMPONENT(Stage06_02)
QUORRIN_COMPONENT(Stage06_03)
QUORRIN_COMPONENT(Stage06_04)
