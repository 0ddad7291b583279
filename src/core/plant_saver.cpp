/*
 * Passes the stages of a field to and from the shared table.
 */
#include "core/plant_saver.h"

namespace furrow {

void PlantSaver::SavePlant(const std::string& key, const PlantGrid& stages) { Set(key, stages); }

PlantGrid PlantSaver::GetPlant(const std::string& key) { return Get(key); }

}  // namespace furrow
