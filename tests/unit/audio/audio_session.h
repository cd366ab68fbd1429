// A headless game with a tiny asset folder of its own: two empty scenes (one
// carrying a stray music manager), three music tracks and the effect clips.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/se_const.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/headless/audio_headless.h"
#include "platform/log.h"

namespace audio_test {

namespace fs = std::filesystem;

// Silent 8-bit mono PCM at 1 kHz: the recording back end only reads the length.
inline void writeWav(const fs::path& p, double seconds) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * 1000));
    auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string body = "WAVEfmt ";
    put(body, 16, 4);
    put(body, 1, 2);     // PCM
    put(body, 1, 2);     // mono
    put(body, 1000, 4);  // rate
    put(body, 1000, 4);  // byte rate
    put(body, 1, 2);     // block align
    put(body, 8, 2);     // bits
    body += "data";
    put(body, frames, 4);
    body += std::string(frames, '\x80');
    std::string file = "RIFF";
    put(file, static_cast<std::uint32_t>(body.size()), 4);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << file << body;
}

inline void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Every effect clip lasts this long, so a voice is busy for a tenth of it.
inline constexpr double kEffectSeconds = 1.0;
// Has a clip file but is left out of SEData.json, so it has no clip to play.
inline constexpr const char* kUnlistedEffect = "neko";

class AudioSession : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("quorrin-audio-session-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        const fs::path a = dir / "assets";
        writeText(a / "layouts/scenes/AudioScene.json",
                  R"({"format": 1, "root": {"name": "canvas", "canvas": {"match": 0}}})");
        writeText(a / "layouts/scenes/AudioSceneWithManager.json",
                  R"({"format": 1, "root": {"name": "canvas", "canvas": {"match": 0},
                      "children": [{"name": "Music", "component": "BgmManager"}]}})");
        for (const char* track : {"stage07", "stage", "stage05"}) writeWav(a / "Audio/BGM" / (std::string(track) + ".wav"), 3.0);
        writeText(a / "Audio/BGM/notes.txt", "not a track");
        std::string list = "[";
        for (const char* se : SEConst::ALL_SE) {
            writeWav(a / "Audio/SE" / (std::string(se) + ".wav"), kEffectSeconds);
            if (std::string(se) == kUnlistedEffect) continue;
            list += std::string(list.size() > 1 ? ", " : "") + "\"" + se + "\"";
        }
        writeText(a / "Audio/SEData.json", list + "]");
        savedRoots = platform::assets::roots();
        platform::assets::setRoots({a});
        platform::log::clearRecorded();
    }
    void TearDown() override {
        session.reset();
        platform::assets::setRoots(savedRoots);
        fs::remove_all(dir);
    }

    void startSession() { session = std::make_unique<platform::HeadlessSession>((dir / "data").string(), "AudioScene"); }
    platform::Engine& engine() { return session->engine(); }
    platform::HeadlessAudioBackend& backend() {
        return *dynamic_cast<platform::HeadlessAudioBackend*>(platform::audioBackend());
    }
    void run(double seconds) {
        for (long i = 0; i < std::lround(seconds / platform::Engine::kStep); ++i) engine().step();
    }
    // Starts of one category ("bgm", "se"), optionally of one clip.
    std::vector<platform::HeadlessAudioBackend::Play> plays(const std::string& category, const std::string& clip = {}) {
        std::vector<platform::HeadlessAudioBackend::Play> out;
        for (const auto& p : backend().plays())
            if (p.category == category && (clip.empty() || p.clip == clip)) out.push_back(p);
        return out;
    }
    std::vector<platform::HeadlessAudioBackend::Play> sounding(const std::string& category) {
        std::vector<platform::HeadlessAudioBackend::Play> out;
        for (const auto& p : backend().sounding())
            if (p.category == category) out.push_back(p);
        return out;
    }
    bool logged(const std::string& line) {
        for (const auto& l : platform::log::recorded())
            if (l == line) return true;
        return false;
    }

    fs::path dir;
    std::vector<fs::path> savedRoots;
    std::unique_ptr<platform::HeadlessSession> session;
};

}  // namespace audio_test
