#pragma once
#include "farming/plant.h"

namespace furrow {

// A wheat plant: its mature model's collider is tagged "Wheat".
class Wheat : public Plant {
public:
    static void Describe(FieldTable<Wheat>& t);
    void Start() override;
    const char* CropTag() const override { return "Wheat"; }
};

}  // namespace furrow
