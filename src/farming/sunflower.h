#pragma once
#include "farming/plant.h"

namespace furrow {

// A sunflower plant: its mature model's collider is tagged "Sunflower".
class Sunflower : public Plant {
public:
    static void Describe(FieldTable<Sunflower>& t);
    void Start() override;
    const char* CropTag() const override { return "Sunflower"; }
};

}  // namespace furrow
