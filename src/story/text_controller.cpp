#include "story/text_controller.h"

#include <algorithm>

#include "audio/se_const.h"
#include "audio/sound_control.h"
#include "platform/engine.h"
#include "platform/text_layout.h"
#include "story/text_speed.h"

void TextController::bind(platform::Binder& b) { b.field("_uiText", _uiText, false); }

void TextController::SetNextLine(const std::string& text) {
    currentText = text;
    // The player's text speed scales the pace; at Normal the factor is exactly 1.
    const float interval = intervalForCharacterDisplay * TextSpeed::scale(TextSpeed::current());
    timeUntilDisplay = interval * static_cast<float>(platform::utf16Length(text));
    timeElapsed = engine().time();
    lastUpdateCharacter = -1;
    // A line set from a timer or routine starts typing after this frame's updates.
    engine().requestFrames();
    if (_uiText) {
        _uiText->setText(text);
        _uiText->editLabel().visibleUnits = 0;
    }
}

bool TextController::IsCompleteDisplayText() const {
    return engine().time() > timeElapsed + static_cast<double>(timeUntilDisplay);
}

void TextController::ForceCompleteDisplayText() { timeUntilDisplay = 0; }

int TextController::visibleUnits() const {
    if (!_uiText) return 0;
    const int v = _uiText->label().visibleUnits;
    return v < 0 ? platform::utf16Length(_uiText->text()) : v;
}

void TextController::update() {
    // The window build idles when nothing moves; typing has to keep it drawing.
    if (!IsCompleteDisplayText()) engine().requestFrames();

    const int length = platform::utf16Length(currentText);
    // A zero typing time (empty or forced line) means the whole line.
    const double fraction =
        timeUntilDisplay > 0
            ? std::clamp((engine().time() - timeElapsed) / static_cast<double>(timeUntilDisplay), 0.0, 1.0)
            : 1.0;
    const int n = static_cast<int>(fraction * length);
    if (n != lastUpdateCharacter) {
        if (n > 0) {
            if (!isTextSound && !quiet && !SoundControl::Instance()->isPlaying()) startTextSound();
            if (_uiText) _uiText->editLabel().visibleUnits = n;
            lastUpdateCharacter = n;
        } else if (isTextSound) {
            stopTextSound();
        }
    }
    if (IsCompleteDisplayText() && isTextSound) stopTextSound();
}

void TextController::startTextSound() {
    SoundControl::Instance()->playSE(SEConst::SE_text, false);
    isTextSound = true;
}

void TextController::stopTextSound() {
    SoundControl::Instance()->StopSE();
    isTextSound = false;
}

QUORRIN_COMPONENT(TextController)
