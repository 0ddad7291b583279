/*
 * Loads a complete HUD scene and checks it from end to end: the kinds of widget it holds, the
 * texts that reach the draw list, a button pressed by its object's name, and where the pointer
 * meets a control. It relies on the real scene and its localised strings, so a renamed object or a
 * changed caption there fails here.
 */
#include <set>
#include <typeinfo>

#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/localization.h"
#include "platform/ui/localized_label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture_widget.h"
#include "platform/ui/toggle.h"
#include "ui/ui_fixture.h"

namespace furrow {
namespace {

using ShowcaseHudTest = UiFixture;

// What the script runner does for `press <widget>`: the named object's Pressable.
Pressable* PressableNamed(World& world, const std::string& name) {
    // Null stands both for a missing object and for one without a Pressable. With several, the
    // first in component order wins.
    GameObject* go = world.Find(name);
    if (!go) return nullptr;
    for (const auto& c : go->components()) {
        if (auto* p = dynamic_cast<Pressable*>(c.get())) return p;
    }
    return nullptr;
}

TEST_F(ShowcaseHudTest, LoadsEveryWidgetKindAndDrawsTheNotice) {
    // The language is set before the scene loads, because the caption checked below is the English
    // one.
    Localization::SetLanguageIndex(0);
    world.sceneManager().LoadScene("ShowcaseHud", LoadSceneMode::Additive);
    Step();

    std::set<std::string> kinds;
    // Dereferencing the pointer gives the widget's real type. A LocalizedLabel thus counts only as
    // itself, and the scene needs a plain Label as well.
    for (Widget* w : ui->drawOrder()) kinds.insert(typeid(*w).name());
    for (const std::type_info* t : {&typeid(Label), &typeid(LocalizedLabel), &typeid(Sprite), &typeid(TextureWidget),
                                    &typeid(Button), &typeid(Slider), &typeid(Toggle), &typeid(ProgressBar),
                                    &typeid(Panel)}) {
        EXPECT_TRUE(kinds.count(t->name())) << t->name();
    }

    bool notice = false, english = false;
    // The text is looked for in the draw commands, which proves that it is drawn and not merely
    // stored in a widget.
    for (const UiDrawCommand& c : ui->BuildDrawList().commands()) {
        notice |= c.text == "金额不足";
        english |= c.text == "Engine";
    }
    EXPECT_TRUE(notice);
    EXPECT_TRUE(english) << "localised captions are filled in";

    Button* engine = world.Find("BtnEngine")->GetComponent<Button>();
    int clicks = 0;
    engine->onClick.AddListener([&] { ++clicks; });
    Pressable* byName = PressableNamed(world, "BtnEngine");
    // Stops the test when the lookup finds nothing or another component, before byName is used.
    ASSERT_EQ(byName, static_cast<Pressable*>(engine));
    byName->Press(true);
    Step();
    byName->Press(false);
    EXPECT_EQ(clicks, 1);

    // The engine button sits in the bottom-right corner of the reference screen.
    EXPECT_TRUE(ui->IsPointerOverWidget({1920 - 60, 1080 - 60}));
    // A point near the middle of the screen, where no control or blocking widget may catch the
    // pointer.
    EXPECT_FALSE(ui->IsPointerOverWidget({960, 600}));
}

}  // namespace
}  // namespace furrow
