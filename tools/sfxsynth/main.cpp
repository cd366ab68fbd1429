// quorrin_sfxsynth: renders the game's music and sound effects from the text
// descriptions in sounds/ (format in README.md).
//
//   quorrin_sfxsynth DESCRIPTIONS OUTPUT   render every sound under OUTPUT/Audio
//   quorrin_sfxsynth --check OUTPUT [--lossy]  verify and measure a rendered (or decoded) folder
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check.h"
#include "parse.h"
#include "synth.h"
#include "wav.h"

namespace fs = std::filesystem;

namespace {

int renderAll(const fs::path& descriptions, const fs::path& output) {
    const auto started = std::chrono::steady_clock::now();
    const sfx::Library lib = sfx::parseDescriptions(descriptions);
    // Render everything before writing anything, so a failure leaves the
    // previous output as it was.
    std::vector<sfx::Clip> clips;
    for (const sfx::Sound& s : lib.sounds) clips.push_back(sfx::render(s));

    const fs::path bgm = output / "Audio" / "BGM";
    const fs::path se = output / "Audio" / "SE";
    fs::create_directories(bgm);
    fs::create_directories(se);
    std::string list = "[";
    double audioSeconds = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const sfx::Sound& s = lib.sounds[i];
        const sfx::Clip& clip = clips[i];
        const bool music = s.kind == sfx::Sound::Kind::Music;
        sfx::writeWav((music ? bgm : se) / (s.name + ".wav"), clip);
        audioSeconds += static_cast<double>(clip.samples.size()) / clip.channels / clip.rate;
        if (!music) list += std::string(list.size() > 1 ? ",\n  \"" : "\n  \"") + s.name + "\"";
    }
    list += "\n]\n";
    std::ofstream json(output / "Audio" / "SEData.json", std::ios::binary | std::ios::trunc);
    json << list;
    if (!json) throw std::runtime_error("cannot write SEData.json");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("quorrin_sfxsynth: %zu sounds, %.0f s of audio, in %.2f s\n", lib.sounds.size(), audioSeconds, took);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "--check") return sfx::checkAssets(argv[2]) == 0 ? 0 : 1;
        if (argc == 4 && std::string(argv[1]) == "--check" && std::string(argv[3]) == "--lossy")
            return sfx::checkAssets(argv[2], true) == 0 ? 0 : 1;
        if (argc == 3 && argv[1][0] != '-') return renderAll(argv[1], argv[2]);
        std::fprintf(stderr,
                     "usage: %s DESCRIPTIONS OUTPUT   (DESCRIPTIONS: a .snd file or a folder of them)\n"
                     "       %s --check OUTPUT [--lossy]\n",
                     argv[0], argv[0]);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorrin_sfxsynth: %s\n", e.what());
        return 1;
    }
}
