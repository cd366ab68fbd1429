#include "stages/stage08/stage08_rooms.h"

#include <string>

#include "platform/node.h"

platform::Event<int> Stage08_01::SelectSt08_01;
platform::Event<int> Stage08_02::SelectSt08_02;
platform::Event<int> Stage08_03::SelectSt08_03;
platform::Event<int> Stage08_04::SelectSt08_04;

namespace {
// The dial opens on 0 4 1 5, 森ユウキ's birthday.
constexpr int kDialCode[Stage08_01::kDigits] = {0, 4, 1, 5};
constexpr double kDrawerDelay = 0.5;
constexpr double kCatStep = 2.0;
}  // namespace

// --- Room 0: the switch, the dial drawer, the knife -------------------------------

void Stage08_01::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"taparea", &taparea}, {"pullobj", &pullobj}, {"projector", &projector},
                             {"houchou", &houchou}, {"pop", &pop}})
        b.field(name, *ref);
    b.fields("input_Obj", input_Obj);
    b.op("TapLight", &Stage08_01::TapLight);
    b.op("TapProjector", &Stage08_01::TapProjector);
    b.op("GetProjector", &Stage08_01::GetProjector);
    b.op("TapHouChou", &Stage08_01::TapHouChou);
    b.op("GetHouchou", &Stage08_01::GetHouchou);
    b.op("TapInput", &Stage08_01::TapInput);
    b.op("InputUp", &Stage08_01::InputUp);
    b.op("InputDown", &Stage08_01::InputDown);
    b.op("CloseInput", &Stage08_01::CloseInput);
    b.op("Pull_Open", &Stage08_01::Pull_Open);
    b.op("Pull_Opened", &Stage08_01::Pull_Opened);
}

void Stage08_01::start() {
    input_values.assign(input_Obj.size(), 0);
    for (platform::Node* label : input_Obj)
        if (label) label->setText("0");
}

void Stage08_01::TapProjector() {
    if (isDark()) return;
    SelectSt08_01(1);
    GetProjector();
}

void Stage08_01::TapHouChou() {
    if (isDark()) return;
    SelectSt08_01(2);
    GetHouchou();
}

void Stage08_01::TapInput() {
    if (!dialAnswers()) return;
    playSE("tap");
    show(pop);
    SelectSt08_01(1000);
}

void Stage08_01::InputUp(int id) { step(id, +1); }
void Stage08_01::InputDown(int id) { step(id, -1); }

// One dial step: the digits stop at 0 and 9; a wrong setting gives no signal.
// On the code the dial is fixed and the drawer opens half a second later; it
// counts as solved only once it has opened.
void Stage08_01::step(int id, int delta) {
    if (!dialAnswers() || id < 0 || id >= static_cast<int>(input_values.size())) return;
    playSE("tap");
    const int next = input_values[id] + delta;
    if (next < 0 || next > 9) return;
    input_values[id] = next;
    if (input_Obj[id]) input_Obj[id]->setText(std::to_string(next));
    if (static_cast<int>(input_values.size()) < kDigits) return;
    for (int i = 0; i < kDigits; ++i)
        if (input_values[i] != kDialCode[i]) return;
    playSE("ok");
    scheduleStep("Pull_Open", kDrawerDelay, pop);
}

void Stage08_01::CloseInput() {
    // Closing would drop the drawer's pending opening.
    if (isDark() || stepPending()) return;
    closeDial();
}

void Stage08_01::closeDial() {
    playSE("tap");
    SelectSt08_01(999);
    hide(pop);
}

// The opening runs whatever the light did meanwhile: the code was found.
void Stage08_01::Pull_Open() {
    playSE("drop");
    closeDial();
    Pull_Opened();
}

void Stage08_01::Pull_Opened() {
    hide(taparea);
    show(pullobj);
    CheckOK = true;
}

// --- Room 1: the drawer, the box, the owl, the roses ----------------------------

void Stage08_02::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] :
         {std::pair{"taparea", &taparea}, {"pullobj", &pullobj}, {"parts", &parts}, {"box", &box}, {"box02", &box02},
          {"taparea2", &taparea2}, {"projector", &projector}, {"obj01", &obj01}, {"obj02", &obj02}, {"key", &key},
          {"dark_ng", &dark_ng}})
        b.field(name, *ref);
    b.op("TapPullObj", &Stage08_02::TapPullObj);
    b.op("TapParts", &Stage08_02::TapParts);
    b.op("GetParts", &Stage08_02::GetParts);
    b.op("TapBox", &Stage08_02::TapBox);
    b.op("TapButtery", &Stage08_02::TapButtery);
    b.op("DropProjector", &Stage08_02::DropProjector);
    b.op("TapBrakePoint", &Stage08_02::TapBrakePoint);
    b.op("DoBrake", &Stage08_02::DoBrake);
    b.op("TapKey", &Stage08_02::TapKey);
    b.op("GetKey", &Stage08_02::GetKey);
    b.op("TapKabin", &Stage08_02::TapKabin);
}

// In the dark the placed projector throws its stars on the wall; without it
// the room is plain dark.
void Stage08_02::Light(bool isOn) {
    hide(dark);
    hide(dark_ng);
    if (!isOn) show(shown(projector) ? dark : dark_ng);
}

void Stage08_02::TapPullObj() {
    playSE("drop");
    hide(taparea);
    show(pullobj);
}

void Stage08_02::TapParts() {
    SelectSt08_02(1);
    GetParts();
}

void Stage08_02::TapBox() {
    playSE("drop");
    hide(box);
    show(box02);
    show(taparea2);
}

// Placed in the dark, the projector starts throwing its stars at once.
void Stage08_02::DropProjector() {
    playSE("drop");
    hide(taparea2);
    show(projector);
    if (shown(dark_ng)) Light(false);
}

void Stage08_02::DoBrake() {
    playSE("push");
    hide(obj01);
    show(obj02);
}

void Stage08_02::TapKey() {
    GetKey();
    SelectSt08_02(3);
}

// --- Room 2: the drawer, the birdcage, the door back --------------------------------

void Stage08_03::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"taparea", &taparea}, {"pull_open", &pull_open}, {"chips", &chips},
                             {"taparea2", &taparea2}, {"kago_open", &kago_open}, {"parts", &parts}})
        b.field(name, *ref);
    b.op("TapPullObj", &Stage08_03::TapPullObj);
    b.op("TapChips", &Stage08_03::TapChips);
    b.op("GetChips", &Stage08_03::GetChips);
    b.op("TapCago", &Stage08_03::TapCago);
    b.op("CagoOpen", &Stage08_03::CagoOpen);
    b.op("CagoOpened", &Stage08_03::CagoOpened);
    b.op("TapParts", &Stage08_03::TapParts);
    b.op("GetParts", &Stage08_03::GetParts);
    b.op("TapDoor", &Stage08_03::TapDoor);
}

void Stage08_03::TapPullObj() {
    playSE("drop");
    hide(taparea);
    show(pull_open);
}

void Stage08_03::TapChips() {
    SelectSt08_03(1);
    GetChips();
}

void Stage08_03::CagoOpen() {
    playSE("door_unlock");
    CagoOpened();
}

void Stage08_03::CagoOpened() {
    hide(taparea2);
    show(kago_open);
}

void Stage08_03::TapParts() {
    SelectSt08_03(3);
    GetParts();
}

// --- Room 3: the dresser, the cat, the ribbon, the exit ------------------------------

void Stage08_04::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] :
         {std::pair{"dresser01", &dresser01}, {"dresser02", &dresser02}, {"taparea", &taparea}, {"food", &food},
          {"cat01", &cat01}, {"cat02", &cat02}, {"ribon", &ribon}, {"ribon02", &ribon02}, {"taparea3", &taparea3},
          {"dresser02_open", &dresser02_open}, {"paper", &paper}, {"taparea2", &taparea2}, {"opendoor", &opendoor},
          {"pop", &pop}})
        b.field(name, *ref);
    b.op("TapDresser", &Stage08_04::TapDresser);
    b.op("TapArea", &Stage08_04::TapArea);
    b.op("DropChips", &Stage08_04::DropChips);
    b.op("CatAction", &Stage08_04::CatAction);
    b.op("CatAction02", &Stage08_04::CatAction02);
    b.op("CatAction03", &Stage08_04::CatAction03);
    b.op("ShowRibon", &Stage08_04::ShowRibon);
    b.op("TapRibon", &Stage08_04::TapRibon);
    b.op("RibonChange", &Stage08_04::RibonChange);
    b.op("TapArea03", &Stage08_04::TapArea03);
    b.op("TapPaper", &Stage08_04::TapPaper);
    b.op("GetPaper", &Stage08_04::GetPaper);
    b.op("TapArea02", &Stage08_04::TapArea02);
    b.op("OpenDoor", &Stage08_04::OpenDoor);
    b.op("GoalTap", &Stage08_04::GoalTap);
    b.op("ShowPop", &Stage08_04::ShowPop);
    b.op("ClosePop", &Stage08_04::ClosePop);
}

void Stage08_04::TapDresser() {
    playSE("drop");
    hide(dresser01);
    show(dresser02);
    show(taparea);
}

// The chips laid out bring the cat: it looks out after 2 s, eats and leaves
// the ribbon after 4 s, and is gone after 6 s.
void Stage08_04::DropChips() {
    if (isCatAciton) return;
    isCatAciton = true;
    show(food);
    hide(taparea);
    scheduleStep("CatAction", kCatStep);
}

void Stage08_04::CatAction() {
    playSE("neko");
    show(cat01);
    scheduleStep("CatAction02", kCatStep);
}

void Stage08_04::CatAction02() {
    hide(cat01);
    show(cat02);
    hide(food);
    ShowRibon();
    scheduleStep("CatAction03", kCatStep);
}

void Stage08_04::CatAction03() {
    isCatAciton = false;
    hide(cat02);
}

// Leaving the room drops the visit's pending steps; what the player finds on
// coming back is its end: the food eaten, the ribbon left, no cat.
void Stage08_04::SettleCat() {
    if (!isCatAciton || stepPending()) return;
    hide(food);
    hide(cat01);
    hide(cat02);
    ShowRibon();
    isCatAciton = false;
}

void Stage08_04::ShowRibon() {
    hide(taparea);
    show(ribon);
}

void Stage08_04::RibonChange() {
    playSE("drop");
    hide(ribon);
    show(ribon02);
}

void Stage08_04::TapArea03() {
    playSE("drop");
    hide(taparea3);
    show(dresser02_open);
}

void Stage08_04::TapPaper() {
    SelectSt08_04(5);
    GetPaper();
}

void Stage08_04::OpenDoor() {
    playSE("door_open");
    hide(taparea2);
    show(opendoor);
}

void Stage08_04::ShowPop() {
    playSE("tap");
    SelectSt08_04(1000);
    show(pop);
}

void Stage08_04::ClosePop() {
    playSE("tap");
    SelectSt08_04(999);
    hide(pop);
}

QUORRIN_COMPONENT(Stage08_01)
QUORRIN_COMPONENT(Stage08_02)
QUORRIN_COMPONENT(Stage08_03)
QUORRIN_COMPONENT(Stage08_04)
