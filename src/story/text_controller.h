// The typewriter of the story player: reveals a line at a fixed pace on game
// time and plays the typing sound while characters appear.
//
// The label gets the whole line at once and only its visible length grows,
// so the renderer lays the line out once and nothing moves while it types.
#pragma once

#include <string>

#include "platform/component.h"

class TextController : public platform::Component {
public:
    // Seconds per character; characters are counted in UTF-16 units, as the
    // scripts were written for.
    float intervalForCharacterDisplay = 0.1f;

    std::string currentText;
    float timeUntilDisplay = 0;   // typing time of the whole line
    double timeElapsed = 1;       // game time at which the line started
    int lastUpdateCharacter = -1;
    bool isTextSound = false;     // the typing sound is running
    bool quiet = false;           // no typing sound (lines flashing past in a skip)

    // The label that receives the text. Optional in the layout: the story
    // view hands over its message label when this is left unbound.
    platform::Node* _uiText = nullptr;

    void bind(platform::Binder& b) override;
    void update() override;

    void SetNextLine(const std::string& text);
    // Strictly after the last character's time, so a line set in this frame
    // is never complete yet (the tap that set it cannot also skip it).
    bool IsCompleteDisplayText() const;
    // The rest of the line appears at the next frame.
    void ForceCompleteDisplayText();

    // Characters (UTF-16 units) the label shows now.
    int visibleUnits() const;

private:
    void startTextSound();
    void stopTextSound();
};
