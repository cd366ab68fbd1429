/*
 * Runs Dear ImGui on top of an SDL renderer to show developer windows over the game. The
 * constructor sets up the ImGui context and the font texture, handle() feeds it events, and draw()
 * builds one frame and passes its triangles to drawData(), which draws them through SDL. Panels
 * live in one list shared by the whole program. When the engine is not in dev mode no context
 * exists, so the instance methods must return before any ImGui call.
 */
#include "platform/sdl/dev_overlay.h"

#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace platform {
namespace {

// A function-local static is built on first use, so addPanel() works before any overlay exists,
// even from another module's static initialiser.
std::vector<std::function<void()>>& panels() {
    static std::vector<std::function<void()>> p;
    return p;
}

void treeNode(Node& n) {
    if (n.destroyed()) return;
    // The checkboxes share one label and nodes may share a name; the node's address keeps their
    // ImGui IDs apart. The destroyed() return comes before the push, so push and pop stay paired.
    ImGui::PushID(&n);
    bool on = n.activeSelf();
    if (ImGui::Checkbox("##active", &on)) n.setActive(on);
    ImGui::SameLine();
    std::string label = n.name().empty() ? "(unnamed)" : n.name();
    if (!n.tag().empty()) label += "  #" + n.tag();
    for (auto& c : n.components()) label += "  [" + c->typeName() + "]";
    const ImGuiTreeNodeFlags flags = n.children().empty() ? ImGuiTreeNodeFlags_Leaf : 0;
    if (ImGui::TreeNodeEx(label.c_str(), flags)) {
        // Indexing with the size read again at each step keeps the loop in range if a toggled
        // checkbox changes the list.
        for (std::size_t i = 0; i < n.children().size(); ++i) treeNode(*n.children()[i]);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace

void DevOverlay::addPanel(std::function<void()> panel) { panels().push_back(std::move(panel)); }

DevOverlay::DevOverlay(SDL_Window* window, SDL_Renderer* renderer, Engine& engine)
    : window_(window), renderer_(renderer), engine_(engine), active_(engine.isDev()) {
    if (!active_) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without an ini file ImGui keeps no window layout between runs, so the FirstUseEver settings
    // in draw() apply afresh at each start.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    unsigned char* pixels;
    int w, h;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // ABGR8888 names the packed 32-bit value; on a little-endian machine its bytes lie as R, G, B,
    // A, the order the font atlas delivers.
    fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(fontTexture_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    // This ID comes back as cmd.TextureId in drawData(), which casts it to SDL_Texture again.
    ImGui::GetIO().Fonts->SetTexID(fontTexture_);
}

DevOverlay::~DevOverlay() {
    if (!active_) return;
    // The SDL backend keeps its state in the context, so it shuts down first. The renderer must
    // still exist here, because destroying it would free the font texture too.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_DestroyTexture(fontTexture_);
}

bool DevOverlay::handle(const SDL_Event& ev) {
    if (!active_) return false;
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F1) {
        visible_ = !visible_;
        return true;
    }
    // Events go to ImGui even while the overlay is hidden, which keeps its mouse and key state
    // current for when F1 shows it again.
    ImGui_ImplSDL2_ProcessEvent(&ev);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP ||
                       ev.type == SDL_MOUSEMOTION || ev.type == SDL_MOUSEWHEEL;
    // A key release is not claimed here, so the game still learns of it even if ImGui has the
    // keyboard.
    return visible_ && ((mouse && io.WantCaptureMouse) || ((ev.type == SDL_KEYDOWN || ev.type == SDL_TEXTINPUT) && io.WantCaptureKeyboard));
}

void DevOverlay::draw() {
    if (!active_) return;
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // A hidden overlay still opens and closes its frame, since each NewFrame() needs its Render();
    // nothing is submitted in between.
    if (visible_) {
        ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(360, 420), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Developer (F1)")) {
            ImGui::Text("scene %s  t=%.2f", engine_.sceneName().c_str(), engine_.time());
            if (ImGui::CollapsingHeader("Scenes")) {
                for (const auto& file : assets::list("layouts/scenes")) {
                    std::string name = file.stem().string();
                    if (ImGui::Button(name.c_str())) engine_.loadScene(name);
                }
            }
            if (ImGui::CollapsingHeader("Objects")) {
                for (Node* root : {&engine_.sceneRoot(), &engine_.persistentRoot()})
                    for (std::size_t i = 0; i < root->children().size(); ++i) treeNode(*root->children()[i]);
            }
            if (ImGui::CollapsingHeader("Store flags")) {
                if (ImGui::Button("Delete all")) KeyValueStore::DeleteAll();
                for (const auto& [key, value] : KeyValueStore::All()) ImGui::Text("%s = %d", key.c_str(), value);
            }
        }
        // End() must follow Begin() even when Begin() returns false for a collapsed window.
        ImGui::End();
        // Panels run outside the developer window, so each opens its own, and they show even while
        // that window is collapsed.
        for (auto& panel : panels()) panel();
    }
    ImGui::Render();
    drawData();
}

void DevOverlay::drawData() {
    ImDrawData* data = ImGui::GetDrawData();
    int ww, wh, rw, rh;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &rw, &rh);
    // ImGui lays out in window units while the renderer draws in pixels: an 800 wide window with a
    // 1600 pixel output gives sx = 2. A zero window size falls back to 1.
    const float sx = ww ? float(rw) / ww : 1, sy = wh ? float(rh) / wh : 1;
    std::vector<SDL_Vertex> verts;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        verts.resize(list->VtxBuffer.Size);
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list->VtxBuffer[i];
            const ImU32 c = v.col;
            verts[i] = SDL_Vertex{{v.pos.x * sx, v.pos.y * sy},
                                  {Uint8(c & 0xFF), Uint8((c >> 8) & 0xFF), Uint8((c >> 16) & 0xFF), Uint8((c >> 24) & 0xFF)},
                                  {v.uv.x, v.uv.y}};
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // ClipRect holds two corners, SDL_Rect a corner and a size: (10, 20, 110, 70) at scale
            // 2 becomes x 20, y 40, width 200, height 100.
            SDL_Rect clip{int(cmd.ClipRect.x * sx), int(cmd.ClipRect.y * sy), int((cmd.ClipRect.z - cmd.ClipRect.x) * sx),
                          int((cmd.ClipRect.w - cmd.ClipRect.y) * sy)};
            SDL_RenderSetClipRect(renderer_, &clip);
            static_assert(sizeof(ImDrawIdx) == 2 || sizeof(ImDrawIdx) == 4);
            std::vector<int> idx(cmd.ElemCount);
            // Indices count from the command's own VtxOffset, so index 5 with offset 100 means
            // vertex 105 of the list.
            for (unsigned i = 0; i < cmd.ElemCount; ++i) idx[i] = list->IdxBuffer[cmd.IdxOffset + i] + int(cmd.VtxOffset);
            SDL_RenderGeometry(renderer_, static_cast<SDL_Texture*>(cmd.TextureId), verts.data(), int(verts.size()),
                               idx.data(), int(idx.size()));
        }
    }
    // Lifts the last command's clip, which would otherwise cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace platform
