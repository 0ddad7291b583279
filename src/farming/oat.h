#pragma once
#include "farming/plant.h"

namespace furrow {

// A oat plant: its mature model's collider is tagged "Oat".
class Oat : public Plant {
public:
    static void Describe(FieldTable<Oat>& t);
    void Start() override;
    const char* CropTag() const override { return "Oat"; }
};

}  // namespace furrow
