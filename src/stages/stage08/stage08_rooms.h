// The bedroom, left to right: the blood-soaked bed with the light switch and
// the bedside drawer locked by a four-digit dial; the wardrobe corner with a
// drawer, the cardboard box and the ceramic owl on its shelf; the birdcage
// by the door back to the study; the dresser the cat comes out of and the
// locked exit door.
#pragma once

#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: the light switch, the dial drawer (projector inside), the knife.
// In the dark only the switch answers.
class Stage08_01 : public RoomController {
public:
    static platform::Event<int> SelectSt08_01;
    static constexpr int kDigits = 4;
    void bind(platform::Binder& b) override;
    void start() override;

    void TapLight() { SelectSt08_01(3); }
    void TapProjector();
    void GetProjector() { hide(projector); }
    void TapHouChou();
    void GetHouchou() { hide(houchou); }
    void TapInput();
    void InputUp(int id);
    void InputDown(int id);
    void CloseInput();
    void Pull_Open();
    void Pull_Opened();
    bool isDialOpen() const { return shown(pop); }

    platform::Node *taparea = nullptr, *pullobj = nullptr, *projector = nullptr, *houchou = nullptr, *pop = nullptr;
    std::vector<platform::Node*> input_Obj;
    std::vector<int> input_values;
    bool CheckOK = false;

private:
    bool isDark() const { return shown(dark); }
    bool dialAnswers() const { return !isDark() && !CheckOK && !stepPending(); }
    void step(int id, int delta);
    void closeDial();
};

// Room 1: the drawer with a key part, the cardboard box that takes the
// projector, the owl hiding the birdcage key, the withered roses. In the dark
// the room shows the projection once the projector stands in the box.
class Stage08_02 : public RoomController {
public:
    static platform::Event<int> SelectSt08_02;
    void bind(platform::Binder& b) override;
    void Light(bool isOn) override;

    void TapPullObj();
    void TapParts();
    void GetParts() { hide(parts); }
    void TapBox();
    void TapButtery() { SelectSt08_02(2); }
    void DropProjector();
    void TapBrakePoint() { SelectSt08_02(4); }
    void DoBrake();
    void TapKey();
    void GetKey() { hide(key); }
    void TapKabin() { SelectSt08_02(5); }

    platform::Node *taparea = nullptr, *pullobj = nullptr, *parts = nullptr, *box = nullptr, *box02 = nullptr;
    platform::Node *taparea2 = nullptr, *projector = nullptr, *obj01 = nullptr, *obj02 = nullptr, *key = nullptr;
    platform::Node* dark_ng = nullptr;
};

// Room 2: the drawer with the fish chips, the locked birdcage with the other
// key part, the door back to the study.
class Stage08_03 : public RoomController {
public:
    static platform::Event<int> SelectSt08_03;
    void bind(platform::Binder& b) override;

    void TapPullObj();
    void TapChips();
    void GetChips() { hide(chips); }
    void TapCago() { SelectSt08_03(2); }
    void CagoOpen();
    void CagoOpened();
    void TapParts();
    void GetParts() { hide(parts); }
    void TapDoor() { SelectSt08_03(4); }

    platform::Node *taparea = nullptr, *pull_open = nullptr, *chips = nullptr, *taparea2 = nullptr,
                   *kago_open = nullptr, *parts = nullptr;
};

// Room 3: the dresser (its doors open on the cat's hole and the food spot;
// its drawer below holds the memoir page), the ribbon the cat leaves, the
// close-up of the wound ribbon, the exit door.
class Stage08_04 : public RoomController {
public:
    static platform::Event<int> SelectSt08_04;
    void bind(platform::Binder& b) override;

    void TapDresser();
    void TapArea() { SelectSt08_04(1); }
    void DropChips();
    void CatAction();
    void CatAction02();
    void CatAction03();
    // A cat visit cut short by leaving the room ends as it would have.
    void SettleCat();
    void ShowRibon();
    void TapRibon() { SelectSt08_04(2); }
    void RibonChange();
    void TapArea03();
    void TapPaper();
    void GetPaper() { hide(paper); }
    void TapArea02() { SelectSt08_04(3); }
    void OpenDoor();
    void GoalTap() { SelectSt08_04(4); }
    void ShowPop();
    void ClosePop();

    platform::Node *dresser01 = nullptr, *dresser02 = nullptr, *taparea = nullptr, *food = nullptr, *cat01 = nullptr,
                   *cat02 = nullptr, *ribon = nullptr, *ribon02 = nullptr, *taparea3 = nullptr,
                   *dresser02_open = nullptr, *paper = nullptr, *taparea2 = nullptr, *opendoor = nullptr, *pop = nullptr;
    bool isCatAciton = false;
};
