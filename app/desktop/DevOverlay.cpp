/*
 * Draws a Dear ImGui panel with timings, counts and a collapsible tree of the world's entities.
 * The constructor and destructor own the one global ImGui context and its SDL and OpenGL backends.
 * Events given to handle become ImGui's input for the next draw, and draw builds and renders a
 * complete ImGui frame each time. The panel's contents are read afresh from the world, so nothing
 * about entities is kept between frames.
 */
#include "app/desktop/DevOverlay.h"

#include <string>

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/core/World.h"

namespace edgefall {

namespace {

// Counts the entity itself and all its descendants, active or not: a root with two children, one
// of which has a child of its own, gives 4.
std::size_t countEntities(const ef::Entity& entity) {
    std::size_t count = 1;
    for (int i = 0; i < entity.childCount(); ++i) count += countEntities(*entity.child(i));
    return count;
}

void drawTree(const ef::Entity& entity) {
    const ef::Vec3 p = entity.transform().position();
    const ImGuiTreeNodeFlags flags = entity.childCount() == 0 ? ImGuiTreeNodeFlags_Leaf : 0;
    // Inactive entities are greyed. The colour is popped before the children are drawn, so each
    // entity decides its own.
    if (!entity.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    // The entity's address is the node's ID, so entities with equal names open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(static_cast<const void*>(&entity), flags, "%s  (%.1f, %.1f, %.1f)",
                                        entity.name().c_str(), p.x, p.y, p.z);
    if (!entity.activeInHierarchy()) ImGui::PopStyleColor();
    // TreePop belongs only to an open node; a leaf counts as open and so needs it too.
    if (!open) return;
    for (int i = 0; i < entity.childCount(); ++i) drawTree(*entity.child(i));
    ImGui::TreePop();
}

}  // namespace

DevOverlay::DevOverlay(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay() {
    // The backends hold state tied to the ImGui context, so they shut down before it is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::handle(const SDL_Event& event) {
    // ImGui sees every event passed in, also those that are then left to the game.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    const bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    return (pointer && io.WantCaptureMouse) || (keyboard && io.WantCaptureKeyboard);
}

void DevOverlay::draw(ef::World& world, double frameMilliseconds) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Docked in the bottom-left corner and folded to its title bar until opened: folded it lies in the
    // margin under the game's buttons (20 pixels on a 540 x 960 screen), open it grows upwards.
    ImGui::SetNextWindowPos(ImVec2(0, ImGui::GetIO().DisplaySize.y), ImGuiCond_Always, ImVec2(0, 1));
    ImGui::SetNextWindowSize(ImVec2(300, 360), ImGuiCond_FirstUseEver);
    // With no ini file to restore from, the first-use size and folding apply anew in each run.
    ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 1));  // a title bar under the 20-pixel margin
    const bool open = ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_NoMove);
    ImGui::PopStyleVar();
    // Begin returns false while the window is folded, which spares the walks over the entity tree;
    // End must be called either way.
    if (open) {
        std::size_t entities = 0;
        for (const auto& root : world.roots()) entities += countEntities(*root);
        ImGui::Text("frame %.2f ms (%.0f fps)", frameMilliseconds,
                    frameMilliseconds > 0.0 ? 1000.0 / frameMilliseconds : 0.0);
        ImGui::Text("scene \"%s\"  frame %llu  t %.2f s", world.activeSceneName().c_str(),
                    static_cast<unsigned long long>(world.clock().frameCount()), world.clock().time());
        ImGui::Text("entities %zu  objects %zu", entities, world.liveObjectCount());
        ImGui::Separator();
        for (const auto& root : world.roots()) drawTree(*root);
    }
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace edgefall
