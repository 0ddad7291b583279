#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace furrow {

// Everything that outlives a run, read and written by key through the preference store.
// Level keeps no copy: every getter reads the store, every setter writes it at once, and a key
// that was never written reads as its default. Booleans are integers, 1 meaning yes.
// Keys with an id are the prefix directly followed by the id in decimal ("vehiclefuel12").
class Level {
public:
    // Run flags, in memory only: 0 whenever the application starts.
    static inline int loadGame = 0;     // 1: the loading scene goes on to gameplay
    static inline int multiplayer = 0;  // traffic spawns only while 0

    // The chosen language's name; the start-up and the main menu read and write it directly.
    static constexpr const char* kLanguageKey = "lang";

    // Prefix followed by the decimal id, without separator or leading zeros.
    static std::string KeyWithId(std::string_view prefix, int id);

    // Progress.
    static int GetMoney();
    static void SetMoney(int money);
    static int GetTutorial();
    static void SetTutorial(int step);
    static int GetSavedOnce();
    static void SetSavedOnce(int saved);
    static int GetLastDrivingVehicle();  // index in the fleet list, not a catalogue id
    static void SetLastDrivingVehicle(int fleetIndex);
    static float GetGameTime();
    static void SetGameTime(float hour);
    static int GetFarmLevel();
    static void SetFarmLevel(int level);
    static int GetMap();      // nothing writes it
    static int GetTotalXP();  // nothing writes it

    // Cameras, menu and rating.
    static int GetGameCamera();
    static void SetGameCamera(int camera);
    static float GetInteriorZoom();
    static void SetInteriorZoom(float zoom);
    static int GetFirstTime();
    static void SetFirstTime(int done);
    static int GetPlayTimes();
    static void SetPlayTimes(int times);
    static void SetGameRated(int rated);  // written, never read

    // Settings.
    static float GetVolume();
    static void SetVolume(float volume);
    static int GetSpeed();
    static void SetSpeed(int unit);
    static int GetMetricsManual();
    static void SetMetricsManual(int manual);
    static int GetGear();
    static void SetGear(int gearbox);
    static int GetDrivingMode();
    static void SetDrivingMode(int mode);
    static int GetSetDrivingPopup();
    static void SetSetDrivingPopup(int applied);
    static float GetSensitivity();
    static void SetSensitivity(float sensitivity);
    static int GetSliderPedals();
    static void SetSliderPedals(int sliders);
    static int GetDeviceRange();
    static void SetDeviceRange(int tier);
    static int GetDeviceRangeManual();
    static void SetDeviceRangeManual(int manual);
    static int GetResolution();
    static void SetResolution(int resolution);
    static int GetResolutionManual();
    static void SetResolutionManual(int manual);
    static int GetDeviceResolutionX();
    static void SetDeviceResolutionX(int pixels);
    static int GetDeviceResolutionY();
    static void SetDeviceResolutionY(int pixels);
    static int GetShadowsHigh();
    static void SetShadowsHigh(int on);
    static int GetAntialiasing();
    static void SetAntialiasing(int on);
    static int GetRenderMirrors();
    static void SetRenderMirrors(int on);
    static int GetMirrorsMode();
    static void SetMirrorsMode(int mode);
    static int GetESP();
    static void SetESP(int on);
    static int GetArcader();
    static void SetArcader(int on);

    // Animal farm: animals bought, money waiting to be collected, product stock.
    static int GetCows();
    static void SetCows(int count);
    static int GetChickens();
    static void SetChickens(int count);
    static int GetSheeps();
    static void SetSheeps(int count);
    static int GetPigs();
    static void SetPigs(int count);
    static int GetTurkeys();
    static void SetTurkeys(int count);
    static int GetPigsMoney();
    static void SetPigsMoney(int money);
    static int GetTurkeysMoney();
    static void SetTurkeysMoney(int money);
    static int GetMilkMoney();
    static void SetMilkMoney(int money);
    static int GetEggsMoney();
    static void SetEggsMoney(int money);
    static int GetCheeseMoney();
    static void SetCheeseMoney(int money);
    static int GetPigsQuantity();
    static void SetPigsQuantity(int quantity);
    static int GetTurkeysQuantity();
    static void SetTurkeysQuantity(int quantity);
    static int GetMilkQuantity();
    static void SetMilkQuantity(int quantity);
    static int GetEggsQuantity();
    static void SetEggsQuantity(int quantity);
    static int GetCheeseQuantity();
    static void SetCheeseQuantity(int quantity);

    // Machines by catalogue id. Fuel and loads are whole units: callers cut their float
    // values toward zero before storing them.
    static int GetOwnedVehicle(int id);
    static void SetOwnedVehicle(int id, int owned);
    static void SetPurchasedVehicle(int id, int purchased);  // written, never read
    static glm::vec3 GetVehiclePos(int id);
    static void SetVehiclePos(int id, const glm::vec3& position);
    static glm::vec3 GetVehicleRot(int id);  // Euler angles in degrees
    static void SetVehicleRot(int id, const glm::vec3& eulerDegrees);
    static int GetVehicleFuel(int id);
    static void SetVehicleFuel(int id, int fuel);
    static int GetProgressCombine(int id);
    static void SetProgressCombine(int id, int grain);
    static int GetProgressTrailer(int id);
    static void SetProgressTrailer(int id, int load);
    // The wood or hay on a cargo trailer: kNoWood (also a save from before it was kept),
    // kLogs or kHay.
    static constexpr int kNoWood = 0, kLogs = 1, kHay = 2;
    static int GetTrailerWood(int id);
    static void SetTrailerWood(int id, int load);

    // Fields by farm id.
    static int GetOwnedFarm(int farmId);
    static void SetOwnedFarm(int farmId, int owned);
    static int GetFarmStatus(int farmId);
    static void SetFarmStatus(int farmId, int status);
    static int GetPlantsStage(int farmId);
    static void SetPlantsStage(int farmId, int stage);
    static int GetSeedType(int farmId);  // -1: no crop chosen
    static void SetSeedType(int farmId, int seedType);
    static int GetFarmPaintedPixels(int farmId);
    static void SetFarmPaintedPixels(int farmId, int pixels);
    static void SetProgressFarm(int farmId, int progress);  // written, never read
};

}  // namespace furrow
