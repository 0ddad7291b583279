#pragma once

namespace furrow {

// Which towed machines carry what, by catalogue id. The two tractor trailers and the big
// truck trailer take grain from a combine, sell it and carry wood or hay; the flat truck
// trailer carries only logs; every other machine carries nothing.
class CargoRules {
public:
    static constexpr float kHarvestPrice = 50.0f;  // money per load unit sold
    static constexpr int kWoodPrice = 5000;        // money per load of wood or hay
    static constexpr float kTankUnitsPerLoadUnit = 5.0f;
    static constexpr double kTickSeconds = 0.1;    // a transfer or sale tick, once more has passed

    // Takes harvest from a combine and sells it (13, 14, 25).
    static bool CarriesHarvest(int trailer_id);
    // Reacts to the cargo zones at all (13, 14, 24, 25).
    static bool CarriesCargo(int trailer_id);
    // Gets logs at a wood point with this load on board: the flat trailer only when empty.
    static bool TakesLogs(int trailer_id, float percent_loaded);
    // Gets hay at a hay point: the big truck trailer only when empty, never the flat one.
    static bool TakesHay(int trailer_id, float percent_loaded);
};

}  // namespace furrow
