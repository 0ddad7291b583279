#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "farming/trailer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "vehicles/vehicle.h"

namespace furrow {

class BuyPosition;
class Map;
class VehicleHost;

// The player's machines: the self-propelled vehicles and the towed machines in the order
// they came into the world, the one the player drives, bought machines put in their place,
// switching to the next vehicle, and waking only the driven one (and those driving themselves).
class Fleet {
public:
    std::vector<Ref<Vehicle>> vehicles;     // self-propelled machines, in spawn order
    std::vector<Ref<Trailer>> machineries;  // towed machines, in spawn order
    int currVehicle = 0;                    // index in vehicles of the machine the player drives
    Ref<VehicleHost> host;                  // what every vehicle of the fleet is part of

    enum class Purchase { Vehicle, Machine, NoRoom, NotAMachine };

    // The vehicle the player drives, or null before the fleet exists.
    Vehicle* CurrentVehicle() const;
    std::vector<Vehicle*> Vehicles() const;

    // A machine's model put into the world at a pose, or null (logged) when there is none.
    static GameObject* SpawnModel(const std::string& model, const glm::vec3& position, const glm::quat& rotation);
    // The model joins the fleet as what it is; null when it is not that.
    Vehicle* AddVehicle(GameObject& model);
    Trailer* AddMachine(GameObject& model);

    // A bought machine put into the world: on the first free purchase point, else on a clear
    // start point, dropped from 1 m (a towed machine rests at the point's height). A vehicle
    // becomes the driven one at once; the one driven until now stays awake until the next
    // switch. Nothing is placed when there is no room or the model is no machine.
    Purchase SpawnBought(int v_id, const Map* map);
    static BuyPosition* SearchFreeSpawnPoint(const Map* map);

    // The vehicle at that index becomes the driven one, with its handbrake off and its
    // headlights off; the one left has its mirrors off. Null for an index outside the fleet.
    Vehicle* SwitchTo(int index);
    // The index of the next vehicle of the list, round to the first; -1 with no vehicle.
    int NextIndex() const;
    // The index of the fleet's vehicle nearest to a point within reach, or -1.
    int NearestWithin(const glm::vec3& point, float reach) const;
    // Wakes the vehicle at that index and puts every other to sleep, except those driving
    // themselves, which only go quiet.
    void enableDisableWheels(int machine_id);
    // The driven vehicle as the store names it; an index outside the fleet falls back to the first.
    void PickDrivenVehicle(int stored);

private:
    static Transform* FreeStartPoint(const Map* map);
    static void Sleep(Vehicle& v);
    static void Wake(Vehicle& v);
};

}  // namespace furrow
