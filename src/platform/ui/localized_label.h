#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/label.h"

namespace furrow {

// A label whose text is the localisation table's entry for `key` in the current language;
// it reads the entry again whenever the language changes.
//   { "type": "LocalizedLabel", "key": "menu_play", ...label fields }
class LocalizedLabel : public Label {
public:
    std::string key;

    static void Describe(FieldTable<LocalizedLabel>& t);
    void SetKey(const std::string& newKey);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refresh();
    uint64_t seenRevision_ = 0;
};

}  // namespace furrow
