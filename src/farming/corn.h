#pragma once
#include "farming/plant.h"

namespace furrow {

// A corn plant: its mature model's collider is tagged "Corn".
class Corn : public Plant {
public:
    static void Describe(FieldTable<Corn>& t);
    void Start() override;
    const char* CropTag() const override { return "Corn"; }
};

}  // namespace furrow
