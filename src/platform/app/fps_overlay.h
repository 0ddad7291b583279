#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class Label;
class Sprite;
class World;

// A small box in the top left corner with the frames per second and the frame time of the
// window's FrameRateMeter; F3 shows and hides it. It outlives scene changes.
class FpsOverlay : public Component {
public:
    // Made hidden, once per world.
    static FpsOverlay* Create(World& world);

    bool shown() const { return shown_; }
    const std::string& text() const;

    void Update() override;

private:
    void Build();
    void Refresh();

    Ref<Sprite> background_;
    Ref<Label> label_;
    bool shown_ = false;
};

}  // namespace furrow
