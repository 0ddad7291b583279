// The driving screen of the real game laid out on a wide and on a small 4:3 window with
// everything up that can be up together while driving: nothing lies on anything else and
// everything stays on the screen, a notice's toast included.
#include <map>
#include <string>
#include <vector>

#include "frontend/point_panels.h"
#include "frontend/tutorial.h"
#include "platform/services/plugins_bridge.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_system.h"
#include "vehicles/auto_drive.h"
#include "platform/ui/widget.h"
#include "support/gameplay_test.h"

namespace furrow {
namespace {

struct Box {
    UiRect rect;
    bool any = false;
    void Add(const UiRect& r) {
        if (!any) {
            rect = r;
            any = true;
            return;
        }
        rect.min = glm::min(rect.min, r.min);
        rect.max = glm::max(rect.max, r.max);
    }
};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudLayout : public testing::RunningGame {
protected:
    // Where a group of the HUD draws: every shown widget of it and of its children.
    Box Extent(const std::string& path) {
        GameObject* root = world_->Find("HUD");
        Transform* found = root ? root->transform().Find(path) : nullptr;
        if (GameObject* top = found ? nullptr : world_->Find(path)) found = &top->transform();
        Box box;
        if (!found) {
            ADD_FAILURE() << "no HUD/" << path;
            return box;
        }
        for (Widget* w : found->gameObject()->GetComponentsInChildren<Widget>()) {
            if (w->shownInHierarchy() && w->effectiveAlpha() > 0.0f) box.Add(w->rect());
        }
        return box;
    }
    void ExpectApart(const std::vector<std::string>& groups, glm::vec2 canvas) {
        std::map<std::string, Box> boxes;
        for (const std::string& g : groups) boxes[g] = Extent(g);
        for (const auto& [name, box] : boxes) {
            ASSERT_TRUE(box.any) << name << " shows nothing";
            EXPECT_GE(box.rect.min.x, 0.0f) << name;
            EXPECT_GE(box.rect.min.y, 0.0f) << name;
            EXPECT_LE(box.rect.max.x, canvas.x) << name;
            EXPECT_LE(box.rect.max.y, canvas.y) << name;
        }
        for (auto a = boxes.begin(); a != boxes.end(); ++a) {
            for (auto b = std::next(a); b != boxes.end(); ++b) {
                EXPECT_FALSE(Overlap(a->second.rect, b->second.rect)) << a->first << " lies on " << b->first;
            }
        }
    }
};

TEST_F(HudLayout, EverythingUpWhileDrivingHasAPlaceOfItsOwn) {
    UiSystem* ui = world_->AddSystem(std::make_unique<UiSystem>());
    // Both mirrors, the work and auto drive buttons and the detach button up.
    world_->Find("HUD")->transform().Find("MirrorLeft")->gameObject()->SetActive(true);
    world_->Find("HUD")->transform().Find("MirrorRight")->gameObject()->SetActive(true);
    for (const Ref<GameObject>* button : {&main().display.work_button, &main().display.autodrive_button,
                                          &main().display.detach_button}) {
        (*button)->SetActive(true);
    }
    main().tutorial->Panels_Tutorial.at(5)->Show(false);
    const std::vector<std::string> driving = {"MirrorLeft", "MirrorRight", "BtnMirrors", "Panel_Left", "Panel_Dashboard",
                                              "Panel_Right", "MinimapFrame", "Panel_Tutorial5", "Panel_Hitch"};
    PointPanels& points = *main().pointPanels;
    for (PointPanel p : {PointPanel::SeedType, PointPanel::UnlockCurrentFarm, PointPanel::WoodHays, PointPanel::JobDone,
                         PointPanel::JobDoneWoodHays, PointPanel::Fuel0, PointPanel::Fuel1}) {
        points.HideAll();
        Step(0.5f);
        points.Show(p, false);
        main().hitchAssist.Panel_Hitch->Show(false);  // a machine in reach, say, of a field's offer
        // A notice's toast: the first sale's achievement (with the job-done panel) or, the
        // longest the game shows while driving, auto drive's stop.
        const bool achievement = p == PointPanel::JobDone || p == PointPanel::SeedType;
        PluginsBridge::ShowToast(achievement ? Localization::Get("achievement_unlocked") + ":\n" +
                                                   Localization::Get("achievement_Tq8vXe2LwPz0NbA1QA")
                                             : Localization::Get(AutoDrive::kBlockedNoticeKey));
        const std::string name = points.Get(p)->gameObject()->name();
        for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(800, 600)}) {
            SCOPED_TRACE(name + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            ui->SetScreenSize(screen.x, screen.y);
            ui->Layout();
            std::vector<std::string> groups = driving;
            groups.push_back(name);
            groups.push_back("NoticeToast");
            ExpectApart(groups, ui->canvasSize());
        }
    }
}

}  // namespace
}  // namespace furrow
