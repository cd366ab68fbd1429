// One narration script: its lines plus the spans the story player reads
// to pick thumbnails, background colours and message boxes per line.
// The field names are the ones the scene layouts and players bind to.
#pragma once

#include <string>
#include <vector>

// A thumbnail shown from start_index to end_index (inclusive; 99 = to the end).
// The picture is "Scenario/" + img_name, except "item_94" from "Item/".
struct ImgData {
    std::string img_name;
    int start_index = 0;
    int end_index = 0;

    bool operator==(const ImgData&) const = default;
};

// A background-colour span; color_id is one of Util::BG_COLOR_*.
struct BgData {
    int color_id = 0;
    int start_index = 0;
    int end_index = 0;
    bool isFade = true;  // the transition into it may use the cover fade-in
    float time = 0.0f;   // seconds the transition holds before the line shows

    bool operator==(const BgData&) const = default;
};

// The message box of one line: sp_id 0 narration box, 1 box with a name
// plate (exactly when name is non-empty). end_index repeats start_index.
struct TextBoxData {
    int sp_id = 0;
    int start_index = 0;
    int end_index = 0;
    std::string name;
    int action_id = 0;  // > 0 raises that story action when the line starts

    bool operator==(const TextBoxData&) const = default;
};

struct StoryData {
    int id = 0;
    bool isStory = false;  // story and battle scripts; false for pop scripts
    std::vector<std::string> txts;
    std::vector<ImgData> thums;
    std::vector<BgData> colors;
    std::vector<TextBoxData> txboxs;

    bool operator==(const StoryData&) const = default;
};
