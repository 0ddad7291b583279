#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// Every machine the player can own, drive or tow, by catalogue id 0..28. Self-propelled and
// towed machines share the numbering; the id names the model ("Vehicles/" + model name), the
// shop picture ("VehiclesPictures/" + model name), the price and every machine key of Level.
class VehicleCatalogue {
public:
    enum class Kind {
        Tractor,
        Combine,
        Plough,
        Seeder,
        TractorTrailer,
        Sprayer,
        CornHeader,
        WheatHeader,
        Truck,
        TruckTrailer,
        Pickup,
    };

    struct Entry {
        int id;
        std::string_view modelName;
        Kind kind;
        bool selfPropelled;  // carries a Vehicle component; otherwise a towed Trailer
        int price;           // 0: the shop never offers it
        int rescuePoint;     // index into the map's rescue points
        bool carriesHarvest; // its load is saved with the world
    };

    static constexpr int kCount = 29;       // ids 0..28; also the shop's total_vehicles
    static constexpr int kMaxOwnedId = 39;  // the restore scans ownership of ids 0..39

    static std::span<const Entry> Entries();
    static std::optional<Entry> Find(int id);

    // Model name, or empty text for an id outside the table.
    static std::string ModelName(int id);
    // Price, or 0 for an id outside the table.
    static int Price(int id);
    // Rescue point; ids without their own point, and ids outside the table, use point 0.
    static int RescuePoint(int id);
    static bool CarriesHarvest(int id);

    static bool IsPlough(int id);          // 7..9
    static bool IsSeeder(int id);          // 10..12
    static bool IsTractorTrailer(int id);  // 13..15
    static bool IsSprayer(int id);         // 16..17
    static bool IsHeader(int id);          // 18..21

    // The ids a new game marks as owned.
    static std::vector<int> StartingFleetIds();

    // The shop steps through the ids modulo kCount, skipping ids it never sells.
    static int NextShopId(int id);
    static int PreviousShopId(int id);
    static std::vector<int> ShopIds();  // every offered id in increasing order
};

}  // namespace furrow
