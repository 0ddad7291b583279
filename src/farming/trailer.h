#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// A towed machine the player owns: plough, seeder, sprayer, header or cargo trailer. Its
// model carries its catalogue id, which names every key the world save writes for it.
//
// This is the machine's record as the fleet and the world save know it; hitching, towing
// and the tools' work are added to this same class by the farming work.
class Trailer : public Component {
public:
    int trailer_id = 0;          // catalogue id
    float percent_loaded = 0.0f; // load of a cargo trailer

    static void Describe(FieldTable<Trailer>& t);
};

}  // namespace furrow
