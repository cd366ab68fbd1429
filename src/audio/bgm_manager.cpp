/*
 * Plays looping music on two players that take turns: a new track fades in on the idle one while
 * the current one fades out. Play() and Stop() start the fade coroutines, which then move the
 * volumes frame by frame through fadeRatio(). CurrentPlayer and trackWanted_ carry the state
 * between calls, and applySoundSwitch() reads them to bring the music back. Start-up code at the
 * end creates the manager, and in dev runs adds a debug panel.
 */
#include "audio/bgm_manager.h"

#include <imgui.h>

#include <cstdio>

#include "audio/sound_switch.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sdl/dev_overlay.h"

using platform::AudioPlayer;

BgmManager* BgmManager::instance = nullptr;

BgmManager* BgmManager::findLive() {
    if (!platform::Engine::exists()) return nullptr;
    return platform::Engine::current().findComponent<BgmManager>();
}

BgmManager* BgmManager::Instance() {
    if (instance) return instance;
    instance = findLive();
    if (!instance) platform::log::error("BgmManager is nothing");
    return instance;
}

// When a manager is created here, the cache is filled by its awake(), which calls Instance().
BgmManager* BgmManager::Ensure() {
    if (instance) return instance;
    if (BgmManager* live = findLive()) return live;
    if (!platform::Engine::exists()) return nullptr;
    platform::Engine& engine = platform::Engine::current();
    platform::Node* holder = engine.persistentRoot().createChild("BgmManager");
    return engine.attach<BgmManager>(holder, "BgmManager");
}

void BgmManager::awake() {
    // Instance() prefers the cached manager, so a second one sees a different pointer, destroys
    // its own node and leaves before it gets players or clips.
    if (Instance() != this) {
        removed_ = true;
        engine().destroy(&node());
        return;
    }
    engine().keepAcrossScenes(node());
    for (int i = 0; i < 2; ++i) {
        auto player = std::make_unique<AudioPlayer>();
        player->category = "bgm";
        player->setVolume(0.0f);
        player->setLoop(true);
        Players.push_back(std::move(player));
    }
    for (const auto& file : platform::assets::list("Audio/BGM")) {
        // The extension is dropped from the name, so stage.wav and stage.ogg count as one track,
        // "stage". A clip that fails to load gets no entry, and Play() then reports its name as
        // not found.
        const std::string ext = file.extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        const std::string name = file.stem().string();
        // The same track may sit in several asset roots; the first root wins.
        if (ClipDict.count(name)) continue;
        if (auto clip = platform::loadClip("Audio/BGM/" + name)) ClipDict.emplace(name, std::move(clip));
    }
    // Every player is heard without a listener object, so there is none to add.
}

void BgmManager::onDestroy() {
    // A duplicate that removed itself must not clear the pointer to the manager that stays.
    if (instance == this) instance = nullptr;
    for (auto& player : Players) player->stop();
}

AudioPlayer* BgmManager::SubPlayer() const {
    for (const auto& player : Players)
        if (player.get() != CurrentPlayer) return player.get();
    return nullptr;
}

void BgmManager::Play(const std::string& bgmName) {
    auto it = ClipDict.find(bgmName);
    if (it == ClipDict.end()) {
        platform::log::error("BGM名[" + bgmName + "]が見つかりません。");
        return;
    }
    // Asking again for the track that plays must not restart it; one the
    // sound switch held silent (the switch may have been reset meanwhile by
    // a new game) starts now.
    if (CurrentPlayer && CurrentPlayer->clip() == it->second) {
        applySoundSwitch();
        return;
    }
    // The idle player may still be fading out from the previous switch. That routine has to end
    // here, or it would go on lowering the volume and finally stop the player that now gets the
    // new clip.
    stopRoutine(fadeOutRoutine);
    stopRoutine(fadeInRoutine);
    // Stop() fades out CurrentPlayer and clears trackWanted_, so it has to run before both are set
    // for the new track.
    Stop();
    AudioPlayer* next = SubPlayer();
    if (!next) return;  // a manager that removed itself has no players
    CurrentPlayer = next;
    trackWanted_ = true;
    next->setClip(it->second);
    // The fade starts from the volume the player has now, so one caught halfway does not jump. The
    // delay is the part of the fade time without overlap: with 2 s, a ratio of 1 waits 0 s, 0.5
    // waits 1 s and 0 waits the full 2 s.
    fadeInRoutine = startRoutine(FadeIn(next, next->volume(), TargetVolume, TimeToFade * (1.0 - CrossFadeRatio)));
}

void BgmManager::Stop() {
    trackWanted_ = false;
    if (!CurrentPlayer) return;
    // One fade-out at a time: a second one would race the first for the volume.
    stopRoutine(fadeOutRoutine);
    fadeOutRoutine = startRoutine(FadeOut(CurrentPlayer, CurrentPlayer->volume(), 0.0f));
}

void BgmManager::StopImmediately() {
    // A fade-in still waiting out its delay would otherwise start its player after this stop.
    stopRoutine(fadeOutRoutine);
    stopRoutine(fadeInRoutine);
    for (auto& player : Players) player->stop();
    // With no current player, the next Play() of the same name starts the track anew instead of
    // taking the early return.
    CurrentPlayer = nullptr;
    trackWanted_ = false;
}

void BgmManager::applySoundSwitch() {
    if (!SoundSwitch::isOn()) {
        for (auto& player : Players) player->stop();
        return;
    }
    if (trackWanted_ && CurrentPlayer && CurrentPlayer->clip() && !CurrentPlayer->isPlaying()) CurrentPlayer->play();
}

std::string BgmManager::currentTrack() const {
    if (!CurrentPlayer || !CurrentPlayer->clip()) return "";
    return CurrentPlayer->clip()->name;
}

bool BgmManager::isSounding() const {
    return SoundSwitch::isOn() && CurrentPlayer && (CurrentPlayer->isPlaying() || isRunning(fadeInRoutine));
}

float BgmManager::fadeRatio(double elapsed) const {
    // At 0.5 s of a 2 s fade the ratio is 0.25. A fade time of 0 gives 1, which avoids 0 / 0 and
    // sets the target volume on the first frame.
    return TimeToFade > 0 ? static_cast<float>(elapsed / TimeToFade) : 1.0f;
}

platform::Routine BgmManager::FadeIn(AudioPlayer* player, float from, float to, double delay) {
    if (delay > 0) co_await platform::waitSeconds(delay);
    // The clock starts after the delay, so the wait does not eat into the fade.
    const double start = engine().time();
    // With the switch off the volume still rises in silence, so applySoundSwitch() later only has
    // to call play().
    if (SoundSwitch::isOn()) player->play();
    for (;;) {
        const double elapsed = engine().time() - start;
        if (elapsed > TimeToFade) {
            player->setVolume(to);
            fadeInRoutine = 0;
            co_return;
        }
        player->setVolume(from + (to - from) * fadeRatio(elapsed));
        co_await platform::nextFrame();
    }
}

platform::Routine BgmManager::FadeOut(AudioPlayer* player, float from, float to) {
    const double start = engine().time();
    for (;;) {
        const double elapsed = engine().time() - start;
        // Frames rarely land on a ratio of exactly 1, so the last step sets the end volume itself
        // before the player stops.
        if (elapsed > TimeToFade) {
            player->setVolume(to);
            player->stop();
            fadeOutRoutine = 0;
            co_return;
        }
        player->setVolume(from + (to - from) * fadeRatio(elapsed));
        co_await platform::nextFrame();
    }
}

// --- Debug overlay ---------------------------------------------------------------

namespace {

// The box is a borderless window at (10, 10); positions inside it are given
// in screen units like the rectangles, so they are shifted by the box origin.
constexpr float kBoxX = 10, kBoxY = 10;

void labelAt(float x, float y, float h, const std::string& text) {
    ImGui::SetCursorPos(ImVec2(x - kBoxX, y - kBoxY + (h - ImGui::GetTextLineHeight()) * 0.5f));
    ImGui::TextUnformatted(text.c_str());
}

bool buttonAt(float x, float y, float w, float h, const char* text, int id) {
    ImGui::SetCursorPos(ImVec2(x - kBoxX, y - kBoxY));
    // The rows share the caption "Play" and ImGui derives a widget's identity from label and id
    // stack, so each button needs its own number: 0 to k - 1 for rows, k and k + 1 for the stop
    // buttons.
    ImGui::PushID(id);
    const bool pressed = ImGui::Button(text, ImVec2(w, h));
    ImGui::PopID();
    return pressed;
}

std::string withValue(const char* caption, float value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", value);
    return std::string(caption) + digits;
}

}  // namespace

void BgmManager::drawDebugOverlay() {
    const int k = static_cast<int>(ClipDict.size());
    // Nine clips give 25 * 9 + 150 = 375, so the box ends at y 385, below the lowest button, which
    // spans 350 to 370.
    const float boxHeight = k >= 1 ? 25.0f * k + 150 : 50;
    ImGui::SetNextWindowPos(ImVec2(kBoxX, kBoxY), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(200, boxHeight), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##BgmManager", nullptr, flags)) {
        if (k == 0) {
            labelAt(10, 35, 20, "Audio clips not found.");
        } else {
            labelAt(20, 30, 20, withValue("Target Volume : ", TargetVolume));
            labelAt(20, 50, 20, withValue("Time to Fade : ", TimeToFade));
            labelAt(20, 70, 20, withValue("Crossfade Ratio : ", CrossFadeRatio));
            int i = 0;
            std::string requested;
            for (const auto& [name, clip] : ClipDict) {
                const float y = 100.0f + 25.0f * i;
                if (buttonAt(20, y, 40, 20, "Play", i)) requested = name;
                const bool current = CurrentPlayer && CurrentPlayer->clip() == clip;
                labelAt(70, y, 20, std::string("[") + (current ? "X" : "_") + "] " + name);
                ++i;
            }
            // Play() waits until the list is drawn, so the rows of one frame agree on the current
            // player.
            if (!requested.empty()) Play(requested);
            if (buttonAt(20, 100.0f + 25.0f * k, 180, 20, "Stop", k)) Stop();
            if (buttonAt(20, 125.0f + 25.0f * k, 180, 20, "Stop Immediately", k + 1)) StopImmediately();
        }
    }
    // ImGui wants End() after Begin() whatever Begin() returned, and the pop count has to match
    // the three pushes above.
    ImGui::End();
    ImGui::PopStyleVar(3);
}

namespace {

void addDebugPanel() {
    static bool added = false;  // start-up runs once per engine; the panel once per process
    if (added) return;
    added = true;
    platform::DevOverlay::addPanel([] {
        if (!platform::Engine::exists() || !platform::Engine::current().isDev()) return;
        BgmManager* manager = BgmManager::findLive();
        if (manager && manager->DebugMode) manager->drawDebugOverlay();
    });
}

platform::automation::Result expectBgm(platform::automation::Runner&, const std::vector<std::string>& args) {
    using platform::automation::Result;
    if (args.size() != 1) return Result::fail("expect bgm NAME | none");
    BgmManager* manager = BgmManager::findLive();
    // A missing manager and a silent one both give the empty name, which is what "none" is turned
    // into below.
    const std::string got = manager && manager->isSounding() ? manager->currentTrack() : "";
    const std::string want = args[0] == "none" ? "" : args[0];
    if (got != want) return Result::expected("bgm " + args[0], got.empty() ? "none" : got);
    return Result::pass();
}

// No scene is guaranteed to carry the manager, so every run starts with one.
const bool hooked = [] {
    platform::onStartup([](platform::Engine& engine) {
        BgmManager::Ensure();
        if (engine.isDev()) addDebugPanel();
    });
    platform::automation::registerExpectation("bgm", expectBgm);
    return true;
}();

}  // namespace

QUORRIN_COMPONENT(BgmManager)
