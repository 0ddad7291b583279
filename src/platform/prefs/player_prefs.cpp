/*
 * Forwards each call to whichever PrefsStore is current at that moment, so SetCurrent takes effect
 * on the next call and nothing is cached here. Writes show in later reads at once, but reach the
 * file only when the store's Commit runs. A key holding another type reads as the default; no
 * value is converted.
 */
#include "platform/prefs/player_prefs.h"

#include "platform/prefs/prefs_store.h"

namespace furrow {

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    PrefsStore* store = PrefsStore::Current();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    PrefsStore* store = PrefsStore::Current();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    PrefsStore* store = PrefsStore::Current();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (PrefsStore* store = PrefsStore::Current()) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (PrefsStore* store = PrefsStore::Current()) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (PrefsStore* store = PrefsStore::Current()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsStore* store = PrefsStore::Current();
    // Without a store this is false for any key, so false does not prove that the file lacks it.
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (PrefsStore* store = PrefsStore::Current()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PrefsStore* store = PrefsStore::Current()) store->DeleteAll();
}

}  // namespace furrow
