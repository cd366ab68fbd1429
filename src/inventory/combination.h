// Which two held items make a third. A pair combines whichever of the two is
// selected first. The tin doll and the wind-up key are not here: they make
// no item directly but start the stage's wind-up flow (see ItemManager).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "content/item_catalogue.h"

namespace inventory {

struct Combination {
    const char* a;
    const char* b;
    const char* result;
};

inline constexpr std::array<Combination, 7> kCombinations = {{
    {Const::ITEM_02, Const::ITEM_03, Const::ITEM_01},  // screwdriver tip + handle: screwdriver
    {Const::ITEM_16, Const::ITEM_17, Const::ITEM_23},  // battery + remote: working remote
    {Const::ITEM_33, Const::ITEM_27, Const::ITEM_34},  // blank paper + pencil: rubbed paper
    {Const::ITEM_51, Const::ITEM_56, Const::ITEM_52},  // tuna can + can opener: opened can
    {Const::ITEM_79, Const::ITEM_80, Const::ITEM_78},  // two key parts: key
    {Const::ITEM_89, Const::ITEM_90, Const::ITEM_92},  // staff paper + paper: staff paper 2
    {Const::ITEM_55, Const::ITEM_75, Const::ITEM_81},  // wrap core + ribbon: wound core
}};

// The wind-up pair: combined, it raises the event for item_47 instead.
inline constexpr const char* WIND_UP_DOLL = Const::ITEM_25;
inline constexpr const char* WIND_UP_KEY = Const::ITEM_39;
inline constexpr const char* WIND_UP_RESULT = Const::ITEM_47;

// The table row of x and y in either order.
inline std::optional<Combination> findCombination(const std::string& x, const std::string& y) {
    for (const Combination& c : kCombinations)
        if ((x == c.a && y == c.b) || (x == c.b && y == c.a)) return c;
    return std::nullopt;
}

}  // namespace inventory
