#pragma once
#include <optional>
#include <string>

namespace furrow {

class Fleet;
class Map;
class Trailer;
class Vehicle;

// The world as the store keeps it: the new-game defaults, the starting fleet on the map's
// start points, every owned machine back where it was saved with its fuel and loads, and
// the save itself (machines, the hour, the driven vehicle, the fields).
class WorldSave {
public:
    static std::string GetVehicleByID(int id);
    static void WriteNewGameDefaults();
    void SpawnStartingVehicles(Fleet& fleet, const Map* map);
    void SpawnSavedItems(Fleet& fleet);
    // Stores the world; the hour only when there is a clock to read it from.
    void SaveGame(const Fleet& fleet, const Map* map, std::optional<float> hour);
    // The fleet stands in the world, so a save now is a save.
    void FleetBuilt() { fleetBuilt_ = true; }

private:
    static void RestoreVehicle(Vehicle& vehicle);
    static void RestoreMachine(Trailer& machine);
    static void SaveFields(const Map* map);
    bool fleetBuilt_ = false;
};

}  // namespace furrow
