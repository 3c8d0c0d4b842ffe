/*
 * Reads the saved records from the preference store at start-up, keeps them in static members
 * while the game runs, and writes them back as JSON texts. Reading goes through FromJson, which
 * turns a damaged text into a usable record, sets the original aside through Report and remembers
 * the damage. Writing ends in Store: writes that failed wait in unsaved_ until a later batch
 * covers their keys or RetryUnsaved sends them again. Init must run before the first save, or
 * defaults would replace the stored records. PostNotices rebuilds the player notices from the
 * remembered state, so they can follow a language change.
 */
#include "game/core/data/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/i18n/Localizer.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <utility>

namespace orvo {
namespace {

// The player notice of a failed save; one line however often it fails, gone once a save succeeds.
constexpr std::string_view kSaveNotice = "save";

template <class T>
std::string KeyOf() {
    return std::string(RecordKey<T>::value);
}

// The n-th backup key of a record: "PlayerData.damaged", then "PlayerData.damaged.2", ...
std::string BackupKey(const std::string& key, int n) {
    return n == 1 ? key + ".damaged" : key + ".damaged." + std::to_string(n);
}

struct Kept {
    std::string key;     // where the value is now kept; empty when it could not be kept
    std::string phrase;  // what became of it, for the error line
};

// Keeps a damaged stored value beside the record, as it is stored (a text, or a value of another kind),
// before the defaults take its place, so that the next checkpoint cannot destroy the player's only copy.
// An earlier, different backup is never overwritten; the same value met again (every start until
// someone repairs it) is kept once.
Kept KeepDamagedValue(engine::PrefStore& store, const std::string& key) {
    // Ends at the first free key or at the first backup equal to the current value. If
    // "PlayerData.damaged" holds a different value, n = 2 tries "PlayerData.damaged.2".
    for (int n = 1;; ++n) {
        const std::string backup = BackupKey(key, n);
        if (!store.HasKey(backup)) {
            if (store.CopyValue(key, backup)) return {backup, "its text is kept under \"" + backup + "\""};
            return {"", "its text could not be kept under \"" + backup + "\""};
        }
        if (store.SameValue(key, backup)) return {backup, "its text was already kept under \"" + backup + "\""};
    }
}

// Values that no game writes: the wallet and the levels only ever count up from their defaults. Such a
// member is damage like a wrong type, and takes its default the same way.
void CheckWritable(AdData&, engine::json::detail::Problems&) {}
// AdData and GameData have no such rule; the empty overloads let FromJson call CheckWritable for
// every record type.
void CheckWritable(GameData&, engine::json::detail::Problems&) {}
void CheckWritable(PlayerData& player, engine::json::detail::Problems& problems) {
    const PlayerData defaults;
    // A stored starCount of -5 adds a problem for "starCount" with the reason "-5 is below zero"
    // and takes the default; zero passes.
    auto notNegative = [&problems](int& value, int fallback, std::string member) {
        if (value >= 0) return;
        problems.push_back({std::move(member), fmt::format("{} is below zero", value)});
        value = fallback;
    };
    notNegative(player.starCount, defaults.starCount, "starCount");
    notNegative(player.cashCount, defaults.cashCount, "cashCount");
    notNegative(player.gemCount, defaults.gemCount, "gemCount");
    const DramaSchedule freshDrama;
    // The index goes into the member name, so a bad level in the second entry is reported as
    // "dramaSchedule[1].dramaLevel", and the other entries keep their levels.
    for (std::size_t i = 0; i < player.dramaSchedule.size(); ++i) {
        notNegative(player.dramaSchedule[i].dramaLevel, freshDrama.dramaLevel,
                    fmt::format("dramaSchedule[{}].dramaLevel", i));
    }
    notNegative(player.keepCatData.rewardLevel1, KeepCatData{}.rewardLevel1, "keepCatData.rewardLevel1");
}

const engine::Localizer& Texts() { return engine::Localizer::Shared(); }

std::string KeptWhere(const RecordDamage& damage) {
    if (damage.backupKey.empty()) return std::string(Texts().TranslateOr("Notice/RecordNotKept", "the original could not be kept"));
    const std::string in = damage.file.empty()
                               ? std::string(Texts().TranslateOr("Notice/PreferenceStore", "the preference store"))
                               : damage.file;
    return Texts().Format("Notice/RecordKept", "the original is kept under \"{0}\" in {1}", {damage.backupKey, in});
}

// Why a save failed, in the player's language (the log keeps engine::Describe's English).
std::string_view FaultText(engine::WriteFault fault) {
    switch (fault) {
        case engine::WriteFault::DiskFull: return Texts().TranslateOr("Notice/SaveFault/DiskFull", engine::Describe(fault));
        case engine::WriteFault::ReadOnly: return Texts().TranslateOr("Notice/SaveFault/ReadOnly", engine::Describe(fault));
        case engine::WriteFault::Locked: return Texts().TranslateOr("Notice/SaveFault/Locked", engine::Describe(fault));
        case engine::WriteFault::Other: break;
    }
    return Texts().TranslateOr("Notice/SaveFault/Other", engine::Describe(fault));
}

std::string SaveFailedText(engine::WriteFault fault) {
    return Texts().Format("Notice/SaveFailed", "The game could not be saved: {0}. It tries again at the next checkpoint.",
                          {FaultText(fault)});
}

// Re-posts the notices when the language changes, and once the terms are loaded (the records are read
// before them).
engine::Localizer::Subscription& NoticesLanguage() {
    // Created on first use and held for the rest of the run; Init assigns the live subscription
    // into it.
    static engine::Localizer::Subscription subscription;
    return subscription;
}

}  // namespace

std::string RecordDamage::Describe() const {
    // An empty list means the whole record fell back to its defaults; otherwise the number of
    // members picks the singular or the plural text.
    if (reset.empty()) {
        return Texts().Format("Notice/RecordReset",
                              "The saved record {0} was damaged ({1}) and was reset to its defaults; {2}.",
                              {key, why, KeptWhere(*this)});
    }
    const std::string members = fmt::format("{}", fmt::join(reset, ", "));
    if (reset.size() == 1) {
        return Texts().Format("Notice/RecordMemberReset",
                              "The saved record {0} was damaged: {1} was reset to its default, the rest was kept; {2}.",
                              {key, members, KeptWhere(*this)});
    }
    return Texts().Format("Notice/RecordMembersReset",
                          "The saved record {0} was damaged: {1} were reset to their defaults, the rest was kept; {2}.",
                          {key, members, KeptWhere(*this)});
}

void DataManager::PostNotices() {
    for (const RecordDamage& damage : damage_) {
        engine::PlayerNotices::Post("record:" + damage.key, damage.Describe(), engine::NoticeLevel::Warning);
    }
    // saving_.last outlives a later successful save, so the unsaved flag decides whether the
    // failure still concerns the player.
    if (saving_.unsaved && saving_.last) {
        engine::PlayerNotices::Post(kSaveNotice, SaveFailedText(saving_.last->fault), engine::NoticeLevel::Error);
    }
}

void DataManager::Init() {
    // Subscribed before any record is read: damage found below is posted by Report at once and
    // worded again when the terms arrive.
    NoticesLanguage() = engine::Localizer::Shared().OnLanguageChanged([] { PostNotices(); });
    // The catalogues load first, so if they throw, no record has been read or backed up yet.
    _allConfig = AllConfigData::Load();
    _adData = FromJson<AdData>();
    _gameData = FromJson<GameData>();
    _playerData = FromJson<PlayerData>();
}

namespace {

// Keeps, logs and posts one damaged record.
RecordDamage Report(engine::PrefStore& store, const std::string& key, std::vector<std::string> reset, std::string why) {
    const Kept kept = KeepDamagedValue(store, key);
    RecordDamage damage{key, std::move(reset), std::move(why), kept.key, store.File().string()};
    if (damage.reset.empty()) {
        engine::Log::Error(key + ": the stored record is damaged (" + damage.why + "); " + kept.phrase +
                           "; starting from the defaults");
    } else {
        engine::Log::Error(fmt::format("{}: the stored record is damaged ({}); {}; reset to their defaults: {}; the "
                                       "rest of the record is kept",
                                       key, damage.why, kept.phrase, fmt::join(damage.reset, ", ")));
    }
    engine::PlayerNotices::Post("record:" + key, damage.Describe(), engine::NoticeLevel::Warning);
    return damage;
}

}  // namespace

template <class T>
T DataManager::FromJson() {
    const std::string key = KeyOf<T>();
    engine::PrefStore& store = engine::Prefs::Store();
    // GetString gives nothing both for a missing key and for a value of another kind. HasKey tells
    // them apart, and only the second counts as damage.
    std::optional<std::string> stored = store.GetString(key);
    if (!stored) {
        engine::Log::Info(key + "--> ");
        if (store.HasKey(key)) {
            damage_.push_back(Report(store, key, {}, "the stored value is not a text (a number?), so it is not a record"));
        }
        return T{};
    }
    const std::string& text = *stored;
    engine::Log::Info(key + "--> " + text);
    // An empty text counts as no record rather than as damage, so it gets no backup and no notice.
    if (text.empty()) return T{};

    T record;
    engine::json::detail::Problems problems;
    try {
        // Bad members are listed in `problems` while the rest is filled in. A throw means the text
        // as a whole is unusable, so the partly filled record is dropped for a fresh one.
        engine::json::FromTextLenient(text, record, problems);
    } catch (const engine::json::JsonError& e) {
        damage_.push_back(Report(store, key, {}, e.what()));
        return T{};
    }
    // Appends to the list the parser filled, so negative values are reported along with wrong
    // types, and the front entry is a parser fault if there was one.
    CheckWritable(record, problems);
    if (!problems.empty()) {
        std::vector<std::string> reset;
        for (const auto& p : problems) reset.push_back(p.member);
        damage_.push_back(Report(store, key, std::move(reset),
                                 "member '" + problems.front().member + "': " + problems.front().reason));
    }
    return record;
}

// Takes `writes` by value: a failed batch is moved into unsaved_, and RetryUnsaved passes unsaved_
// itself, which is changed here while `writes` is still being read.
bool DataManager::Store(std::vector<engine::PrefStore::Write> writes) {
    ++saving_.saves;
    engine::PrefStore& store = engine::Prefs::Store();
    const bool ok = store.SetBatch(writes);
    for (const auto& write : writes) engine::Log::Info(write.key + "--> " + std::get<std::string>(write.value));
    if (ok) {
        // A stored key makes its older failed write obsolete. After a failed SaveData three keys
        // wait; storing GameData alone then drops one, and with AdData and PlayerData still
        // waiting the status stays unsaved.
        std::erase_if(unsaved_, [&](const engine::PrefStore::Write& old) {
            return std::any_of(writes.begin(), writes.end(), [&](const auto& w) { return w.key == old.key; });
        });
        if (unsaved_.empty() && saving_.unsaved) {
            saving_.unsaved = false;
            engine::PlayerNotices::Clear(kSaveNotice);
            engine::Log::Info("DataManager: the game is saved again");
        }
        return true;
    }
    ++saving_.failed;
    saving_.last = store.LastWriteError();
    saving_.unsaved = true;
    for (auto& write : writes) {
        // Holds one entry per key: the newer failed value replaces the older one, so a retry
        // writes the latest text that was tried.
        auto it = std::find_if(unsaved_.begin(), unsaved_.end(), [&](const auto& old) { return old.key == write.key; });
        if (it != unsaved_.end()) {
            it->value = std::move(write.value);
        } else {
            unsaved_.push_back(std::move(write));
        }
    }
    const std::string_view why = engine::Describe(saving_.last->fault);
    engine::Log::Error(fmt::format("DataManager: the game could not be saved ({}): {}; the game keeps its state and "
                                   "writes it again at the next checkpoint",
                                   why, saving_.last->message));
    engine::PlayerNotices::Post(kSaveNotice, SaveFailedText(saving_.last->fault), engine::NoticeLevel::Error);
    return false;
}

// Only this record reaches the store; changes to the other two stay in memory until SaveData.
template <class T>
bool DataManager::ToJsonAndSave(const T& data) {
    std::vector<engine::PrefStore::Write> writes;
    writes.push_back({KeyOf<T>(), engine::json::ToText(data)});
    return Store(std::move(writes));
}

bool DataManager::SaveData() {
    // One transaction: a crash keeps either the previous checkpoint or this one, never a mix.
    std::vector<engine::PrefStore::Write> writes;
    writes.reserve(3);
    writes.push_back({KeyOf<AdData>(), engine::json::ToText(_adData)});
    writes.push_back({KeyOf<GameData>(), engine::json::ToText(_gameData)});
    writes.push_back({KeyOf<PlayerData>(), engine::json::ToText(_playerData)});
    return Store(std::move(writes));
}

// Sends the texts captured at the failed save, not the current records, so changes made since then
// are not included. With nothing waiting it succeeds without touching the store.
bool DataManager::RetryUnsaved() {
    if (unsaved_.empty()) return true;
    engine::Log::Info("DataManager: writing the checkpoint that could not be saved once more");
    return Store(unsaved_);
}

// Clears memory only: the preference store, the notices already posted and the language
// subscription stay as they are.
void DataManager::Reset() {
    _allConfig = AllConfigData{};
    _gameData = GameData{};
    _playerData = PlayerData{};
    _adData = AdData{};
    _dontSaveData = NotSaveData{};
    saving_ = SaveStatus{};
    unsaved_.clear();
    damage_.clear();
}

// The template bodies live in this file, so other files can link only to the types instantiated
// here. A new record type needs its own lines here, a RecordKey and a CheckWritable overload.
template AdData DataManager::FromJson<AdData>();
template GameData DataManager::FromJson<GameData>();
template PlayerData DataManager::FromJson<PlayerData>();
template bool DataManager::ToJsonAndSave<AdData>(const AdData&);
template bool DataManager::ToJsonAndSave<GameData>(const GameData&);
template bool DataManager::ToJsonAndSave<PlayerData>(const PlayerData&);

}  // namespace orvo
