/*
 * Gathers the state of the run into one DumpValue tree and writes it out as JSON. Build fills the
 * platform's parts first, then hands the same "game" object to the components and after them to
 * the registered writers, so they all share one set of keys. The writers live in a static table
 * that outlasts any single world.
 */
#include "platform/app/state_dump.h"

#include <fstream>
#include <map>
#include <variant>

#include "platform/app/state_contributor.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/log.h"
#include "platform/services/plugins_bridge.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
// Built on first use, so a static initialiser in another source file can register a writer
// whatever the start-up order. The map is sorted by id, so writers run in the order they were
// registered.
std::map<int, StateDump::Writer>& Writers() {
    static std::map<int, StateDump::Writer> writers;
    return writers;
}
// Ids only count up and are not reused, so an old id cannot remove someone else's writer.
int g_nextWriter = 1;

// Without a store this gives an empty object, so the dump still has its "prefs" key.
DumpValue PrefsPart() {
    DumpValue prefs = DumpValue::Object();
    PrefsStore* store = PrefsStore::Current();
    if (!store) return prefs;
    for (const PrefEntry& entry : store->All()) {
        std::visit([&](const auto& v) { prefs[entry.key] = DumpValue(v); }, entry.value);
    }
    return prefs;
}
}  // namespace

int StateDump::RegisterWriter(Writer writer) {
    const int id = g_nextWriter++;
    Writers()[id] = std::move(writer);
    return id;
}

// An id that is unknown or already removed does nothing.
void StateDump::UnregisterWriter(int id) { Writers().erase(id); }

DumpValue StateDump::Build(const World& world) {
    DumpValue dump = DumpValue::Object();
    dump["frame"] = DumpValue(Time::frameCount);
    dump["time"] = DumpValue(Time::time);
    DumpValue scenes = DumpValue::List();
    for (const Scene* scene : world.loadedScenes()) scenes.Push(DumpValue(scene->name()));
    dump["scenes"] = std::move(scenes);
    dump["prefs"] = PrefsPart();
    DumpValue& game = dump["game"];
    game = DumpValue::Object();
    for (const StateContributor* contributor : world.FindObjectsOfType<StateContributor>()) {
        contributor->WriteState(game);
    }
    // A writer must not unregister itself from inside this call: that would erase the map entry
    // the loop is standing on.
    for (const auto& [id, writer] : Writers()) writer(game);
    DumpValue notices = DumpValue::List();
    for (const std::string& text : PluginsBridge::NoticesShown()) notices.Push(DumpValue(text));
    game["notices"] = std::move(notices);
    return dump;
}

bool StateDump::WriteFile(const World& world, const std::string& path) {
    // An existing file is emptied first; binary mode keeps line ends the same on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("cannot write the state dump to " + path);
        return false;
    }
    out << Build(world).ToJson() << '\n';
    return static_cast<bool>(out);
}

}  // namespace furrow
