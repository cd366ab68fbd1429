/*
 * Tap handlers switch nodes on and off and report to the scene through one static event per room
 * class, passing a small number that says what was tapped. Where the outcome depends on the
 * selected item or on progress, the handler changes nothing itself: the scene decides and calls
 * back, for instance into TsuboBrake, ChestOpen, DropCard or DoorOpen. The card room alone keeps
 * state besides what its nodes show, the card number per frame in setcards, and hang and GetCard
 * keep nodes and numbers in step. The bind methods tie scene names to these members and
 * operations.
 */
#include "stages/stage05/stage05_rooms.h"

#include "core/progress.h"
#include "platform/node.h"

platform::Event<int> Stage05_01::SelectSt05_01;
platform::Event<int, int> Stage05_02::SelectSt05_02;
platform::Event<int> Stage05_03::SelectSt05_03;
platform::Event<int> Stage05_04::SelectSt05_04;

namespace {
constexpr int kStage = 5;
// King, Joker, Queen, Jack from the left frame: the order the jar's paper gives.
constexpr std::array<int, Stage05_02::kSlots> kCardOrder{1, 4, 2, 3};
}  // namespace

// --- Room 0: the jar and the paper inside --------------------------------------------

void Stage05_01::bind(platform::Binder& b) {
    bindRoom(b);
    // Only the first entry spells out std::pair; the others take its type, a name with the address
    // of the pointer member to fill.
    for (auto [name, ref] : {std::pair{"tsubo", &tsubo}, {"tsubo2", &tsubo2}, {"paper", &paper},
                             {"pop", &pop}, {"pop_1", &pop_1}, {"pop_2", &pop_2}})
        b.field(name, *ref);
    b.op("TapTsubo", &Stage05_01::TapTsubo);
    b.op("TsuboBrake", &Stage05_01::TsuboBrake);
    b.op("TapPaper", &Stage05_01::TapPaper);
    b.op("GetPaper", &Stage05_01::GetPaper);
    b.op("ShowPop", &Stage05_01::ShowPop);
    b.op("TapPop", &Stage05_01::TapPop);
    b.op("ClosePop", &Stage05_01::ClosePop);
}

void Stage05_01::TsuboBrake() {
    playSE("drop");
    hide(tsubo);
    show(tsubo2);
}

// The scene answers 2 by offering the item, and the paper is hidden whatever comes of that.
void Stage05_01::TapPaper() {
    playSE("tap");
    SelectSt05_01(2);
    GetPaper();
}

// 1000 puts the scene into pop mode and the 999 in ClosePop takes it back, so the two have to stay
// paired.
void Stage05_01::ShowPop() {
    playSE("tap");
    SelectSt05_01(1000);
    show(pop);
}

// The paper turns over both ways, so its first face can be read again.
void Stage05_01::TapPop() {
    playSE("tap");
    // Which face is up is read from pop_1 itself, with no separate flag. If neither face is shown,
    // the tap brings up pop_1.
    const bool front = shown(pop_1);
    if (front) {
        hide(pop_1);
        show(pop_2);
    } else {
        hide(pop_2);
        show(pop_1);
    }
}

void Stage05_01::ClosePop() {
    playSE("tap");
    SelectSt05_01(999);
    hide(pop);
}

// --- Room 1: the card paintings ---------------------------------------------------------

void Stage05_02::bind(platform::Binder& b) {
    bindRoom(b);
    b.fields("cards", cards);
    b.fields("dropcards", dropcards);
    b.fields("card_sps", card_sps);
    b.op("TapCard", &Stage05_02::TapCard);
    b.op("TapCardDrop", &Stage05_02::TapCardDrop);
    b.op("SetCorrectCards", &Stage05_02::SetCorrectCards);
}

// Paintings can no longer be taken down once the order is right or the stage is cleared. The event
// carries the card hanging there: with the starting layout, tapping frame 2 sends (2, 2); if frame
// 2 held the Joker it would send (2, 4).
void Stage05_02::TapCard(int id) {
    if (!validSlot(id) || IsCheckOK() || Util::isClearStage(kStage)) return;
    playSE("tap");
    SelectSt05_02(id, setcards[id - 1]);
}

// Empty frames use ids 5 to 8, so tap 7 is slot 3 and reads setcards[2]. The id is sent on
// unconverted, because the scene tells the two kinds of tap apart by its range.
void Stage05_02::TapCardDrop(int id) {
    if (!validSlot(id - kSlots) || IsCheckOK()) return;
    playSE("drop");
    SelectSt05_02(id, setcards[id - kSlots - 1]);
}

// Both node lists are checked before anything changes, so a short list leaves the frame as it was.
// The 0 written at the end marks the slot empty and can never match kCardOrder.
void Stage05_02::GetCard(int id) {
    if (!validSlot(id) || static_cast<int>(cards.size()) < id || static_cast<int>(dropcards.size()) < id) return;
    hide(cards[id - 1]);
    platform::Node* frame = dropcards[id - 1];
    frame->clearPicture();
    // The colour has zero alpha: the empty frame is shown to take taps, not to be seen.
    frame->setColor(ng);
    show(frame);
    setcards[id - 1] = 0;
}

// The single way a card gets into a slot, for DropCard as well as SetCorrectCards. A bad slot,
// card or list size returns before the first change, so nodes and setcards cannot drift apart. It
// does not look at the other slots for the same card.
void Stage05_02::hang(int slot, int card) {
    if (!validSlot(slot) || card < 1 || card > static_cast<int>(card_sps.size()) ||
        static_cast<int>(cards.size()) < slot || static_cast<int>(dropcards.size()) < slot)
        return;
    hide(dropcards[slot - 1]);
    platform::Node* painting = cards[slot - 1];
    painting->setPicture(card_sps[card - 1]->picture().path);
    painting->setColor(ok);
    show(painting);
    setcards[slot - 1] = card;
}

// The position is still the tap id: DropCard(4, 6) hangs the Joker in slot 2.
void Stage05_02::DropCard(int select, int position) { hang(position - kSlots, select); }

// The whole array has to match, so one empty or wrong slot fails. The starting 1, 2, 3, 4 differs
// from 1, 4, 2, 3 in three places.
bool Stage05_02::IsCheckOK() const { return setcards == kCardOrder; }

// Overwrites the slots one by one, so a card may hang twice on the way: 1, 2, 3, 4 becomes 1, 4,
// 3, 4, then 1, 4, 2, 4, then 1, 4, 2, 3. No event is sent, so the scene has to set its own
// isCardSet.
void Stage05_02::SetCorrectCards() {
    for (int slot = 1; slot <= kSlots; ++slot) hang(slot, kCardOrder[slot - 1]);
}

// --- Room 2: the two cabinets ------------------------------------------------------------

void Stage05_03::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"chestarea", &chestarea}, {"chestobj", &chestobj}, {"hammer", &hammer},
                             {"chestarea2", &chestarea2}, {"chestobj2", &chestobj2}, {"chestbook", &chestbook}})
        b.field(name, *ref);
    b.op("TapChest", &Stage05_03::TapChest);
    b.op("ChestOpen", &Stage05_03::ChestOpen);
    b.op("TapHammer", &Stage05_03::TapHammer);
    b.op("GetHammer", &Stage05_03::GetHammer);
    b.op("TapChest02", &Stage05_03::TapChest02);
    b.op("CloseChest02", &Stage05_03::CloseChest02);
    b.op("TapChestBook", &Stage05_03::TapChestBook);
    b.op("GetChestBook", &Stage05_03::GetChestBook);
}

// Called by the scene once the right item is selected; TapChest alone only reports the tap.
void Stage05_03::ChestOpen() {
    playSE("door_unlock");
    hide(chestarea);
    show(chestobj);
}

void Stage05_03::TapHammer() {
    GetHammer();
    SelectSt05_03(2);
}

// Needs no item and sends no event. Together with CloseChest02 it keeps one of the closed and open
// views visible, and neither touches chestbook.
void Stage05_03::TapChest02() {
    playSE("drop");
    show(chestobj2);
    hide(chestarea2);
}

void Stage05_03::CloseChest02() {
    playSE("drop");
    hide(chestobj2);
    show(chestarea2);
}

void Stage05_03::TapChestBook() {
    GetChestBook();
    SelectSt05_03(3);
}

// --- Room 3: the carpet, the exit door, the way back ---------------------------------------

void Stage05_04::bind(platform::Binder& b) {
    bindRoom(b);
    for (auto [name, ref] : {std::pair{"carpet", &carpet}, {"zenmai", &zenmai}, {"doorArea", &doorArea},
                             {"doorOpen", &doorOpen}})
        b.field(name, *ref);
    b.op("TapCarpet", &Stage05_04::TapCarpet);
    b.op("TapZenmai", &Stage05_04::TapZenmai);
    b.op("GetZenmai", &Stage05_04::GetZenmai);
    b.op("TapDoor", &Stage05_04::TapDoor);
    b.op("DoorOpen", &Stage05_04::DoorOpen);
    b.op("TapOpenDoor", &Stage05_04::TapOpenDoor);
    b.op("TapDoor2", &Stage05_04::TapDoor2);
}

void Stage05_04::TapCarpet() {
    playSE("push");
    hide(carpet);
}

// The key lies under the carpet: out of reach until the carpet is lifted.
void Stage05_04::TapZenmai() {
    if (shown(carpet)) return;
    GetZenmai();
    SelectSt05_04(1);
}

// The carpet is already gone when TapZenmai calls this. Hiding it here too keeps the room
// consistent when the operation runs on its own.
void Stage05_04::GetZenmai() {
    hide(zenmai);
    hide(carpet);
}

// Reached only after the scene has checked the card order. Leaving is a separate tap, TapOpenDoor.
void Stage05_04::DoorOpen() {
    hide(doorArea);
    show(doorOpen);
}

QUORRIN_COMPONENT(Stage05_01)
QUORRIN_COMPONENT(Stage05_02)
QUORRIN_COMPONENT(Stage05_03)
QUORRIN_COMPONENT(Stage05_04)
