/*
 * Reads and writes the game's saved progress and settings as single values in PlayerPrefs.
 * Constants hold the key texts, nearly all with a default, and the overloaded Read and Write
 * helpers turn a constant into the PlayerPrefs call of the right type. The Level methods are thin
 * wrappers that pick the constant. Values of one vehicle or one field share a prefix, to which
 * KeyWithId adds the id. Nothing is cached or range-checked here, so each getter goes to the store
 * and callers must keep the values they write within range.
 */
#include "core/level.h"

#include "platform/prefs/player_prefs.h"

namespace furrow {
namespace {

// A type of its own, apart from FloatKey, so the key alone decides between GetInt and GetFloat and
// a value cannot be written as one type and read as the other. name points at a string literal, so
// copies are cheap and stay valid.
struct IntKey {
    const char* name;
    int fallback;
};
struct FloatKey {
    const char* name;
    float fallback;
};
// Keys built from a prefix and an id share one default.
struct IdIntKey {
    // The id follows the prefix with no separator, so a prefix must not end in a digit: "a1" with
    // id 2 and "a" with id 12 would both give "a12".
    const char* prefix;
    int fallback;
};
// A vector is kept as three floats, one key per axis: id 3 of kVehiclePos uses "vehicle_pos_x3",
// "vehicle_pos_y3" and "vehicle_pos_z3". Unlike the other key types it carries no default.
struct IdVec3Key {
    const char* prefixX;
    const char* prefixY;
    const char* prefixZ;
};

// Every key text and default lives here, once.
constexpr IntKey kMoney{"money", 5000};
// The key texts are the save format. Changing one leaves the old value behind under the old text,
// and the getter then returns the fallback. Changing a fallback affects only players who have no
// value stored.
constexpr IntKey kTutorial{"tutorial", 0};
constexpr IntKey kSavedOnce{"savedonce", 0};
constexpr IntKey kDrivingVehicle{"drivingvehicle", 0};
// A float, so part of an hour survives saving. With nothing stored the hour reads 7.
constexpr FloatKey kGameTime{"gametime", 7.0f};
constexpr IntKey kFarmLevel{"farmlevel", 0};
constexpr IntKey kMap{"map", 0};
constexpr IntKey kXpPoints{"xppoints", 0};
constexpr IntKey kGameCamera{"gamecamera", 0};
constexpr FloatKey kInteriorZoom{"interiorzoom", 0.0f};
constexpr IntKey kFirstTime{"firsttime", 0};
constexpr IntKey kPlayTimes{"playtimes", 0};
constexpr IntKey kGameRated{"gamerated", 0};
// The text is not always the constant's name in lower case: this one is "gamevolume", kResolution
// is "gameplayresolution" and kEsp is "espon". Look for the text, not the name, in saved data.
constexpr FloatKey kVolume{"gamevolume", 1.0f};
constexpr IntKey kSpeed{"speed", 0};
constexpr IntKey kMetricsManual{"metricsmanual", 0};
constexpr IntKey kGear{"gear", 0};
constexpr IntKey kDrivingMode{"drivingmode", 0};
constexpr IntKey kDrivingPopup{"drivingpopup", 0};
constexpr FloatKey kSensitivity{"sensitivity", 0.5f};
constexpr IntKey kSliderPedals{"sliderpedals", 0};
constexpr IntKey kDeviceRange{"devicerange", 0};
constexpr IntKey kDeviceRangeManual{"devicerangemanual", 0};
// With nothing stored this reads 2, so a result of 0 does not mean that the setting was never
// saved. The same goes for kRenderMirrors and kEsp, which start at 1.
constexpr IntKey kResolution{"gameplayresolution", 2};
constexpr IntKey kResolutionManual{"resolutionmanual", 0};
constexpr IntKey kDeviceResolutionX{"deviceresolutionx", 0};
constexpr IntKey kDeviceResolutionY{"deviceresolutiony", 0};
constexpr IntKey kShadowsHigh{"shadowshigh", 0};
constexpr IntKey kAntialiasing{"antialiasing", 0};
constexpr IntKey kRenderMirrors{"rendermirrors", 1};
constexpr IntKey kMirrorsMode{"mirrorsmode", 0};
constexpr IntKey kEsp{"espon", 1};
constexpr IntKey kArcader{"arcader", 0};

constexpr IntKey kCows{"cows", 0};
constexpr IntKey kChickens{"chickens", 0};
constexpr IntKey kSheeps{"sheeps", 0};
constexpr IntKey kPigs{"pigs", 0};
constexpr IntKey kTurkeys{"turkeys", 0};
constexpr IntKey kPigsMoney{"pigsmoney", 0};
constexpr IntKey kTurkeysMoney{"turkeysmoney", 0};
// Milk, eggs and cheese keep their money under the plain word and their amount under "_quantity".
// Pigs and turkeys need "pigsmoney" and "turkeysmoney", because the plain words already hold the
// animal counts.
constexpr IntKey kMilkMoney{"milk", 0};
constexpr IntKey kEggsMoney{"eggs", 0};
constexpr IntKey kCheeseMoney{"cheese", 0};
constexpr IntKey kPigsQuantity{"pigs_quantity", 0};
constexpr IntKey kTurkeysQuantity{"turkeys_quantity", 0};
constexpr IntKey kMilkQuantity{"milk_quantity", 0};
constexpr IntKey kEggsQuantity{"eggs_quantity", 0};
constexpr IntKey kCheeseQuantity{"cheese_quantity", 0};

// Independent of "vehiclepurchased": writing one leaves the other as it was. CloudSave builds its
// vehicle list from this one.
constexpr IdIntKey kOwnedVehicle{"ownedvehicle", 0};
constexpr IdIntKey kPurchasedVehicle{"vehiclepurchased", 0};
constexpr IdVec3Key kVehiclePos{"vehicle_pos_x", "vehicle_pos_y", "vehicle_pos_z"};
constexpr IdVec3Key kVehicleRot{"vehicle_rot_x", "vehicle_rot_y", "vehicle_rot_z"};
// Whole numbers only, so the caller has to round the fuel. A vehicle never saved reads 0, the same
// as one saved with no fuel.
constexpr IdIntKey kVehicleFuel{"vehiclefuel", 0};
constexpr IdIntKey kCombineProgress{"combineprogress", 0};
constexpr IdIntKey kTrailerProgress{"trailerprogress", 0};
constexpr IdIntKey kTrailerWood{"trailerwood", 0};

constexpr IdIntKey kOwnedFarm{"ownedfarm", 0};
// The prefix does not say that the id is a field's: field 3 uses "status3". A new prefix must
// differ from the short ones here, or two values would share a key.
constexpr IdIntKey kFarmStatus{"status", 0};
constexpr IdIntKey kPlantsStage{"stage", 0};
// The fallback is -1 because 0 is a value that can be stored: a field with no seed type saved
// stays distinct from one saved as 0.
constexpr IdIntKey kSeedType{"farmseedtype", -1};
constexpr IdIntKey kPaintedPixels{"pixels", 0};
constexpr IdIntKey kFarmProgress{"farmprogress", 0};

// The fallback is handed over at each read and not written back, so reading alone does not create
// the key.
int Read(IntKey key) { return PlayerPrefs::GetInt(key.name, key.fallback); }
void Write(IntKey key, int value) { PlayerPrefs::SetInt(key.name, value); }
float Read(FloatKey key) { return PlayerPrefs::GetFloat(key.name, key.fallback); }
void Write(FloatKey key, float value) { PlayerPrefs::SetFloat(key.name, value); }

// Because IdIntKey and IntKey are different types, leaving out the id of such a key fails to
// compile instead of reading the bare prefix.
int Read(IdIntKey key, int id) { return PlayerPrefs::GetInt(Level::KeyWithId(key.prefix, id), key.fallback); }
void Write(IdIntKey key, int id, int value) { PlayerPrefs::SetInt(Level::KeyWithId(key.prefix, id), value); }

glm::vec3 Read(IdVec3Key key, int id) {
    // No fallback is passed, so an axis with nothing stored gets GetFloat's own default, and the
    // result does not show whether the vector was ever saved.
    return {PlayerPrefs::GetFloat(Level::KeyWithId(key.prefixX, id)),
            PlayerPrefs::GetFloat(Level::KeyWithId(key.prefixY, id)),
            PlayerPrefs::GetFloat(Level::KeyWithId(key.prefixZ, id))};
}
// Each axis must go to the prefix that Read takes it from, or a saved vector comes back with its
// axes swapped.
void Write(IdVec3Key key, int id, const glm::vec3& value) {
    PlayerPrefs::SetFloat(Level::KeyWithId(key.prefixX, id), value.x);
    PlayerPrefs::SetFloat(Level::KeyWithId(key.prefixY, id), value.y);
    PlayerPrefs::SetFloat(Level::KeyWithId(key.prefixZ, id), value.z);
}

}  // namespace

// KeyWithId("pixels", 3) gives "pixels3". Ids are not padded or checked, so -1 gives "pixels-1", a
// key like any other.
std::string Level::KeyWithId(std::string_view prefix, int id) {
    // The copy is needed because a string_view cannot be appended to.
    std::string key(prefix);
    key += std::to_string(id);
    return key;
}

// Reads 5000 until the first SetMoney. The setter replaces the amount, so a purchase is read,
// subtract, write: 5000 less 1200 is SetMoney(3800). A negative amount is stored as given.
int Level::GetMoney() { return Read(kMoney); }
void Level::SetMoney(int money) { Write(kMoney, money); }
int Level::GetTutorial() { return Read(kTutorial); }
void Level::SetTutorial(int step) { Write(kTutorial, step); }
int Level::GetSavedOnce() { return Read(kSavedOnce); }
void Level::SetSavedOnce(int saved) { Write(kSavedOnce, saved); }
int Level::GetLastDrivingVehicle() { return Read(kDrivingVehicle); }
void Level::SetLastDrivingVehicle(int fleetIndex) { Write(kDrivingVehicle, fleetIndex); }
float Level::GetGameTime() { return Read(kGameTime); }
void Level::SetGameTime(float hour) { Write(kGameTime, hour); }
int Level::GetFarmLevel() { return Read(kFarmLevel); }
void Level::SetFarmLevel(int level) { Write(kFarmLevel, level); }
int Level::GetMap() { return Read(kMap); }
int Level::GetTotalXP() { return Read(kXpPoints); }

int Level::GetGameCamera() { return Read(kGameCamera); }
void Level::SetGameCamera(int camera) { Write(kGameCamera, camera); }
float Level::GetInteriorZoom() { return Read(kInteriorZoom); }
void Level::SetInteriorZoom(float zoom) { Write(kInteriorZoom, zoom); }
int Level::GetFirstTime() { return Read(kFirstTime); }
void Level::SetFirstTime(int done) { Write(kFirstTime, done); }
int Level::GetPlayTimes() { return Read(kPlayTimes); }
void Level::SetPlayTimes(int times) { Write(kPlayTimes, times); }
void Level::SetGameRated(int rated) { Write(kGameRated, rated); }

float Level::GetVolume() { return Read(kVolume); }
void Level::SetVolume(float volume) { Write(kVolume, volume); }
int Level::GetSpeed() { return Read(kSpeed); }
void Level::SetSpeed(int unit) { Write(kSpeed, unit); }
// The manual flags stand alone: SetSpeed does not touch this one, nor do SetDeviceRange and
// SetResolution touch theirs. A caller that means to record a manual choice has to write both.
int Level::GetMetricsManual() { return Read(kMetricsManual); }
void Level::SetMetricsManual(int manual) { Write(kMetricsManual, manual); }
int Level::GetGear() { return Read(kGear); }
void Level::SetGear(int gearbox) { Write(kGear, gearbox); }
int Level::GetDrivingMode() { return Read(kDrivingMode); }
void Level::SetDrivingMode(int mode) { Write(kDrivingMode, mode); }
int Level::GetSetDrivingPopup() { return Read(kDrivingPopup); }
void Level::SetSetDrivingPopup(int applied) { Write(kDrivingPopup, applied); }
float Level::GetSensitivity() { return Read(kSensitivity); }
void Level::SetSensitivity(float sensitivity) { Write(kSensitivity, sensitivity); }
int Level::GetSliderPedals() { return Read(kSliderPedals); }
void Level::SetSliderPedals(int sliders) { Write(kSliderPedals, sliders); }
int Level::GetDeviceRange() { return Read(kDeviceRange); }
void Level::SetDeviceRange(int tier) { Write(kDeviceRange, tier); }
int Level::GetDeviceRangeManual() { return Read(kDeviceRangeManual); }
void Level::SetDeviceRangeManual(int manual) { Write(kDeviceRangeManual, manual); }
int Level::GetResolution() { return Read(kResolution); }
void Level::SetResolution(int resolution) { Write(kResolution, resolution); }
int Level::GetResolutionManual() { return Read(kResolutionManual); }
void Level::SetResolutionManual(int manual) { Write(kResolutionManual, manual); }
// X and Y both read 0 until written, so test for 0 before dividing by them or sizing anything from
// them.
int Level::GetDeviceResolutionX() { return Read(kDeviceResolutionX); }
void Level::SetDeviceResolutionX(int pixels) { Write(kDeviceResolutionX, pixels); }
int Level::GetDeviceResolutionY() { return Read(kDeviceResolutionY); }
void Level::SetDeviceResolutionY(int pixels) { Write(kDeviceResolutionY, pixels); }
// Switches pass through as plain ints and are not reduced to 0 or 1, so a caller that compares
// with 1 depends on exactly 1 having been written.
int Level::GetShadowsHigh() { return Read(kShadowsHigh); }
void Level::SetShadowsHigh(int on) { Write(kShadowsHigh, on); }
int Level::GetAntialiasing() { return Read(kAntialiasing); }
void Level::SetAntialiasing(int on) { Write(kAntialiasing, on); }
int Level::GetRenderMirrors() { return Read(kRenderMirrors); }
void Level::SetRenderMirrors(int on) { Write(kRenderMirrors, on); }
int Level::GetMirrorsMode() { return Read(kMirrorsMode); }
void Level::SetMirrorsMode(int mode) { Write(kMirrorsMode, mode); }
int Level::GetESP() { return Read(kEsp); }
void Level::SetESP(int on) { Write(kEsp, on); }
int Level::GetArcader() { return Read(kArcader); }
void Level::SetArcader(int on) { Write(kArcader, on); }

// The animal setters replace the count rather than add to it: with 5 cows stored, two more means
// SetCows(7).
int Level::GetCows() { return Read(kCows); }
void Level::SetCows(int count) { Write(kCows, count); }
int Level::GetChickens() { return Read(kChickens); }
void Level::SetChickens(int count) { Write(kChickens, count); }
int Level::GetSheeps() { return Read(kSheeps); }
void Level::SetSheeps(int count) { Write(kSheeps, count); }
int Level::GetPigs() { return Read(kPigs); }
void Level::SetPigs(int count) { Write(kPigs, count); }
int Level::GetTurkeys() { return Read(kTurkeys); }
void Level::SetTurkeys(int count) { Write(kTurkeys, count); }
int Level::GetPigsMoney() { return Read(kPigsMoney); }
void Level::SetPigsMoney(int money) { Write(kPigsMoney, money); }
int Level::GetTurkeysMoney() { return Read(kTurkeysMoney); }
void Level::SetTurkeysMoney(int money) { Write(kTurkeysMoney, money); }
int Level::GetMilkMoney() { return Read(kMilkMoney); }
void Level::SetMilkMoney(int money) { Write(kMilkMoney, money); }
int Level::GetEggsMoney() { return Read(kEggsMoney); }
void Level::SetEggsMoney(int money) { Write(kEggsMoney, money); }
int Level::GetCheeseMoney() { return Read(kCheeseMoney); }
void Level::SetCheeseMoney(int money) { Write(kCheeseMoney, money); }
int Level::GetPigsQuantity() { return Read(kPigsQuantity); }
void Level::SetPigsQuantity(int quantity) { Write(kPigsQuantity, quantity); }
int Level::GetTurkeysQuantity() { return Read(kTurkeysQuantity); }
void Level::SetTurkeysQuantity(int quantity) { Write(kTurkeysQuantity, quantity); }
int Level::GetMilkQuantity() { return Read(kMilkQuantity); }
void Level::SetMilkQuantity(int quantity) { Write(kMilkQuantity, quantity); }
int Level::GetEggsQuantity() { return Read(kEggsQuantity); }
void Level::SetEggsQuantity(int quantity) { Write(kEggsQuantity, quantity); }
int Level::GetCheeseQuantity() { return Read(kCheeseQuantity); }
void Level::SetCheeseQuantity(int quantity) { Write(kCheeseQuantity, quantity); }

// An id that was never written is no error and reads 0. CloudSave relies on this when it walks all
// ids from 0 to the catalogue's highest.
int Level::GetOwnedVehicle(int id) { return Read(kOwnedVehicle, id); }
void Level::SetOwnedVehicle(int id, int owned) { Write(kOwnedVehicle, id, owned); }
void Level::SetPurchasedVehicle(int id, int purchased) { Write(kPurchasedVehicle, id, purchased); }
glm::vec3 Level::GetVehiclePos(int id) { return Read(kVehiclePos, id); }
void Level::SetVehiclePos(int id, const glm::vec3& position) { Write(kVehiclePos, id, position); }
// The angles are stored as given, without wrapping: 370 degrees comes back as 370, not 10.
glm::vec3 Level::GetVehicleRot(int id) { return Read(kVehicleRot, id); }
void Level::SetVehicleRot(int id, const glm::vec3& eulerDegrees) { Write(kVehicleRot, id, eulerDegrees); }
int Level::GetVehicleFuel(int id) { return Read(kVehicleFuel, id); }
void Level::SetVehicleFuel(int id, int fuel) { Write(kVehicleFuel, id, fuel); }
int Level::GetProgressCombine(int id) { return Read(kCombineProgress, id); }
void Level::SetProgressCombine(int id, int grain) { Write(kCombineProgress, id, grain); }
int Level::GetProgressTrailer(int id) { return Read(kTrailerProgress, id); }
void Level::SetProgressTrailer(int id, int load) { Write(kTrailerProgress, id, load); }
int Level::GetTrailerWood(int id) { return Read(kTrailerWood, id); }
void Level::SetTrailerWood(int id, int load) { Write(kTrailerWood, id, load); }

// CloudSave reads this for fields 0 to 39, but status and seed type only for 0 to 19, and counts
// on the fallbacks for fields never saved.
int Level::GetOwnedFarm(int farmId) { return Read(kOwnedFarm, farmId); }
void Level::SetOwnedFarm(int farmId, int owned) { Write(kOwnedFarm, farmId, owned); }
int Level::GetFarmStatus(int farmId) { return Read(kFarmStatus, farmId); }
void Level::SetFarmStatus(int farmId, int status) { Write(kFarmStatus, farmId, status); }
int Level::GetPlantsStage(int farmId) { return Read(kPlantsStage, farmId); }
void Level::SetPlantsStage(int farmId, int stage) { Write(kPlantsStage, farmId, stage); }
// For field 4 with nothing saved, the status reads 0 and this reads -1, so the cloud record's
// entry becomes "4.0.-1,".
int Level::GetSeedType(int farmId) { return Read(kSeedType, farmId); }
void Level::SetSeedType(int farmId, int seedType) { Write(kSeedType, farmId, seedType); }
// Status, plant stage, seed type, painted pixels and progress are separate keys of one field.
// Nothing here keeps them in step, so resetting a field means writing each of them.
int Level::GetFarmPaintedPixels(int farmId) { return Read(kPaintedPixels, farmId); }
void Level::SetFarmPaintedPixels(int farmId, int pixels) { Write(kPaintedPixels, farmId, pixels); }
void Level::SetProgressFarm(int farmId, int progress) { Write(kFarmProgress, farmId, progress); }

}  // namespace furrow
