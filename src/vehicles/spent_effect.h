#pragma once
#include "platform/scene/component.h"

namespace furrow {

// A one-off effect (a splash at a wheel) made from a template and left in the world: once
// none of its particle systems has anything left to show, its object goes.
//   { "type": "SpentEffect" }
class SpentEffect : public Component {
public:
    void Update() override;
};

}  // namespace furrow
