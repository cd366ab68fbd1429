/*
 * Implements the four living-room rooms: taps swap nodes, play sounds and raise numbers that
 * Stage03Scene turns into items, pops and scene changes. The second room has two close-ups, the
 * photo and the dial chest, which raise 1000 or 1001 on opening and 999 on closing so that the
 * scene can switch modes. Solving the dials sets ChestOk at once and schedules OpenChest, and the
 * close-up cannot be closed by hand in between. The Get methods and UnlockChest only change nodes
 * and state, without sound or event.
 */
#include "stages/stage03/stage03_rooms.h"

#include "platform/node.h"

platform::Event<int> Stage03_01::SelectSt03_01;
platform::Event<int> Stage03_02::SelectSt03_02;
platform::Event<int> Stage03_03::SelectSt03_03;
platform::Event<int> Stage03_04::SelectSt03_04;

// --- Room 0: the sofa ----------------------------------------------------------

void Stage03_01::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("cushion_01", cushion_01);
    b.field("cushion_02", cushion_02);
    b.field("remocon", remocon);
    b.field("paper", paper);
    b.op("TapCushion", &Stage03_01::TapCushion);
    b.op("TapRemocon", &Stage03_01::TapRemocon);
    b.op("TapPaper", &Stage03_01::TapPaper);
    b.op("TapPetBottole", &Stage03_01::TapPetBottole);
    b.op("TapDoor", &Stage03_01::TapDoor);
    b.op("GetRimokon", &Stage03_01::GetRimokon);
    b.op("GetPaper", &Stage03_01::GetPaper);
}

void Stage03_01::TapCushion() {
    playSE("tap");
    hide(cushion_01);
    show(cushion_02);
}

void Stage03_01::TapRemocon() {
    // The cushion's visibility is the only condition: TapCushion must have hidden it before the
    // remote can be taken.
    if (shown(cushion_01)) return;  // still under the cushion
    GetRimokon();
    SelectSt03_01(1);
}

void Stage03_01::TapPaper() {
    GetPaper();
    SelectSt03_01(2);
}

// --- Room 1: the photo frame and the dial chest ------------------------------------

void Stage03_02::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"key", &key}, {"pop01", &pop01}, {"pop01_omote", &pop01_omote},
                             {"pop01_ura", &pop01_ura}, {"pop02", &pop02}, {"taparea", &taparea},
                             {"chestOpen", &chestOpen}})
        b.field(name, *ref);
    b.fields("dials", dials);
    b.op("ShowPop", &Stage03_02::ShowPop);
    b.op("TapPicture", &Stage03_02::TapPicture);
    b.op("ClosePop", &Stage03_02::ClosePop);
    b.op("ShowPop02", &Stage03_02::ShowPop02);
    b.op("ClosePop02", &Stage03_02::ClosePop02);
    b.op("TapObj", &Stage03_02::TapObj);
    b.op("OpenChest", &Stage03_02::OpenChest);
    b.op("TapKey", &Stage03_02::TapKey);
    b.op("GetKey", &Stage03_02::GetKey);
    b.op("UnlockChest", &Stage03_02::UnlockChest);
}

void Stage03_02::ShowPop() {
    playSE("tap");
    // The scene enters pop mode on this event and, the first time in a visit, also plays a pop
    // over the photo.
    SelectSt03_02(1000);
    // The photo is put back to its front each time, since TapPicture may have left it turned over
    // at the last closing.
    show(pop01_omote);
    hide(pop01_ura);
    show(pop01);
}

void Stage03_02::TapPicture() {
    playSE("tap");
    // Read once before either node changes; testing again after the first setActive would see the
    // new state and leave both sides alike.
    const bool front = shown(pop01_omote);
    pop01_omote->setActive(!front);
    pop01_ura->setActive(front);
}

void Stage03_02::ClosePop() {
    playSE("tap");
    SelectSt03_02(999);
    hide(pop01);
}

void Stage03_02::ShowPop02() {
    if (ChestOk) return;
    playSE("tap");
    SelectSt03_02(1001);
    show(pop02);
}

void Stage03_02::ClosePop02() {
    // OpenChest closes the pop itself through closePop02. Closing it by hand first would play the
    // sound and raise 999 twice.
    if (stepPending()) return;  // the chest is opening
    closePop02();
}

void Stage03_02::closePop02() {
    playSE("tap");
    SelectSt03_02(999);
    hide(pop02);
}

void Stage03_02::TapObj(int id) {
    // Covers a tap after the chest is solved, an index outside the list and an empty slot; ChestOk
    // also freezes the dials while OpenChest is pending.
    if (ChestOk || id < 0 || id >= static_cast<int>(dials.size()) || !dials[id]) return;
    playSE("tap");
    const float a = dials[id]->rotation();
    // Each dial cycles through 0, 45, 90, 135, 180 and back to 0. The == on floats holds because
    // multiples of 45 this small are exact. Starting from 0, dial 1 needs three taps to reach its
    // 135, and dial 3 needs four for 180.
    dials[id]->setRotation(a == kLast ? 0 : a + kStep);
    if (CheckValue()) {
        playSE("ok");
        // Set now and not in OpenChest, so that no further tap can turn a dial away from the
        // answer or schedule a second opening during the delay.
        ChestOk = true;
        scheduleStep("OpenChest", 1.0, pop02);
    }
}

bool Stage03_02::CheckValue() const {
    // Exactly five dials are required, which keeps both dials[i] and kAnswer[i] in range below;
    // with any other number the chest cannot be solved.
    if (dials.size() != 5) return false;
    for (int i = 0; i < 5; ++i)
        if (!dials[i] || static_cast<int>(dials[i]->rotation()) != kAnswer[i]) return false;
    return true;
}

void Stage03_02::OpenChest() {
    playSE("door_unlock");
    closePop02();
    hide(taparea);
    show(chestOpen);
}

void Stage03_02::TapKey() {
    SelectSt03_02(1);
    GetKey();
}

// Same end state as solving the dials, but silent and without touching the pop. ChestOk must be
// set here as well, because it is what stops ShowPop02.
void Stage03_02::UnlockChest() {
    ChestOk = true;
    hide(taparea);
    show(chestOpen);
}

// --- Room 2: the bookshelf and the exit ---------------------------------------------

void Stage03_03::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("door_close", door_close);
    b.field("door_open", door_open);
    b.field("paper", paper);
    b.op("TapDoor", &Stage03_03::TapDoor);
    b.op("DoorOpen", &Stage03_03::DoorOpen);
    b.op("TapGoal", &Stage03_03::TapGoal);
    b.op("TapPaper", &Stage03_03::TapPaper);
    b.op("GetPaper", &Stage03_03::GetPaper);
}

void Stage03_03::DoorOpen() {
    // Called by the scene after it has matched ITEM_18; this room does not check for the key
    // itself.
    hide(door_close);
    show(door_open);
}

void Stage03_03::TapPaper() {
    SelectSt03_03(3);
    GetPaper();
}

// --- Room 3: the curtain and the battery ----------------------------------------------

void Stage03_04::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("denchi", denchi);
    b.field("tapcarten", tapcarten);
    b.field("carten02", carten02);
    b.op("TapDenchi", &Stage03_04::TapDenchi);
    b.op("TapCarten", &Stage03_04::TapCarten);
    b.op("GetDenchi", &Stage03_04::GetDenchi);
}

void Stage03_04::TapDenchi() {
    GetDenchi();
    SelectSt03_04(1);
}

void Stage03_04::TapCarten() {
    playSE("carten");
    hide(tapcarten);
    show(carten02);
}

QUORRIN_COMPONENT(Stage03_01)
QUORRIN_COMPONENT(Stage03_02)
QUORRIN_COMPONENT(Stage03_03)
QUORRIN_COMPONENT(Stage03_04)
