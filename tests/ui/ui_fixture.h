#pragma once
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "support/game_test.h"

namespace furrow {

// A headless world with a UiSystem on a 1920×1080 screen (canvas = reference pixels).
class UiFixture : public testing::GameTest {
protected:

    // A widget of the given type, anchored and pivoted at its top-left corner.
    template <class T> T* Make(const std::string& name, glm::vec2 topLeft, glm::vec2 size, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        T* w = go->AddComponent<T>();
        w->anchorMin = w->anchorMax = glm::vec2(0.0f);
        w->pivot = glm::vec2(0.0f);
        w->anchoredPosition = topLeft;
        w->size = size;
        return w;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            world.Step(kDt);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    void Touch(int finger, TouchPhase phase, glm::vec2 at) { Input::FeedTouch(finger, phase, at, Time::realtimeSinceStartup); }

    World world;
    UiSystem* ui = world.AddSystem(std::make_unique<UiSystem>());
};

}  // namespace furrow
