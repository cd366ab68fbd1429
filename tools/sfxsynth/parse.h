#pragma once

#include <filesystem>

#include "model.h"

namespace sfx {

// Reads one description file into the library. Instruments and patterns are
// visible only to the sounds of the same file. Throws DescriptionError.
void parseFile(const std::filesystem::path& file, Library& lib);

// Reads a single file, or every *.snd file of a folder in name order.
Library parseDescriptions(const std::filesystem::path& fileOrFolder);

// MIDI number of a note name such as "C4", "F#3" or "Bb2" (C4 = 60); throws
// std::invalid_argument for anything else.
int noteNumber(const std::string& name);

}  // namespace sfx
