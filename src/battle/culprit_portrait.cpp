/*
 * Switches the culprit's picture and fades it by tweening only the alpha of the node's colour, so
 * its tint is kept.
 */
#include "battle/culprit_portrait.h"

#include <string>

#include "platform/node.h"

namespace culprit {
namespace {
void setAlpha(platform::Node* chara, float a) {
    platform::Color c = chara->color();
    c.a = a;
    chara->setColor(c);
}
}  // namespace

void show(platform::Node* chara, int expression) {
    if (!chara) return;
    chara->setActive(true);
    chara->setPicture("Buttle/duro_0" + std::to_string(expression));
}

platform::Component::TweenId fade(platform::Component& owner, platform::Node* chara, float from, float to,
                                  double seconds, std::function<void()> onDone) {
    // Without a portrait nothing is tweened, onDone does not run and the returned id is 0.
    if (!chara) return 0;
    setAlpha(chara, from);
    return owner.tween(from, to, seconds, [chara](float a) { setAlpha(chara, a); }, std::move(onDone));
}

}  // namespace culprit
