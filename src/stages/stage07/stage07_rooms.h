// The study, left to right: the father's desk under his framed licence, with
// the door back to the dining room; the bookcase and the locked box; the
// wall clock, the box its hand opens and the exit door without its knob;
// 桜田 on the floor with the bottle, the picture frame, the father's phone and
// his diary.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "stage/room_controller.h"

// Room 0: two puzzle pieces, the fast charger, the memoir page, the crumpled
// exam result, the door back. Nothing here reacts before 桜田 was found.
class Stage07_01 : public RoomController {
public:
    static platform::Event<int> SelectSt07_01;
    void bind(platform::Binder& b) override;

    void TapPiece();
    void TapPiece02();
    void TapCharger();
    void TapPaper();
    void TapPaper02();
    void TapDoor() { SelectSt07_01(6); }
    void GetPiece() { hide(piece); }
    void GetPiece02() { hide(piece2); }
    void GetCharger() { hide(buttery_charger); }
    void GetPaper() { hide(paper); }
    void GetPaper02() { hide(paper2); }

    platform::Node *piece = nullptr, *piece2 = nullptr, *buttery_charger = nullptr;
    platform::Node *paper = nullptr, *paper2 = nullptr;
};

// Room 1: a puzzle piece on the bookcase and the box the key opens, with the
// doorknob inside.
class Stage07_02 : public RoomController {
public:
    static platform::Event<int> SelectSt07_02;
    void bind(platform::Binder& b) override;

    void TapPiece();
    void GetPiece() { hide(piece); }
    void TapArea() { SelectSt07_02(3); }
    void BoxOpen();
    void TapDoorNobu();
    void GetDoorNobu() { hide(doornobu); }

    platform::Node *piece = nullptr, *taparea = nullptr, *box_obj = nullptr, *doornobu = nullptr;
};

// Room 2: the clock whose hand, turned 3 → 6 → 9 → 6 → 3, opens the box below
// it (the key inside), and the exit door waiting for its knob.
class Stage07_03 : public RoomController {
public:
    static platform::Event<int> SelectSt07_03;
    static constexpr int kStartPosition = 3;
    void bind(platform::Binder& b) override;
    void start() override;

    void ShowPop();
    void ClosePop();
    void TapObj(int id);
    void OpenBox();
    void OpenBox02();
    void TapKey();
    void GetKey() { hide(key); }
    void TapDropDoorArea() { SelectSt07_03(2); }
    void DropNobu();
    void TapDoorNobu();
    void TapDoor() { SelectSt07_03(3); }

    platform::Node *pop = nullptr, *box_area = nullptr, *box_open = nullptr, *key = nullptr;
    platform::Node *door_area = nullptr, *door_nobu = nullptr, *door_obj = nullptr;
    std::vector<platform::Node*> clockObj;
    // The wall clock's own hand in the room, one picture per position: it
    // shows wherever the close-up's hand was last turned.
    std::vector<platform::Node*> clock_hands;
    bool CheckOK = false;
    std::vector<int> clock_input;

private:
    void closeClock();
    void showHand(int position);
};

// Room 3: 桜田 and the bottle, the frame with four slots and one loose
// piece, her own dead phone, the father's phone (charged, then unlocked by
// the wedding anniversary) and his diary.
class Stage07_04 : public RoomController {
public:
    static platform::Event<int> SelectSt07_04;
    static constexpr int kSlots = 4;
    static constexpr int kPassLength = 4;
    // The room event of her phone: above the frame slots, listed by no
    // reaction but the smartphone pick-up.
    static constexpr int kMobilePickUp = 6;
    void bind(platform::Binder& b) override;
    void start() override;

    void TapPiece();
    void GetPiece() { hide(piece); }
    void TapDropPiece(int id) { SelectSt07_04(id); }
    void DoDropPiece(int id);
    void TapMobile() { SelectSt07_04(1001); }
    void TapMobile02();
    void GetMobile02() { hide(mobile02); }
    void ShowSmartView();
    void HideSmartView();
    void SmartUpDown(bool isUp);
    void InputPass(int v);
    void Reset();
    void ShowDialyView();
    void TapDialy();
    void HideDialyView();
    void TapPerson() { SelectSt07_04(3000); }
    void TapPetbotol() { SelectSt07_04(2500); }
    void Charged() { isChargedSmart = true; }
    bool IsCharged() const { return isChargedSmart; }
    void ChargeSmart();
    // The two later steps of the charge: the charger lands, then the battery is full.
    void ChargeLanded();
    void ChargeFinished();

    platform::Node *piece = nullptr, *mobile = nullptr, *mobile02 = nullptr, *smartview = nullptr;
    platform::Node *smart_buttery = nullptr, *smart_buttery_start = nullptr;
    platform::Node *dialy_pop = nullptr, *dialy01 = nullptr, *dialy02 = nullptr;
    std::vector<platform::Node*> drop_areas, drop_pieces, smart_step, smart_text;
    bool isChargedSmart = false;
    bool isSmartOK = false;
    bool isAnimation = false;
    std::vector<int> inputPass;

private:
    void showScreen(int index);
    void showDigits();
};
