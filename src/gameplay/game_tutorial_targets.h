#pragma once
#include "frontend/tutorial_targets.h"
#include "platform/scene/ref.h"

namespace furrow {

class MainGameplay;

// The tutorial's targets in the running game: the fleet's machines by catalogue id, the
// combine, the world's fields and sale points. It sits beside the gameplay controller.
class GameTutorialTargets : public TutorialTargets {
public:
    Ref<MainGameplay> main;  // the controller on the same object when left empty

    std::optional<glm::vec3> Locate(const TutorialTarget& target) const override;

private:
    const MainGameplay* Gameplay() const;
    std::optional<glm::vec3> Machine(const MainGameplay& game, int catalogue_id) const;
    std::optional<glm::vec3> Combine(const MainGameplay& game) const;
    std::optional<glm::vec3> Field(const MainGameplay& game, int farm_id) const;
    std::optional<glm::vec3> SellPoint(const MainGameplay& game, int index) const;
};

}  // namespace furrow
