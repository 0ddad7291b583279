#pragma once
#include <string>
#include <vector>

#include "core/saver.h"

namespace furrow {

// Plant stages of one field, by row then column: 0 none, 1 small, 2 medium, 3 mature, 4 cut.
using PlantGrid = std::vector<std::vector<int>>;

// Keeps each field's plant stages across scene changes. Only the stages are kept, so the
// plant objects of the scene that saved them can go away.
class PlantSaver : public Saver<PlantGrid> {
public:
    static void SavePlant(const std::string& key, const PlantGrid& stages);
    // The saved stages, or an empty grid for a key never saved.
    static PlantGrid GetPlant(const std::string& key);
};

}  // namespace furrow
