#pragma once
#include <string>

#include "platform/ui/text_align.h"
#include "platform/ui/widget.h"

namespace furrow {

// A line of text in the widget's colour.
//   { "type": "Label", "text": "Speed", "fontSize": 32, "align": "center", ...widget fields }
class Label : public Widget {
public:
    std::string text;
    float fontSize = 32.0f;  // reference pixels
    TextAlign align = TextAlign::Center;

    static void Describe(FieldTable<Label>& t);
    void CollectDraw(UiDrawList& list) const override;
};

}  // namespace furrow
