/*
 * Lets the player change sound and text speed, open web pages and see the credits. The view keeps
 * no copy of the settings: each tap writes to SoundSwitch or TextSpeed, and the caption is then
 * read back from there. Closing is only announced, as 999 through Option_Select; the overlay does
 * not hide itself.
 */
#include "stage/dialogs/option_view.h"

#include "audio/sound_switch.h"
#include "core/config.h"
#include "core/objects.h"
#include "platform/engine.h"
#include "story/text_speed.h"

platform::Event<int> OptionView::Option_Select;

void OptionView::bind(platform::Binder& b) {
    b.field("staff", staff, false);
    b.field("sound_label", sound_label, false);
    b.field("text_speed_label", text_speed_label, false);
    b.op("TapTextSpeed", &OptionView::TapTextSpeed);
    b.op("TapSound", &OptionView::TapSound);
    b.op("CloseOption", &OptionView::CloseOption);
    b.op("TapStaff", &OptionView::TapStaff);
    b.op("OpenWeb", &OptionView::OpenWeb);
}

// Fills both captions from the current settings, so they are right before the first tap.
void OptionView::awake() {
    showSoundState();
    showTextSpeed();
}

void OptionView::showTextSpeed() {
    if (text_speed_label) text_speed_label->setText(TextSpeed::caption(TextSpeed::current()));
}

void OptionView::TapTextSpeed() {
    Util::PlayTap();
    // Has to come before showTextSpeed, which reads the current speed again for the caption.
    TextSpeed::set(TextSpeed::next(TextSpeed::current()));
    showTextSpeed();
}

void OptionView::showSoundState() {
    if (sound_label) sound_label->setText(SoundSwitch::isOn() ? "サウンド：オン" : "サウンド：オフ");
}

void OptionView::TapSound() {
    Util::PlayTap();
    SoundSwitch::set(!SoundSwitch::isOn());
    showSoundState();
}

void OptionView::CloseOption() {
    Util::PlayTap();
    Option_Select(999);
}

void OptionView::TapStaff() {
    Util::PlayTap();
    // One operation both opens and closes the card, which is why onBack can use it to close the
    // credits.
    if (staff) staff->setActive(!staff->activeSelf());
}

void OptionView::OpenWeb(int v) {
    Util::PlayTap();
    auto& engine = platform::Engine::current();
    const GameConfig& c = GameConfig::get();
    switch (v) {
    // Anything that is not Android gets the iOS page here, whereas cases 6 and 7 test for iOS and
    // give everything else the Android link.
    case 3: engine.openURL(engine.isAndroid() ? c.store.android : c.store.ios); break;
    case 4: engine.openURL(c.webSite); break;
    case 5: engine.openURL(c.supportPage); break;
    case 6: engine.openURL(engine.isIOS() ? c.shortLink.ios : c.shortLink.android); break;
    case 7: engine.openURL(engine.isIOS() ? c.otherGame.ios : c.otherGame.android); break;
    default: break;
    }
}

// The credits card closes first (its own tap), then the options.
bool OptionView::onBack() {
    // A layout without a credits card counts as closed, so back goes straight to CloseOption.
    const bool creditsOpen = staff && staff->activeSelf();
    return engine().tapReachable(*this, platform::Engine::boundTo({creditsOpen ? "TapStaff" : "CloseOption"}));
}

QUORRIN_COMPONENT(OptionView)
