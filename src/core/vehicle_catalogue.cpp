/*
 * Holds the fixed table of machines and answers lookups by catalogue id. Single-value lookups go
 * through Find, which turns an id outside the table into no entry, so callers get a neutral value
 * such as 0 or empty text. The kind tests compare id ranges without reading the table, so ranges
 * and rows have to change together. The shop functions take a price above 0 as the mark of an
 * offered machine.
 */
#include "core/vehicle_catalogue.h"

#include <array>

namespace furrow {
namespace {

using Kind = VehicleCatalogue::Kind;
constexpr bool kVehicle = true;
constexpr bool kTowed = false;
constexpr bool kHarvest = true;

// A row's position must equal its id, because Find indexes with the id and never compares the id
// column. Inserting a row in the middle would shift the machines after it.
constexpr std::array<VehicleCatalogue::Entry, VehicleCatalogue::kCount> kEntries{{
    {0, "tractor0", Kind::Tractor, kVehicle, 0, 15, false},
    {1, "tractor1", Kind::Tractor, kVehicle, 85000, 16, false},
    {2, "tractor2", Kind::Tractor, kVehicle, 110000, 17, false},
    {3, "tractor3", Kind::Tractor, kVehicle, 120000, 18, false},
    {4, "tractor4", Kind::Tractor, kVehicle, 140000, 19, false},
    {5, "combina0", Kind::Combine, kVehicle, 0, 0, false},
    {6, "combina1", Kind::Combine, kVehicle, 200000, 1, false},
    {7, "plug0", Kind::Plough, kTowed, 0, 4, false},
    {8, "plug1", Kind::Plough, kTowed, 8000, 5, false},
    {9, "plug2", Kind::Plough, kTowed, 13500, 6, false},
    {10, "semanatoare0", Kind::Seeder, kTowed, 0, 10, false},
    {11, "semanatoare1", Kind::Seeder, kTowed, 25000, 11, false},
    {12, "semanatoare2", Kind::Seeder, kTowed, 35000, 12, false},
    {13, "remorca0", Kind::TractorTrailer, kTowed, 0, 7, kHarvest},
    {14, "remorca1", Kind::TractorTrailer, kTowed, 15000, 8, kHarvest},
    {15, "remorca2", Kind::TractorTrailer, kTowed, 5000, 9, false},
    {16, "sprayer0", Kind::Sprayer, kTowed, 0, 13, false},  // never sold, never given
    {17, "sprayer1", Kind::Sprayer, kTowed, 11000, 14, false},
    {18, "corn_small", Kind::CornHeader, kTowed, 0, 3, false},
    {19, "corn_big", Kind::CornHeader, kTowed, 8000, 2, false},
    {20, "wheat_small", Kind::WheatHeader, kTowed, 0, 24, false},
    {21, "wheat_big", Kind::WheatHeader, kTowed, 8000, 25, false},
    {22, "truck0", Kind::Truck, kVehicle, 135000, 20, false},
    {23, "truck1", Kind::Truck, kVehicle, 185000, 21, false},
    {24, "trailer0", Kind::TruckTrailer, kTowed, 15000, 22, false},
    {25, "trailer1", Kind::TruckTrailer, kTowed, 22000, 23, kHarvest},
    {26, "pickup0", Kind::Pickup, kVehicle, 105000, 0, false},
    {27, "pickup1", Kind::Pickup, kVehicle, 125000, 0, false},
    {28, "tractor5", Kind::Tractor, kVehicle, 225000, 0, false},
}};

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

// Wraps any integer, negative ones included, into 0..kCount-1.
int WrapId(int id) {
    // The remainder keeps the sign of the id in C++: -1 gives -1 here and becomes 28 on the next
    // line.
    const int wrapped = id % VehicleCatalogue::kCount;
    return wrapped < 0 ? wrapped + VehicleCatalogue::kCount : wrapped;
}

// Steps by direction until an id with a price; the table offers some, so this ends.
int StepToOffered(int id, int direction) {
    int next = WrapId(id);
    // kCount steps visit every id once and finish on the starting one, so a sole offered machine
    // would be found again.
    for (int tries = 0; tries < VehicleCatalogue::kCount; ++tries) {
        // Going up from 28 wraps to 0, which has price 0, so the step ends on 1.
        next = WrapId(next + direction);
        if (VehicleCatalogue::Price(next) > 0) return next;
    }
    // Reached only when no row has a price.
    return WrapId(id);
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const VehicleCatalogue::Entry> VehicleCatalogue::Entries() { return kEntries; }

std::optional<VehicleCatalogue::Entry> VehicleCatalogue::Find(int id) {
    // Has to come before the cast below, which would turn a negative id into a huge index.
    if (!InRange(id, 0, kCount - 1)) return std::nullopt;
    return kEntries[static_cast<size_t>(id)];
}

std::string VehicleCatalogue::ModelName(int id) {
    const auto entry = Find(id);
    return entry ? std::string(entry->modelName) : std::string();
}

int VehicleCatalogue::Price(int id) {
    const auto entry = Find(id);
    return entry ? entry->price : 0;
}

int VehicleCatalogue::RescuePoint(int id) {
    const auto entry = Find(id);
    return entry ? entry->rescuePoint : 0;
}

bool VehicleCatalogue::CarriesHarvest(int id) {
    const auto entry = Find(id);
    return entry && entry->carriesHarvest;
}

bool VehicleCatalogue::IsPlough(int id) { return InRange(id, 7, 9); }
bool VehicleCatalogue::IsSeeder(int id) { return InRange(id, 10, 12); }
bool VehicleCatalogue::IsTractorTrailer(int id) { return InRange(id, 13, 15); }
bool VehicleCatalogue::IsSprayer(int id) { return InRange(id, 16, 17); }
bool VehicleCatalogue::IsHeader(int id) { return InRange(id, 18, 21); }

// Each of these has price 0, so the shop never offers them.
std::vector<int> VehicleCatalogue::StartingFleetIds() { return {0, 5, 13, 7, 18, 10, 20}; }

int VehicleCatalogue::NextShopId(int id) { return StepToOffered(id, +1); }
int VehicleCatalogue::PreviousShopId(int id) { return StepToOffered(id, -1); }

std::vector<int> VehicleCatalogue::ShopIds() {
    std::vector<int> ids;
    for (const Entry& entry : kEntries) {
        if (entry.price > 0) ids.push_back(entry.id);
    }
    return ids;
}

}  // namespace furrow
