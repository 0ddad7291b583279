/*
 * Decides by catalogue id alone what a towed machine may load; no state is kept, and an id outside
 * the four below gets false from each test.
 */
#include "vehicles/cargo_rules.h"

namespace furrow {

namespace {
constexpr int kSmallTrailer = 13, kBigTrailer = 14, kFlatTruckTrailer = 24, kTruckTrailer = 25;
}  // namespace

bool CargoRules::CarriesHarvest(int id) { return id == kSmallTrailer || id == kBigTrailer || id == kTruckTrailer; }

bool CargoRules::CarriesCargo(int id) { return CarriesHarvest(id) || id == kFlatTruckTrailer; }

// The empty test is exact: id 24 carrying 0.01 is refused, while 13 passes with any load.
bool CargoRules::TakesLogs(int id, float percent_loaded) {
    return CarriesHarvest(id) || (id == kFlatTruckTrailer && percent_loaded == 0.0f);
}

bool CargoRules::TakesHay(int id, float percent_loaded) {
    return id == kSmallTrailer || id == kBigTrailer || (id == kTruckTrailer && percent_loaded == 0.0f);
}

}  // namespace furrow
