/*
 * Tracks the event and matrix of the running pass and turns texture draws into finished commands.
 * Both ends of a pass reset the matrix and drop unrestored saves, so no component's transform
 * leaks into the next pass; the recorded commands stay until clear.
 */
#include "platform/ui/ImmediateDraw.h"

namespace ef {

void ImmediateDraw::beginPass(GuiEvent event) {
    event_ = event;
    inPass_ = true;
    matrix_ = Mat4(1.0f);
    saved_.clear();
}

void ImmediateDraw::endPass() {
    inPass_ = false;
    event_ = GuiEvent::Repaint;
    matrix_ = Mat4(1.0f);
    saved_.clear();
}

void ImmediateDraw::restoreMatrix() {
    if (saved_.empty()) {
        matrix_ = Mat4(1.0f);
        return;
    }
    matrix_ = saved_.back();
    saved_.pop_back();
}

Rect ImmediateDraw::fitAspect(const Rect& rect, float aspect) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values, before either division.
    if (!(aspect > 0.0f) || !(rect.height > 0.0f)) return rect;
    const float rectAspect = rect.width / rect.height;
    // A shape wider than the rectangle is limited by its width: aspect 2 in 100 by 100 gives 100
    // by 50, moved down 25.
    if (aspect > rectAspect) {
        const float h = rect.width / aspect;
        return Rect{rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    }
    const float w = rect.height * aspect;
    return Rect{rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
}

void ImmediateDraw::drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, Vec4 tint) {
    if (!recording() || !texture || texture->empty()) return;
    DrawCommand command;
    command.texture = texture;
    command.tint = tint;
    command.rect = fitAspect(rect, texture->aspect());
    command.matrix = matrix_;
    const Rect& r = command.rect;
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) {
        command.corners[static_cast<std::size_t>(i)] = Vec2(matrix_ * Vec4(corners[i], 0.0f, 1.0f));
    }
    commands_.push_back(std::move(command));
}

}  // namespace ef
