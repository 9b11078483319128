#pragma once
// ImmediateGui: the world's module that runs the immediate-mode drawing pass in the render slot. Each
// frame it empties the draw list, then runs the components' drawing hooks once per event: layout and input
// when the pointer went down or up this frame, then layout and repaint. The list stays readable until the
// next frame's pass. The runner creates this module; components reach it by world.module<ImmediateGui>().

#include "platform/core/Module.h"
#include "platform/ui/ImmediateDraw.h"

namespace ef {

class ImmediateGui : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::ImmediateGui;
    explicit ImmediateGui(World& world) : Module(world) {}

    ImmediateDraw& draw() { return draw_; }
    const ImmediateDraw& draw() const { return draw_; }
    GuiEvent currentEvent() const { return draw_.currentEvent(); }

    void onRender(float frameSeconds) override;

private:
    void runPass(GuiEvent event);

    ImmediateDraw draw_;
};

}  // namespace ef
