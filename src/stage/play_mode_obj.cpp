/*
 * Turns taps on the bar into the static events and switches its parts on and off. Three separate
 * flags make up its look: the bar's own object, the arrow group and the menu buttons. The single
 * arrows inside the group are set apart from these by LoadMoveParts, so a change of mode leaves
 * them as the room position set them.
 */
#include "stage/play_mode_obj.h"

#include "core/objects.h"
#include "platform/node.h"

platform::Event<> PlayModeObj::SelectRight;
platform::Event<> PlayModeObj::SelectLeft;
platform::Event<> PlayModeObj::ShowItemView;
platform::Event<> PlayModeObj::ShowMenu;

void PlayModeObj::bind(platform::Binder& b) {
    b.field("Title", Title);
    b.field("MoveParts", MoveParts);
    b.field("MoveParts_Left", MoveParts_Left);
    b.field("MoveParts_Right", MoveParts_Right);
    b.fields("menuBtns", menuBtns);
    b.op("TapRight", &PlayModeObj::TapRight);
    b.op("TapLeft", &PlayModeObj::TapLeft);
    b.op("TapItemView", &PlayModeObj::TapItemView);
    b.op("TapMenu", &PlayModeObj::TapMenu);
}

void PlayModeObj::onDestroy() {
    Util::DestroyReferenced({Title, MoveParts, MoveParts_Left, MoveParts_Right});
    Util::DestroyReferenced(menuBtns);
}

void PlayModeObj::SetTitle(const std::string& txt) {
    if (Title) Title->setText(txt);
}

void PlayModeObj::TapRight() {
    Util::PlayTap();
    SelectRight();
}

void PlayModeObj::TapLeft() {
    Util::PlayTap();
    SelectLeft();
}

void PlayModeObj::TapItemView() {
    Util::PlayTap();
    ShowItemView();
}

void PlayModeObj::TapMenu() {
    Util::PlayTap();
    ShowMenu();
}

// Reads the group's own flag and not its visibility; a bar without an arrow group counts as not in
// default mode.
bool PlayModeObj::IsMovePartsShow() const { return MoveParts && MoveParts->activeSelf(); }

void PlayModeObj::ShowDefaultMode() {
    if (MoveParts) MoveParts->setActive(true);
    node().setActive(true);
    for (platform::Node* b : menuBtns)
        if (b) b->setActive(true);
}

// The bar's object stays active here, so the title is left alone while the arrows and menu buttons
// go.
void PlayModeObj::ShowPopMode() {
    if (MoveParts) MoveParts->setActive(false);
    node().setActive(true);
    for (platform::Node* b : menuBtns)
        if (b) b->setActive(false);
}

void PlayModeObj::HideAllParts() { node().setActive(false); }

void PlayModeObj::LoadMoveParts(int position_id) {
    // Both arrows are needed; with one unbound, neither is changed.
    if (!MoveParts_Left || !MoveParts_Right) return;
    // Position 0 leaves only the right arrow, 3 only the left, and 1 and 2 have both.
    switch (position_id) {
        case 0:
            MoveParts_Right->setActive(true);
            MoveParts_Left->setActive(false);
            break;
        case 1:
        case 2:
            MoveParts_Right->setActive(true);
            MoveParts_Left->setActive(true);
            break;
        case 3:
            MoveParts_Left->setActive(true);
            MoveParts_Right->setActive(false);
            break;
        default:
            break;  // not a room position: the arrows stay as they are
    }
}

QUORRIN_COMPONENT(PlayModeObj)
