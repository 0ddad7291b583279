// The minimap on its own: the navigation target and its route, the zoom, the vehicle marker
// and the field markers, in a small world built for it.
#include <gtest/gtest.h>

#include "frontend/minimap.h"
#include "frontend/minimap_farm.h"
#include "platform/content/resources.h"
#include "platform/content/prefab.h"
#include "support/game_test.h"

namespace furrow {
namespace {

class MinimapTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        World& world = NewWorld();
        source = &world.CreateGameObject("gps_truck")->transform();
        GameObject* marker = world.CreateGameObject("MinimapDestination");
        GameObject* route = world.CreateGameObject("MinimapRoute");
        line = route->AddComponent<LineRenderer>();
        line->width = 4.0f;
        camera = world.CreateGameObject("MinimapCamera")->AddComponent<Camera>();
        GameObject* root = world.CreateGameObject("Minimap");
        // The root stays inactive while Minimap is added and its references are filled in, so it
        // first becomes active with the camera, the line and both zoom points in place.
        root->SetActive(false);
        for (int zoom : {0, 1}) {
            GameObject* point = world.CreateGameObject("Zoom" + std::to_string(zoom), &root->transform());
            // The zoom points stand at heights 1100 and 1150, pitched 90 degrees to look straight
            // down. The zoom test expects the camera at exactly these heights.
            point->transform().SetLocalPosition(glm::vec3(0.0f, 1100.0f + 50.0f * zoom, 0.0f));
            point->transform().SetLocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
        }
        map = root->AddComponent<Minimap>();
        map->gps_truck = source;
        map->destination_point = marker;
        map->line_renderer = line;
        map->minimap_camera = camera;
        // Children keep the order they were created in, so child 0 is Zoom0 and child 1 is Zoom1.
        map->cam_zoom_point_0 = root->transform().GetChild(0);
        map->cam_zoom_point_1 = root->transform().GetChild(1);
        root->SetActive(true);
    }
    // Point 0 is the vehicle's end and point 1 the target's. With fewer than two points at()
    // throws, which fails the test rather than reading past the end.
    glm::vec3 RouteEnd() const { return line->points.at(1); }

    Transform* source = nullptr;
    LineRenderer* line = nullptr;
    Camera* camera = nullptr;
    Minimap* map = nullptr;
};

TEST_F(MinimapTest, NoTargetNoRoute) {
    Frame();
    EXPECT_FALSE(map->destination());
    EXPECT_FALSE(map->destination_point->activeSelf());
    EXPECT_FALSE(line->enabled());
}

TEST_F(MinimapTest, TwoDestinationsInARowLeaveTheSecondWithTheRouteEndingThere) {
    // The vehicle's height of 1005 and the targets' 2 and 0.5 all differ from the map's own
    // heights, so the checks below show that only x and z are taken over.
    source->SetPosition({10.0f, 1005.0f, -20.0f});
    map->NewDestination({100.0f, 2.0f, 50.0f});
    EXPECT_FALSE(line->enabled()) << "the route shows from the next frame";
    // No frame runs between the two calls, so the second has to replace a target whose route was
    // never drawn.
    map->NewDestination({-40.0f, 0.5f, 80.0f});
    ASSERT_TRUE(map->destination());
    EXPECT_EQ(*map->destination(), glm::vec3(-40.0f, Minimap::kDestinationHeight, 80.0f));
    Frame();
    ASSERT_TRUE(line->enabled());
    EXPECT_EQ(line->sortingOrder, -1);
    EXPECT_EQ(line->points.at(0), glm::vec3(10.0f, Minimap::kRouteHeight, -20.0f)) << "from the vehicle, on the band";
    EXPECT_EQ(RouteEnd(), map->destination_point->transform().position());

    source->SetPosition({12.0f, 1005.0f, -18.0f});  // the vehicle drives on
    // The start follows the vehicle from (10, -20) to (12, -18) without a new call to
    // NewDestination, while the end stays put.
    Frame();
    EXPECT_EQ(line->points.at(0), glm::vec3(12.0f, Minimap::kRouteHeight, -18.0f));
    EXPECT_EQ(RouteEnd(), glm::vec3(-40.0f, Minimap::kDestinationHeight, 80.0f));

    // Takes away the target as well as the line; the frame after it shows that the route is not
    // drawn again.
    map->DestroyLine();
    Frame();
    EXPECT_FALSE(map->destination());
    EXPECT_FALSE(line->enabled());
}

TEST_F(MinimapTest, ChangingTheZoomTwiceReturnsTheCameraToItsFirstPlacement) {
    // The camera takes x and z from the vehicle and its height from the zoom point alone: 1100,
    // not 1100 added to 1005.
    source->SetPosition({30.0f, 1005.0f, 40.0f});
    Frame();
    const glm::vec3 first = camera->transform().position();
    const float firstSize = camera->orthographicSize;
    EXPECT_EQ(first, glm::vec3(30.0f, 1100.0f, 40.0f)) << "over the vehicle, at the first zoom point";
    EXPECT_GT(glm::dot(camera->transform().forward(), glm::vec3(0, -1, 0)), 0.999f) << "looking straight down";

    map->ChangeZoom();
    Frame();
    EXPECT_EQ(map->zoom, 1);
    EXPECT_EQ(camera->transform().position(), glm::vec3(30.0f, 1150.0f, 40.0f));
    EXPECT_GT(camera->orthographicSize, firstSize) << "the far zoom sees more";
    // A larger view shrinks everything on the map, so the line must grow with it to look the same.
    EXPECT_GT(line->width, 4.0f) << "the route keeps its width on screen";

    map->ChangeZoom();
    Frame();
    EXPECT_EQ(map->zoom, 0);
    EXPECT_EQ(camera->transform().position(), first);
    EXPECT_FLOAT_EQ(camera->orthographicSize, firstSize);
    // Back to exactly 4, so the widening does not build up from one change of zoom to the next.
    EXPECT_FLOAT_EQ(line->width, 4.0f);

    map->zoom = 5;  // not a zoom level: nothing changes
    map->ChangeZoom();
    EXPECT_EQ(map->zoom, 5);
}

TEST_F(MinimapTest, TheVehicleMarkerMovesOnlyOnceItExists) {
    source->SetPosition({5.0f, 1005.0f, 6.0f});
    // With no object of the marker's name in the world the reference stays empty. The map goes on
    // looking, since a marker made later is picked up in the next frame.
    Frame();
    EXPECT_FALSE(map->gps_player2);
    GameObject* marker = world_->CreateGameObject(Minimap::kMarkerName);
    Frame();  // found
    EXPECT_EQ(map->gps_player2.get(), marker);
    EXPECT_EQ(marker->transform().position(), glm::vec3(0.0f)) << "placed from the next frame on";
    // A yaw of 90 degrees turns forward from +z to +x. The marker has to take over the heading as
    // well as the position, to within about 2.6 degrees.
    source->SetPositionAndRotation({7.0f, 1005.0f, 8.0f}, Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
    Frame();
    EXPECT_EQ(marker->transform().position(), glm::vec3(7.0f, 1005.0f, 8.0f));
    EXPECT_GT(glm::dot(marker->transform().forward(), glm::vec3(1, 0, 0)), 0.999f) << "heading east";
}

TEST_F(MinimapTest, AFieldMarkerShowsOneIconPerStatusAndItsLock) {
    GameObject* root = Resources::Load("Minimap/field_marker")->Instantiate(*world_);
    MinimapFarm* marker = root->GetComponent<MinimapFarm>();
    ASSERT_NE(marker, nullptr);
    for (const Ref<GameObject>* icon : {&marker->status0, &marker->status1, &marker->status2, &marker->status3, &marker->locked}) {
        ASSERT_TRUE(*icon);
        EXPECT_EQ((*icon)->layer(), Minimap::kLayer) << (*icon)->name() << ": only the minimap camera sees it";
    }
    // One character for each icon in the order of the statuses, so "0100" means that only status1
    // is up. Comparing the whole string also catches two icons showing together.
    const auto shown = [&] {
        std::string icons;
        for (const Ref<GameObject>* icon : {&marker->status0, &marker->status1, &marker->status2, &marker->status3}) {
            icons += (*icon)->activeSelf() ? '1' : '0';
        }
        return icons;
    };
    struct Case {
        int status;
        const char* icons;
    };
    // 3 (sprayed) shows the icon of 2 (seeded); a status the field never has changes nothing.
    const Case cases[] = {{0, "1000"}, {1, "0100"}, {2, "0010"}, {4, "0001"}, {3, "0010"}, {7, "0010"}, {-1, "0010"}};
    // One marker goes through all the cases, so their order matters: 3 follows 4, which makes
    // "0010" a real change from "0001", and 7 and -1 then have to leave that icon up. The state
    // takes the number given even when the icons do not change.
    for (const Case& c : cases) {
        marker->ChangeState(c.status);
        EXPECT_EQ(shown(), c.icons) << "status " << c.status;
        EXPECT_EQ(marker->state, c.status);
    }
    // Still locked after seven changes of status: the icons and the lock do not affect each other.
    EXPECT_TRUE(marker->isLocked());
    marker->Unlock();
    EXPECT_FALSE(marker->isLocked());
}

}  // namespace
}  // namespace furrow
