/*
 * Pins the fixed vehicle table and the static lookups over it, from names, prices and kinds to
 * rescue points, the starting fleet and the shop's order. Expected ids are written out by hand, so
 * a change to the table has to be matched here. One list of offered ids serves both the direct
 * shop checks and the walks in either direction. The last test also loads picture files, so it
 * needs the resources folder in place.
 */
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/vehicle_catalogue.h"
#include "platform/content/resources.h"
#include "platform/render/texture2d.h"

namespace furrow {
namespace {

using Kind = VehicleCatalogue::Kind;

TEST(VehicleCatalogueTest, LooksUpModelNamesAndPricesOnlyInsideTheTable) {
    struct Case {
        int id;
        std::string name;
        int price;
    };
    // A price of 0 doesn't tell a free machine from an unknown id: tractor0 and id 29 both give 0,
    // and the empty name marks the unknown one.
    const Case cases[] = {
        {0, "tractor0", 0},       {1, "tractor1", 85000}, {5, "combina0", 0},
        {16, "sprayer0", 0},      {25, "trailer1", 22000}, {28, "tractor5", 225000},
        {29, "", 0},              {-1, "", 0},             {39, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VehicleCatalogue::ModelName(c.id), c.name) << c.id;
        EXPECT_EQ(VehicleCatalogue::Price(c.id), c.price) << c.id;
    }
}

TEST(VehicleCatalogueTest, TableIsIndexedByIdWithDistinctModels) {
    const auto entries = VehicleCatalogue::Entries();
    ASSERT_EQ(entries.size(), static_cast<size_t>(VehicleCatalogue::kCount));
    std::set<std::string_view> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].id, static_cast<int>(i));
        names.insert(entries[i].modelName);
    }
    EXPECT_EQ(names.size(), entries.size());
}

// Comparing two booleans tests both directions, so an id range that is too wide fails just as one
// that is too narrow.
TEST(VehicleCatalogueTest, RangeTestsAgreeWithTheKindOfEveryId) {
    for (const auto& e : VehicleCatalogue::Entries()) {
        EXPECT_EQ(VehicleCatalogue::IsPlough(e.id), e.kind == Kind::Plough) << e.id;
        EXPECT_EQ(VehicleCatalogue::IsSeeder(e.id), e.kind == Kind::Seeder) << e.id;
        EXPECT_EQ(VehicleCatalogue::IsTractorTrailer(e.id), e.kind == Kind::TractorTrailer) << e.id;
        EXPECT_EQ(VehicleCatalogue::IsSprayer(e.id), e.kind == Kind::Sprayer) << e.id;
        EXPECT_EQ(VehicleCatalogue::IsHeader(e.id), e.kind == Kind::CornHeader || e.kind == Kind::WheatHeader)
            << e.id;
        const bool drives = e.kind == Kind::Tractor || e.kind == Kind::Combine || e.kind == Kind::Truck ||
                            e.kind == Kind::Pickup;
        EXPECT_EQ(e.selfPropelled, drives) << e.id;
    }
}

TEST(VehicleCatalogueTest, OnlyThreeTrailersCarryHarvest) {
    std::vector<int> carriers;
    // Starts at -1 to include an id outside the table.
    for (int id = -1; id <= VehicleCatalogue::kMaxOwnedId; ++id) {
        if (VehicleCatalogue::CarriesHarvest(id)) carriers.push_back(id);
    }
    EXPECT_EQ(carriers, (std::vector<int>{13, 14, 25}));
}

TEST(VehicleCatalogueTest, MachinesWithoutTheirOwnRescuePointShareTheCombinesPoint) {
    EXPECT_EQ(VehicleCatalogue::RescuePoint(26), VehicleCatalogue::RescuePoint(5));
    EXPECT_EQ(VehicleCatalogue::RescuePoint(5), 0);
    EXPECT_EQ(VehicleCatalogue::RescuePoint(0), 15);
    EXPECT_EQ(VehicleCatalogue::RescuePoint(21), 25);
    // 0 is a real answer for the combine with id 5, and also what ids outside the table get.
    EXPECT_EQ(VehicleCatalogue::RescuePoint(29), 0);
    EXPECT_EQ(VehicleCatalogue::RescuePoint(-1), 0);
}

TEST(VehicleCatalogueTest, StartingFleetIsFreeAndNeverInTheShop) {
    const std::vector<int> fleet = VehicleCatalogue::StartingFleetIds();
    EXPECT_EQ(fleet, (std::vector<int>{0, 5, 13, 7, 18, 10, 20}));
    for (int id : fleet) EXPECT_EQ(VehicleCatalogue::Price(id), 0) << id;
}

// Ascending, as both shop tests compare the order too. Of ids 0 to 28 it leaves out the starting
// fleet and also 16, which is free but not in that fleet.
const std::vector<int> kOffered{1, 2, 3, 4, 6, 8, 9, 11, 12, 14, 15, 17, 19, 21, 22, 23, 24, 25, 26, 27, 28};

TEST(VehicleCatalogueTest, ShopOffersEveryPricedIdAndWrapsPastTheFreeOnes) {
    EXPECT_EQ(VehicleCatalogue::ShopIds(), kOffered);
    EXPECT_EQ(VehicleCatalogue::NextShopId(28), 1);
    EXPECT_EQ(VehicleCatalogue::PreviousShopId(1), 28);
    // 5 is free, so the step goes from 4 straight to 6.
    EXPECT_EQ(VehicleCatalogue::NextShopId(4), 6);
    EXPECT_EQ(VehicleCatalogue::PreviousShopId(6), 4);
}

TEST(VehicleCatalogueTest, SteppingAroundTheShopVisitsTheOfferedIdsInOrder) {
    std::vector<int> forward{1};
    for (int id = VehicleCatalogue::NextShopId(1); id != 1; id = VehicleCatalogue::NextShopId(id)) {
        forward.push_back(id);
        // Ends a walk that never comes back to its start: the 21 offered ids fit, a 22nd entry
        // fails.
        ASSERT_LE(forward.size(), kOffered.size());
    }
    EXPECT_EQ(forward, kOffered);

    std::vector<int> backward{28};
    for (int id = VehicleCatalogue::PreviousShopId(28); id != 28; id = VehicleCatalogue::PreviousShopId(id)) {
        // Put at the front so that the downward walk from 28 ends up ascending and compares with
        // the same list.
        backward.insert(backward.begin(), id);
        ASSERT_LE(backward.size(), kOffered.size());
    }
    EXPECT_EQ(backward, kOffered);
}

// The shop shows the picture of the machine it offers ("VehiclesPictures/" + model name,
// drawn by --render-pictures): each one it can offer is there and loads.
TEST(VehicleCatalogueTest, EveryMachineTheShopOffersHasItsPicture) {
    for (const auto& entry : VehicleCatalogue::Entries()) {
        if (entry.price == 0) continue;
        const std::string name(entry.modelName);
        SCOPED_TRACE(name);
        const auto file = Resources::Root() / "VehiclesPictures" / (name + ".png");
        auto picture = Texture2D::LoadFromFile(file.string());
        // Must stop here on failure, as the next check dereferences the picture.
        ASSERT_TRUE(picture) << file;
        EXPECT_GT(picture->width(), picture->height()) << "a landscape picture";
    }
}

}  // namespace
}  // namespace furrow
