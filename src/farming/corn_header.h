#pragma once
#include "farming/harvest_header.h"

namespace furrow {

// The header for corn and sunflowers: snouts between the rows, no reel.
class CornHeader : public HarvestHeader {
public:
    static void Describe(FieldTable<CornHeader>& t);
    bool Cuts(const std::string& cropTag) const override;
};

}  // namespace furrow
