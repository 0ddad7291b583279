/*
 * Keeps the inherited label text in step with the localisation table by polling: LateUpdate
 * compares a stored revision number with the table's and looks the key up again when they differ.
 */
#include "platform/ui/localized_label.h"

#include "platform/content/component_registry.h"
#include "platform/ui/localization.h"

namespace furrow {

void LocalizedLabel::Describe(FieldTable<LocalizedLabel>& t) {
    DescribeBase(t);
    t.Field("text", Member<LocalizedLabel>(&Label::text))
        .Field("fontSize", Member<LocalizedLabel>(&Label::fontSize))
        .Field("align", Member<LocalizedLabel>(&Label::align))
        .Field("valign", Member<LocalizedLabel>(&Label::valign))
        .Field("wrap", Member<LocalizedLabel>(&Label::wrap))
        .Field("key", &LocalizedLabel::key);
}

// Writing the public key field directly leaves the old text up until the next enable or revision
// change, so changes at run time go through here.
void LocalizedLabel::SetKey(const std::string& newKey) {
    key = newKey;
    Refresh();
}

void LocalizedLabel::OnEnable() { Refresh(); }

void LocalizedLabel::LateUpdate() {
    if (seenRevision_ != Localization::revision()) Refresh();
}

void LocalizedLabel::Refresh() {
    text = Localization::Get(key);
    seenRevision_ = Localization::revision();
}

FURROW_REGISTER_COMPONENT(LocalizedLabel)

}  // namespace furrow
