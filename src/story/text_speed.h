// How fast the story types its lines, chosen in the options and kept under
// its own key (delete-all removes it). Absent reads as Normal, the pace the
// scripts were written for.
#pragma once

#include <string>

namespace TextSpeed {

constexpr const char* kKey = "TEXT_SPEED_KEY";  // 0 normal, 1 slow, 2 fast, 3 instant

enum class Speed { Normal = 0, Slow = 1, Fast = 2, Instant = 3 };

Speed current();
void set(Speed s);
// The next speed a tap on the options' switch gives: slow, normal, fast, instant, slow ...
Speed next(Speed s);
// Factor on the seconds per character: 1 for Normal, 0 for Instant.
float scale(Speed s);
// The switch's caption, "文字速度：ふつう".
std::string caption(Speed s);

}  // namespace TextSpeed
