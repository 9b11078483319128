#pragma once
// ImmediateDraw: what components draw during the immediate-mode drawing pass, recorded as a list of
// commands for the renderer (and tests) to read. Drawing space is screen pixels with the origin at the
// top-left and y down; a 4×4 matrix maps it before recording, so each command carries its final corners.
//
// The pass runs once per event kind (see ImmediateGui); only draws made during the repaint pass, or outside
// any pass, are recorded. The matrix is reset to the identity at the start of every pass.

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace ef {

struct DrawCommand {
    std::shared_ptr<Texture> texture;
    Vec4 tint{1.0f};  // multiplies the texture's colours, components 0..1
    Rect rect;        // the drawn rectangle before the matrix (the fitted one), drawing space
    Mat4 matrix{1.0f};
    // `rect`'s corners after the matrix: top-left, top-right, bottom-right, bottom-left (drawing space).
    std::array<Vec2, 4> corners;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture, 0..1 from its top-left
    bool alphaBlend = true;           // blended over what is beneath by the texture's alpha
};

class ImmediateDraw {
public:
    // The kind of the running pass (Repaint outside any pass).
    GuiEvent currentEvent() const { return event_; }
    bool inPass() const { return inPass_; }
    // Called by ImmediateGui around each pass.
    void beginPass(GuiEvent event);
    void endPass();

    const Mat4& matrix() const { return matrix_; }
    void setMatrix(const Mat4& matrix) { matrix_ = matrix; }
    // Pushes the current matrix; restoreMatrix pops it back (the identity when nothing was saved).
    void saveMatrix() { saved_.push_back(matrix_); }
    void restoreMatrix();

    // Draws `texture` inside `rect`, scaled to fit with its aspect ratio kept and centred, alpha-blended
    // and tinted. A null or empty texture draws nothing.
    void drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, Vec4 tint = Vec4(1.0f));
    // The largest rectangle of `aspect` (width / height) that fits in `rect`, centred.
    static Rect fitAspect(const Rect& rect, float aspect);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    // Empties the list (at the start of each frame's pass).
    void clear() { commands_.clear(); }

private:
    bool recording() const { return !inPass_ || event_ == GuiEvent::Repaint; }

    GuiEvent event_ = GuiEvent::Repaint;
    bool inPass_ = false;
    Mat4 matrix_{1.0f};
    std::vector<Mat4> saved_;
    std::vector<DrawCommand> commands_;
};

}  // namespace ef
