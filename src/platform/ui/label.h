#pragma once
#include <string>

#include "platform/ui/text_align.h"
#include "platform/ui/widget.h"

namespace furrow {

// A line of text in the widget's colour; with "wrap" a longer text breaks into lines at the
// rect's width (a "\n" always starts a new line). "valign" places the lines up and down.
//   { "type": "Label", "text": "Speed", "fontSize": 32, "align": "center", "valign": "middle",
//     "wrap": false, ...widget fields }
class Label : public Widget {
public:
    std::string text;
    float fontSize = 32.0f;  // reference pixels
    TextAlign align = TextAlign::Center;
    VerticalAlign valign = VerticalAlign::Middle;
    bool wrap = false;

    static void Describe(FieldTable<Label>& t);
    void CollectDraw(UiDrawList& list) const override;
};

}  // namespace furrow
