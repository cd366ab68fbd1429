// The hallway, left to right: the expensive jar (the hammer breaks it open on
// a memoir page and the paper of the card order), the four card paintings,
// the two cabinets (the locked one holds the hammer, the other the plant
// encyclopedia), and the carpet over the wind-up key between the exit door
// and the passage back to the child's room.
#pragma once

#include <array>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"
#include "stage/room_controller.h"

// Room 0: the jar, whole or broken; the memoir page and the card-order paper
// lie in its shards, the paper opens a close-up with two faces.
class Stage05_01 : public RoomController {
public:
    static platform::Event<int> SelectSt05_01;
    void bind(platform::Binder& b) override;

    void TapTsubo() { SelectSt05_01(1); }
    void TsuboBrake();
    void TapPaper();
    void GetPaper() { hide(paper); }
    void ShowPop();
    void TapPop();
    void ClosePop();

    platform::Node *tsubo = nullptr, *tsubo2 = nullptr, *paper = nullptr;
    platform::Node *pop = nullptr, *pop_1 = nullptr, *pop_2 = nullptr;
};

// Room 1: four frames, each holding a card painting or standing empty. The
// event carries the tap id (1..4 a painting, 5..8 an empty frame) and the
// card now in that slot (0 none, 1 King, 2 Queen, 3 Jack, 4 Joker).
class Stage05_02 : public RoomController {
public:
    static platform::Event<int, int> SelectSt05_02;
    static constexpr int kSlots = 4;
    void bind(platform::Binder& b) override;

    void TapCard(int id);
    void TapCardDrop(int id);
    void GetCard(int id);
    void DropCard(int select, int position);
    bool IsCheckOK() const;
    void SetCorrectCards();

    std::vector<platform::Node*> cards;      // the hung paintings, by slot
    std::vector<platform::Node*> dropcards;  // the empty frames' tap areas, by slot
    std::vector<platform::Node*> card_sps;   // the card pictures, by card number - 1
    platform::Color ok{1, 1, 1, 1};
    platform::Color ng{1, 1, 1, 0};
    std::array<int, kSlots> setcards{1, 2, 3, 4};

private:
    static bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }
    void hang(int slot, int card);
};

// Room 2: the locked cabinet (the hammer) and the cabinet that opens freely
// (the plant encyclopedia).
class Stage05_03 : public RoomController {
public:
    static platform::Event<int> SelectSt05_03;
    void bind(platform::Binder& b) override;

    void TapChest() { SelectSt05_03(1); }
    void ChestOpen();
    void TapHammer();
    void GetHammer() { hide(hammer); }
    void TapChest02();
    void CloseChest02();
    void TapChestBook();
    void GetChestBook() { hide(chestbook); }

    platform::Node *chestarea = nullptr, *chestobj = nullptr, *hammer = nullptr;
    platform::Node *chestarea2 = nullptr, *chestobj2 = nullptr, *chestbook = nullptr;
};

// Room 3: the carpet over the wind-up key, the exit door, the way back.
class Stage05_04 : public RoomController {
public:
    static platform::Event<int> SelectSt05_04;
    void bind(platform::Binder& b) override;

    void TapCarpet();
    void TapZenmai();
    void GetZenmai();
    void TapDoor() { SelectSt05_04(2); }
    void DoorOpen();
    void TapOpenDoor() { SelectSt05_04(3); }
    void TapDoor2() { SelectSt05_04(4); }

    platform::Node *carpet = nullptr, *zenmai = nullptr, *doorArea = nullptr, *doorOpen = nullptr;
};
