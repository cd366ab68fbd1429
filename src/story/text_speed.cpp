/*
 * Stores the chosen typing pace as an integer and turns it into the factor
 * TextController::SetNextLine reads once per line, so a change takes effect from the next line
 * set.
 */
#include "story/text_speed.h"

#include "platform/store.h"

namespace TextSpeed {

Speed current() {
    const int v = KeyValueStore::GetInt(kKey, 0);
    // A stored number outside 0 to 3, say 7, reads as Normal, so the cast always gives a named
    // speed.
    return v >= 0 && v <= 3 ? static_cast<Speed>(v) : Speed::Normal;
}

void set(Speed s) { KeyValueStore::SetInt(kKey, static_cast<int>(s)); }

Speed next(Speed s) {
    switch (s) {
    case Speed::Slow: return Speed::Normal;
    case Speed::Normal: return Speed::Fast;
    case Speed::Fast: return Speed::Instant;
    case Speed::Instant: return Speed::Slow;
    }
    return Speed::Normal;
}

float scale(Speed s) {
    switch (s) {
    case Speed::Slow: return 1.5f;
    case Speed::Fast: return 0.4f;
    // Makes the line's typing time 0, which TextController::update treats as fully shown.
    case Speed::Instant: return 0.0f;
    case Speed::Normal: break;
    }
    return 1.0f;
}

std::string caption(Speed s) {
    // Stays for Normal, which has no test below.
    const char* name = "ふつう";
    if (s == Speed::Slow) name = "おそい";
    if (s == Speed::Fast) name = "はやい";
    if (s == Speed::Instant) name = "瞬間";
    return std::string("文字速度：") + name;
}

}  // namespace TextSpeed
