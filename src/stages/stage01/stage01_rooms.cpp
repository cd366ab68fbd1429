/*
 * Runs the four rooms of one stage, where a room's progress is held mainly in which of its nodes
 * are shown. A tap handler usually checks those nodes first, then raises the room's static event
 * with a number, and the subscriber decides what follows. Separate methods such as UnlockDoor,
 * ChestOpen or DuctOpen change the picture without raising the event, so a tap on a locked thing
 * opens nothing by itself. The locker in the last room also keeps four digits and a solved flag.
 */
#include "stages/stage01/stage01_rooms.h"

#include "platform/node.h"

platform::Event<int> Stage01_01::SelectSt01_01;
platform::Event<int> Stage01_02::SelectSt01_02;
platform::Event<int> Stage01_03::SelectSt01_03;
platform::Event<int> Stage01_04::SelectSt01_04;

// --- Room 0 -------------------------------------------------------------------

void Stage01_01::bind(platform::Binder& b) {
    bindRoom(b);
    // Only the first entry spells out std::pair; it fixes the element type, so the other braces
    // can stay bare. Each entry holds the address of a member pointer, which lets field() bind the
    // member itself rather than a copy of its current null.
    for (auto [name, ref] : {std::pair{"popView", &popView}, {"popView_Back", &popView_Back}, {"popView02", &popView02},
                             {"door_close", &door_close}, {"door_open", &door_open}, {"door_open2", &door_open2},
                             {"zou", &zou}, {"zou2", &zou2}, {"saihu", &saihu}, {"saihu2", &saihu2},
                             {"popView_Obj01", &popView_Obj01}, {"popView_Obj02", &popView_Obj02},
                             {"popView_Obj03", &popView_Obj03}})
        b.field(name, *ref);
    b.op("SelectDoor", &Stage01_01::SelectDoor);
    b.op("SelectSaihu", &Stage01_01::SelectSaihu);
    b.op("GetMenkyo", &Stage01_01::GetMenkyo);
    b.op("SelectDuro", &Stage01_01::SelectDuro);
    b.op("SelectCloseDoor00", &Stage01_01::SelectCloseDoor00);
    b.op("SelectUnlockDoor", &Stage01_01::SelectUnlockDoor);
    b.op("SelectDaiza", &Stage01_01::SelectDaiza);
    b.op("ClosePop", &Stage01_01::ClosePop);
    b.op("ShowPop02", &Stage01_01::ShowPop02);
    b.op("ClosePop02", &Stage01_01::ClosePop02);
    b.op("TapSaihu01", &Stage01_01::TapSaihu01);
    b.op("UnlockDoor", &Stage01_01::UnlockDoor);
    b.op("moveSaihu", &Stage01_01::moveSaihu);
    b.op("DropZou02", &Stage01_01::DropZou02);
    b.op("GetMenkyo2", &Stage01_01::GetMenkyo2);
}

// The event goes out before the pop-up changes. The picture change sits in GetMenkyo2, so the
// final state can also be set without raising 3 again.
void Stage01_01::GetMenkyo() {
    SelectSt01_01(3);
    GetMenkyo2();
}

// Unlike ClosePop02, this close is reported, with 999.
void Stage01_01::ClosePop() {
    playSE("tap");
    SelectSt01_01(999);
    hide(popView);
}

void Stage01_01::ClosePop02() {
    playSE("tap");
    hide(popView02);
}

void Stage01_01::TapSaihu01() {
    playSE("tap");
    hide(popView_Obj01);
    show(popView_Obj02);
}

void Stage01_01::ShowPop() {
    show(popView);
    show(popView_Back);
}

// Differs from ShowPop only in hiding popView_Back, which ShowPop turns on again.
void Stage01_01::ShowPopFirst() {
    show(popView);
    hide(popView_Back);
}

// Hides both earlier door pictures, so it works whether the door was closed or already open. With
// door_close hidden, SelectCloseDoor does nothing afterwards.
void Stage01_01::UnlockDoor() {
    playSE("door_unlock");
    hide(door_close);
    hide(door_open);
    show(door_open2);
}

void Stage01_01::SelectCloseDoor() {
    if (!shown(door_close)) return;
    playSE("door_open");
    show(door_open);
    hide(door_close);
}

void Stage01_01::moveSaihu() {
    hide(saihu);
    show(saihu2);
}

// Two-step change: zou shows for one second, then DropZou02 swaps it for zou2. The string must
// match the name registered in bind.
void Stage01_01::DropZou() {
    show(zou);
    invoke("DropZou02", 1.0);
}

void Stage01_01::DropZou02() {
    hide(zou);
    show(zou2);
}

void Stage01_01::GetMenkyo2() {
    hide(popView_Obj01);
    hide(popView_Obj02);
    show(popView_Obj03);
}

// --- Room 1 -------------------------------------------------------------------

void Stage01_02::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"houki", &houki}, {"key", &key}, {"chest01_close", &chest01_close},
                             {"chest01_open", &chest01_open}, {"chest01_item", &chest01_item},
                             {"chest02_drop", &chest02_drop}, {"chest02_set", &chest02_set},
                             {"chest02_open", &chest02_open}, {"chest02_item", &chest02_item},
                             {"reditem_drop", &reditem_drop}, {"reditem_show", &reditem_show}})
        b.field(name, *ref);
    b.op("SelectHouki", &Stage01_02::SelectHouki);
    b.op("TapKey", &Stage01_02::TapKey);
    b.op("TapChest", &Stage01_02::TapChest);
    b.op("TapDriverParts", &Stage01_02::TapDriverParts);
    b.op("SelectDropArea", &Stage01_02::SelectDropArea);
    b.op("TapChest02", &Stage01_02::TapChest02);
    b.op("TapCerohan", &Stage01_02::TapCerohan);
    b.op("RedItem_Drop", &Stage01_02::RedItem_Drop);
    b.op("ChestOpen", &Stage01_02::ChestOpen);
    b.op("DropChestItem", &Stage01_02::DropChestItem);
    b.op("RedItem_Show", &Stage01_02::RedItem_Show);
    b.op("GetHouki", &Stage01_02::GetHouki);
    b.op("GetKey", &Stage01_02::GetKey);
    b.op("GetDriverParts", &Stage01_02::GetDriverParts);
    b.op("GetCerohan", &Stage01_02::GetCerohan);
}

// Hiding the broom is what makes TapKey respond, since that handler returns while houki is shown.
void Stage01_02::SelectHouki() {
    if (!shown(houki)) return;
    SelectSt01_02(7);
    GetHouki();
}

void Stage01_02::TapKey() {
    if (shown(houki)) return;  // the broom still lies on it
    SelectSt01_02(1);
    GetKey();
}

// Raises the event only while the drawer is not open; ChestOpen does the opening, and from then on
// this tap is silent.
void Stage01_02::TapChest() {
    if (!shown(chest01_open)) SelectSt01_02(2);
}

void Stage01_02::TapDriverParts() {
    if (!shown(chest01_item)) return;
    SelectSt01_02(3);
    GetDriverParts();
}

// First step of the second drawer, whose stage is read from its visible node: chest02_drop, then
// chest02_set through DropChestItem, then chest02_open through TapChest02.
void Stage01_02::SelectDropArea() {
    if (shown(chest02_drop)) SelectSt01_02(4);
}

void Stage01_02::TapChest02() {
    if (!shown(chest02_set)) return;
    playSE("drop");
    show(chest02_open);
    hide(chest02_set);
}

void Stage01_02::TapCerohan() {
    if (!shown(chest02_open)) return;
    SelectSt01_02(5);
    GetCerohan();
}

// Reports the drop but leaves the picture alone. RedItem_Show makes the swap, after which both
// methods return at once.
void Stage01_02::RedItem_Drop() {
    if (shown(reditem_show)) return;
    playSE("drop");
    SelectSt01_02(6);
}

void Stage01_02::ChestOpen() {
    if (shown(chest01_open)) return;
    playSE("door_unlock");
    show(chest01_open);
}

void Stage01_02::DropChestItem() {
    playSE("drop");
    hide(chest02_drop);
    show(chest02_set);
}

void Stage01_02::RedItem_Show() {
    if (shown(reditem_show)) return;
    hide(reditem_drop);
    show(reditem_show);
}

// --- Room 2 -------------------------------------------------------------------

void Stage01_03::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("obj01", obj01);
    b.field("obj02", obj02);
    b.field("obj03", obj03);
    b.op("TapDuct", &Stage01_03::TapDuct);
    b.op("TapGoal", &Stage01_03::TapGoal);
    b.op("TapPaper", &Stage01_03::TapPaper);
    b.op("DuctOpen", &Stage01_03::DuctOpen);
    b.op("GetPaper", &Stage01_03::GetPaper);
}

void Stage01_03::TapDuct() {
    if (shown(obj01)) SelectSt01_03(1);
}

void Stage01_03::TapPaper() {
    SelectSt01_03(3);
    GetPaper();
}

// Hiding obj01 also ends TapDuct's event, which is raised only while that node is shown.
void Stage01_03::DuctOpen() {
    playSE("door_unlock");
    hide(obj01);
    show(obj02);
}

// --- Room 3 -------------------------------------------------------------------

void Stage01_04::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"obj01_01", &obj01_01}, {"obj01_02", &obj01_02}, {"item", &item},
                             {"locker_pop", &locker_pop}, {"locker_open", &locker_open}, {"locker_item", &locker_item}})
        b.field(name, *ref);
    b.fields("input_txt", input_txt);
    b.op("TapTrashBox", &Stage01_04::TapTrashBox);
    b.op("TapPullItem", &Stage01_04::TapPullItem);
    b.op("TapLockerInput", &Stage01_04::TapLockerInput);
    b.op("LockerInputUp", &Stage01_04::LockerInputUp);
    b.op("LockerInputDown", &Stage01_04::LockerInputDown);
    b.op("CloseLockerInput", &Stage01_04::CloseLockerInput);
    b.op("Locker_Open", &Stage01_04::Locker_Open);
    b.op("TapDriverItem", &Stage01_04::TapDriverItem);
    b.op("GetPullItem", &Stage01_04::GetPullItem);
    b.op("GetDriverItem", &Stage01_04::GetDriverItem);
}

void Stage01_04::TapTrashBox() {
    if (shown(obj01_02)) return;
    playSE("drop");
    show(obj01_02);
    hide(obj01_01);
}

void Stage01_04::TapPullItem() {
    if (!shown(item)) return;
    SelectSt01_04(1);
    GetPullItem();
}

// Each opening starts again from 0000, with the stored digits and their texts reset together.
// Event 2 raised here is answered by 3, from either CloseLockerInput or Locker_Open.
void Stage01_04::TapLockerInput() {
    if (isLockerOK) return;
    playSE("tap");
    for (int i = 0; i < 4; ++i) {
        input_values[i] = 0;
        if (i < static_cast<int>(input_txt.size())) input_txt[i]->setText("0");
    }
    show(locker_pop);
    SelectSt01_04(2);
}

// Digits stop at 0 and 9 instead of wrapping; a tap past the end only makes the sound. The code is
// checked after every change, with no confirm step: from 0000, one up on digit 1, four on digit 2
// and one on digit 3 give 0141, and the sixth tap solves it.
void Stage01_04::changeDigit(int id, int delta) {
    if (isLockerOK || id < 0 || id >= 4) return;
    playSE("tap");
    const int next = input_values[id] + delta;
    if (next < 0 || next > 9) return;
    input_values[id] = next;
    if (id < static_cast<int>(input_txt.size())) input_txt[id]->setText(std::to_string(next));
    if (CheckInput()) {
        // Set before the half-second delay so that further digit taps cannot alter the solved code
        // while the opening is pending.
        isLockerOK = true;
        scheduleStep("Locker_Open", 0.5, locker_pop);
    }
}

void Stage01_04::LockerInputUp(int id) { changeDigit(id, +1); }
void Stage01_04::LockerInputDown(int id) { changeDigit(id, -1); }

bool Stage01_04::CheckInput() const {
    for (int i = 0; i < 4; ++i)
        if (input_values[i] != kCode[i]) return false;
    return true;
}

void Stage01_04::CloseLockerInput() {
    // Locker_Open hides the pad and raises 3 itself, so closing here as well would report the same
    // close twice.
    if (stepPending()) return;  // the locker is opening
    playSE("tap");
    hide(locker_pop);
    SelectSt01_04(3);
}

void Stage01_04::Locker_Open() {
    // A repeated call must not raise 3 or play the unlock sound again.
    if (shown(locker_open)) return;
    SelectSt01_04(3);
    hide(locker_pop);
    playSE("door_unlock");
    show(locker_open);
}

void Stage01_04::TapDriverItem() {
    if (!shown(locker_item)) return;
    hide(locker_item);
    SelectSt01_04(4);
}

// Sets the finished state with no event or sound. The flag matters as much as the pictures:
// without it TapLockerInput would bring up the digit pad again.
void Stage01_04::GetDriverItem() {
    isLockerOK = true;
    hide(locker_item);
    show(locker_open);
}

QUORRIN_COMPONENT(Stage01_01)
QUORRIN_COMPONENT(Stage01_02)
QUORRIN_COMPONENT(Stage01_03)
QUORRIN_COMPONENT(Stage01_04)
