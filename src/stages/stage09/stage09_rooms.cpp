/*
 * Runs the taps of the four workroom rooms by showing and hiding nodes and raising numbers on each
 * room's static event. Simple drawers and doors change at once, while a tap on something locked
 * only raises its number, and a separate opening method swaps the nodes when called. Close-ups
 * raise 1000 on opening and 999 on closing, and the two must stay paired. The piano alone keeps
 * progress between taps: the notes played so far, and a flag that is set once the melody is right.
 */
#include "stages/stage09/stage09_rooms.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/node.h"

platform::Event<int> Stage09_01::SelectSt09_01;
platform::Event<int> Stage09_02::SelectSt09_02;
platform::Event<int> Stage09_03::SelectSt09_03;
platform::Event<int> Stage09_04::SelectSt09_04;

namespace {
// ド ミ ソ ラ: the notes that the staff paper puts on the sheet's marks.
constexpr std::array<std::string_view, 4> kMelody = {"ド", "ミ", "ソ", "ラ"};
constexpr double kBoxOpenDelay = 1.0;
}  // namespace

// --- Room 0: the bookshelf, the chess table, the memoir page, the door -------------

void Stage09_01::bind(platform::Binder& b) {
    bindRoom(b);
    b.fields("book", book);
    b.field("bookpop", bookpop);
    b.field("ches", ches);
    b.field("pop", pop);
    b.field("paper", paper);
    b.op("TapBook", &Stage09_01::TapBook);
    b.op("ShowBookPop", &Stage09_01::ShowBookPop);
    b.op("HideBookPop", &Stage09_01::HideBookPop);
    b.op("TapPrimer", &Stage09_01::TapPrimer);
    b.op("GetPrimer", &Stage09_01::GetPrimer);
    b.op("TapChes", &Stage09_01::TapChes);
    b.op("ClosePop", &Stage09_01::ClosePop);
    b.op("TapKey", &Stage09_01::TapKey);
    b.op("GetKey", &Stage09_01::GetKey);
    b.op("TapPaper", &Stage09_01::TapPaper);
    b.op("GetPaper", &Stage09_01::GetPaper);
    b.op("TapDoor", &Stage09_01::TapDoor);
}

// Swaps the book in place for the pulled-out one. The size checks let a short list through: with
// one entry the book is hidden and nothing replaces it.
void Stage09_01::TapBook() {
    playSE("tap");
    if (!book.empty()) hide(book[0]);
    if (book.size() > 1) show(book[1]);
}

void Stage09_01::ShowBookPop() {
    playSE("tap");
    show(bookpop);
    SelectSt09_01(1000);
}

void Stage09_01::HideBookPop() {
    playSE("tap");
    hide(bookpop);
    SelectSt09_01(999);
}

// The close-up is shut first, so listeners receive 999 before 1, and the book nodes go last.
void Stage09_01::TapPrimer() {
    HideBookPop();
    SelectSt09_01(1);
    GetPrimer();
}

// The primer leaves the shelf: neither the book in place nor the pulled-out
// one is shown again.
void Stage09_01::GetPrimer() {
    for (platform::Node* b : book) hide(b);
}

void Stage09_01::TapChes() {
    // GetKey hides this same node, so once the key is taken the table no longer opens its
    // close-up.
    if (!shown(ches)) return;
    playSE("tap");
    show(pop);
    SelectSt09_01(1000);
}

void Stage09_01::ClosePop() {
    playSE("tap");
    hide(pop);
    SelectSt09_01(999);
}

void Stage09_01::TapKey() {
    ClosePop();
    SelectSt09_01(2);
    GetKey();
}

void Stage09_01::TapPaper() {
    SelectSt09_01(3);
    GetPaper();
}

// --- Room 1: the staff paper, the drawer, the medical books ------------------------

void Stage09_02::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("paper", paper);
    b.field("taparea", taparea);
    b.field("pullobj", pullobj);
    b.field("pullobj2", pullobj2);
    b.field("shohou", shohou);
    b.op("MusicPaper", &Stage09_02::MusicPaper);
    b.op("GetMusicPaper", &Stage09_02::GetMusicPaper);
    b.op("TapArea", &Stage09_02::TapArea);
    b.op("TapArea02", &Stage09_02::TapArea02);
    b.op("TapArea02_Open", &Stage09_02::TapArea02_Open);
    b.op("TapShohou", &Stage09_02::TapShohou);
    b.op("GetShohou", &Stage09_02::GetShohou);
    b.op("TapArea03", &Stage09_02::TapArea03);
    b.op("TapArea04", &Stage09_02::TapArea04);
}

// The paper is hidden before 1 goes out, the reverse of TapPaper in room 0, so a listener finds it
// already gone.
void Stage09_02::MusicPaper() {
    GetMusicPaper();
    SelectSt09_02(1);
}

void Stage09_02::TapArea() {
    playSE("drop");
    hide(taparea);
    show(pullobj);
}

// TapArea02 only raises 2; the panel gives way to the prescription here, without a further signal.
void Stage09_02::TapArea02_Open() {
    playSE("door_unlock");
    hide(pullobj2);
    show(shohou);
}

void Stage09_02::TapShohou() {
    GetShohou();
    SelectSt09_02(3);
}

// --- Room 2: the piano, the melody, the box -----------------------------------------

void Stage09_03::bind(platform::Binder& b) {
    bindRoom(b);
    b.field("taparea", taparea);
    b.field("taparea2", taparea2);
    b.field("pop", pop);
    b.field("box", box);
    b.field("cardkey", cardkey);
    b.fields("pianoObj", pianoObj);
    b.op("TapArea", &Stage09_03::TapArea);
    b.op("TapArea_Open", &Stage09_03::TapArea_Open);
    b.op("ShowPop", &Stage09_03::ShowPop);
    b.op("ClosePop", &Stage09_03::ClosePop);
    b.op("TapObj", &Stage09_03::TapObj);
    // TapObj schedules the opening by this same string, so the two have to be changed together.
    b.op("OpenBox", &Stage09_03::OpenBox);
    b.op("OpenBox02", &Stage09_03::OpenBox02);
    b.op("TapCardKey", &Stage09_03::TapCardKey);
    b.op("GetCardKey", &Stage09_03::GetCardKey);
}

// A half-played melody does not carry over a start; CheckOK is left as it is.
void Stage09_03::start() { piano_input.clear(); }

void Stage09_03::TapArea_Open() {
    playSE("door_unlock");
    hide(taparea);
    show(taparea2);
}

void Stage09_03::ShowPop() {
    // Set by the finished melody or by OpenBox02, after which the keyboard stays shut.
    if (CheckOK) return;
    playSE("tap");
    SelectSt09_03(1000);
    show(pop);
}

void Stage09_03::ClosePop() {
    if (stepPending()) return;  // the box is opening
    closePop();
}

void Stage09_03::closePop() {
    playSE("tap");
    SelectSt09_03(999);
    hide(pop);
}

// One note of the melody: a right beginning waits for more, the whole melody
// opens the box a second later, anything else sounds wrong and starts over.
void Stage09_03::TapObj(int id) {
    // CheckOK is already true during the second before the box opens, so further keys are ignored
    // and cannot schedule a second opening.
    if (CheckOK || id < 0 || id >= kKeys) return;
    // Ids count from 0 and the sounds from 1: id 0 plays piano_1, id 6 plays piano_7.
    playSE("piano_" + std::to_string(id + 1));
    piano_input.push_back(doremi[id]);
    const std::size_t n = piano_input.size();
    // The length test must come first, because std::equal reads as many notes from kMelody as were
    // played. Ids 0, 2, 4 give ド ミ ソ, which is on track with n = 3 and waits; id 5 adds ラ and
    // solves it.
    const bool onTrack = n <= kMelody.size() && std::equal(piano_input.begin(), piano_input.end(), kMelody.begin());
    if (onTrack && n < kMelody.size()) return;
    if (onTrack) {
        CheckOK = true;
        playSE("ok");
        scheduleStep("OpenBox", kBoxOpenDelay, pop);
        return;
    }
    playSE("ng");
    // The wrong note is dropped too, even if it could begin the melody: after 0, 0 the list is
    // empty, and 2, 4, 5 do not finish it.
    piano_input.clear();
}

// The close-up closes with the unlock sound instead of its tap.
void Stage09_03::OpenBox() {
    playSE("door_unlock");
    SelectSt09_03(999);
    hide(pop);
    show(box);
}

// Puts the box straight into its solved state, with no sound, signal or delay. CheckOK has to be
// set here since TapObj did not do it.
void Stage09_03::OpenBox02() {
    CheckOK = true;
    show(box);
}

void Stage09_03::TapCardKey() {
    SelectSt09_03(2);
    GetCardKey();
}

// --- Room 3: the closet, the sheet, the cabinet and the card-key box ------------------

void Stage09_04::bind(platform::Binder& b) {
    bindRoom(b);
    // The first entry has to spell out std::pair: the loop takes its element type from it, and the
    // bare braces after it convert to that type. The pairs hold addresses of the members, so *ref
    // binds the member itself and not a copy of its null value.
    for (auto [name, ref] : {std::pair{"taparea", &taparea}, {"chest_obj", &chest_obj}, {"taparea2", &taparea2},
                             {"chest_obj2", &chest_obj2}, {"taparea3", &taparea3}, {"box_open", &box_open},
                             {"key", &key}, {"pop", &pop}})
        b.field(name, *ref);
    b.fields("pop_papaers", pop_papaers);
    b.op("TapAreaOpen", &Stage09_04::TapAreaOpen);
    b.op("TapArea", &Stage09_04::TapArea);
    b.op("TapArea4", &Stage09_04::TapArea4);
    b.op("ShowPop", &Stage09_04::ShowPop);
    b.op("HidePop", &Stage09_04::HidePop);
    b.op("TapPaper", &Stage09_04::TapPaper);
    b.op("ChangePaper", &Stage09_04::ChangePaper);
    b.op("TapArea2", &Stage09_04::TapArea2);
    b.op("TapArea3", &Stage09_04::TapArea3);
    b.op("TapArea3_Open", &Stage09_04::TapArea3_Open);
    b.op("TapKey", &Stage09_04::TapKey);
    b.op("GetKey", &Stage09_04::GetKey);
}

// Changes the nodes silently and raises nothing; the neighbouring TapAreaOpen is the one that
// signals, with 4.
void Stage09_04::TapArea() {
    hide(taparea);
    show(chest_obj);
}

void Stage09_04::ShowPop() {
    playSE("tap");
    show(pop);
    SelectSt09_04(1000);
}

void Stage09_04::HidePop() {
    playSE("tap");
    hide(pop);
    SelectSt09_04(999);
}

// Replaces the bare sheet with the one carrying the staff paper. The close-up itself is left open
// or shut as it was, and a list with fewer than two entries shows no replacement.
void Stage09_04::ChangePaper() {
    playSE("drop");
    if (!pop_papaers.empty()) hide(pop_papaers[0]);
    if (pop_papaers.size() > 1) show(pop_papaers[1]);
}

void Stage09_04::TapArea2() {
    playSE("door_open");
    hide(taparea2);
    show(chest_obj2);
}

// TapArea3 merely raises 3; this swaps the closed box for the open one.
void Stage09_04::TapArea3_Open() {
    playSE("door_unlock");
    hide(taparea3);
    show(box_open);
}

void Stage09_04::TapKey() {
    GetKey();
    SelectSt09_04(2);
}

QUORRIN_COMPONENT(Stage09_01)
QUORRIN_COMPONENT(Stage09_02)
QUORRIN_COMPONENT(Stage09_03)
QUORRIN_COMPONENT(Stage09_04)
