// The option overlay ("Option"): the sound switch, the text speed, store pages, the
// maker's pages, credits.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class OptionView : public platform::Component {
public:
    // 999 close.
    static platform::Event<int> Option_Select;

    void bind(platform::Binder& b) override;
    bool onBack() override;
    void awake() override;

    void CloseOption();
    void TapStaff();
    // Turns the player's sound switch over and shows its new state.
    void TapSound();
    // Moves the text speed on to the next (slow, normal, fast, instant) and shows it.
    void TapTextSpeed();
    // 3 this game's store page, 4 the maker's site, 5 support, 6 the short
    // link, 7 the maker's other game; other values only play the sound.
    void OpenWeb(int v);

    // The credits card the staff button toggles (optional in the layout).
    platform::Node* staff = nullptr;
    // The sound switch's caption (optional in the layout).
    platform::Node* sound_label = nullptr;
    // The text speed switch's caption (optional in the layout).
    platform::Node* text_speed_label = nullptr;

private:
    void showSoundState();
    void showTextSpeed();
};
