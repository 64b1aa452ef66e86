/*
 * Stores the resume record as two values under the Options key and tracks, with a few flags and a
 * millisecond count, whether the puzzle in play is newer than its autosave. Changed marks it
 * stale, Played adds time until the interval is reached, and Autosaved or Failed starts the count
 * again. Record turns the flags into what the settings should hold.
 */
#include "shell/autosave_policy.h"

#include "shell/settings_store.h"

ResumeRecord ReadResumeRecord(const SettingsStore& store)
{
    ResumeRecord record;
    QString pending;
    if (store.ReadRawText(SettingsKey::Options, QString(kAutosavePendingValue), pending))
        record.pending = ParseDecimal(pending) != 0;
    store.ReadRawText(SettingsKey::Options, QString(kAutosaveOwnFileValue), record.ownFile);
    return record;
}

bool WriteResumeRecord(SettingsStore& store, const ResumeRecord& record)
{
    // Kept in a variable so that the pending number is still written when this write fails.
    const bool file = store.WriteText(SettingsKey::Options, QString(kAutosaveOwnFileValue), record.ownFile);
    return store.WriteNumber(SettingsKey::Options, QString(kAutosavePendingValue), record.pending ? 1 : 0) && file;
}

bool ShouldOfferResume(const ResumeRecord& record, bool autosaveExists) { return record.pending && autosaveExists; }

void AutosavePolicy::Changed()
{
    changed_ = true;
    stale_ = true;
}

void AutosavePolicy::Clean()
{
    changed_ = stale_ = held_ = false;
    playedMs_ = 0;
}

void AutosavePolicy::Resumed()
{
    // Clean has to come first, since it clears both flags set next.
    Clean();
    changed_ = held_ = true;
}

bool AutosavePolicy::Played(int ms, int intervalMs)
{
    if (!stale_) return false;
    playedMs_ += ms;
    return playedMs_ >= intervalMs;
}

void AutosavePolicy::Autosaved()
{
    stale_ = false;
    held_ = true;
    playedMs_ = 0;
}

bool AutosavePolicy::Failed()
{
    playedMs_ = 0;
    const bool tell = !failureTold_;
    failureTold_ = true;
    return tell;
}

ResumeRecord AutosavePolicy::Record(const QString& ownFile) const
{
    if (!changed_ || !held_) return {};
    return {true, ownFile};
}
