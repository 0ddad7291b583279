/*
 * Records each achievement id once, in the current preference store or, when there is none, in a
 * process-wide set; Unlock checks both places before it writes, logs and shows the toast.
 */
#include "platform/services/achievements.h"

#include <set>

#include "platform/prefs/prefs_store.h"
#include "platform/scene/log.h"
#include "platform/services/plugins_bridge.h"
#include "platform/ui/localization.h"

namespace furrow {

namespace {
std::set<std::string>& SessionOnly() {
    static std::set<std::string> ids;
    return ids;
}

// "achievement_<id>" in the localisation table names it; else the id itself.
std::string TitleOf(const std::string& id) {
    const std::string key = "achievement_" + id;
    return Localization::Has(key) ? Localization::Get(key) : id;
}
}  // namespace

bool Achievements::IsUnlocked(const std::string& id) {
    // The set is consulted even when a store is present, so an id unlocked before the store became
    // current is not announced a second time.
    if (PrefsStore* store = PrefsStore::Current(); store && store->HasRecord(kTable, id)) return true;
    return SessionOnly().count(id) > 0;
}

bool Achievements::Unlock(const std::string& id) {
    if (id.empty() || IsUnlocked(id)) return false;
    if (PrefsStore* store = PrefsStore::Current()) {
        store->AddRecord(kTable, id);
    } else {
        Log::Warning("achievement '" + id + "' unlocked without a preference store; kept for this run only");
        SessionOnly().insert(id);
    }
    Log::Info("achievement unlocked: " + id);
    PluginsBridge::ShowToast(Localization::Get("achievement_unlocked") + ":\n" + TitleOf(id));
    return true;
}

// Records in the store stay, so ids held there still count as unlocked afterwards.
void Achievements::ResetSession() { SessionOnly().clear(); }

}  // namespace furrow
