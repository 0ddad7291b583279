#pragma once
#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// Surfaces that glow after dark: lit windows, the lamp glasses of the yard and the town.
// Every MeshRenderer on its object and below takes `glow` as its emission while lit and none
// otherwise. It starts dark; the game clock switches every glow of the world on at dusk and
// off at dawn (ClockWeather).
//   { "type": "NightGlow", "glow": [1, 0.85, 0.55] }
class NightGlow : public Component {
public:
    glm::vec3 glow{1.0f, 0.85f, 0.55f};

    static void Describe(FieldTable<NightGlow>& t);
    // Every glow of the world on or off.
    static void SwitchAll(bool on);

    void Switch(bool on);
    bool lit() const { return lit_; }

    void Awake() override;

private:
    bool lit_ = false;
};

}  // namespace furrow
