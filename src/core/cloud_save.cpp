#include "core/cloud_save.h"

#include <string>

#include "core/level.h"
#include "core/vehicle_catalogue.h"
#include "platform/scene/log.h"

namespace furrow {
namespace {

// "id.status.seedtype," for every recorded field.
std::string FarmsInfo() {
    std::string info;
    for (int farmId = 0; farmId < CloudSave::kRecordedFields; ++farmId) {
        info += std::to_string(farmId) + "." + std::to_string(Level::GetFarmStatus(farmId)) + "." +
                std::to_string(Level::GetSeedType(farmId)) + ",";
    }
    return info;
}

// One "value," per id from 0 to idCount - 1.
template <typename ValueOf>
std::string CommaList(int idCount, ValueOf valueOf) {
    std::string list;
    for (int id = 0; id < idCount; ++id) list += std::to_string(valueOf(id)) + ",";
    return list;
}

}  // namespace

CloudSaveMessage CloudSave::BuildRecord() {
    CloudSaveMessage record;
    record.xp = Level::GetTotalXP();
    record.farm_level = Level::GetFarmLevel();
    record.farms_info = FarmsInfo();
    record.puchased_vehs = CommaList(VehicleCatalogue::kMaxOwnedId + 1, Level::GetOwnedVehicle);
    record.puchased_farms = CommaList(kOwnedFarmIds, Level::GetOwnedFarm);
    return record;
}

std::vector<uint8_t> CloudSave::SaveToCloud() {
    const CloudSaveMessage record = BuildRecord();
    Log::Info("farms_info: " + record.farms_info);
    lastSaved_ = record.Serialize();
    return lastSaved_;
}

void CloudSave::LoadFromCloud() {
    // No cloud service is wired in, so there is no record to apply.
}

}  // namespace furrow
