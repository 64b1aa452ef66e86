#pragma once

#include <QLatin1String>
#include <QString>

class SettingsStore;

// What the settings keep between runs of a game in progress: whether the last session ended
// with a changed puzzle held only by the autosave, and the name of the player's own file for
// it (empty for a puzzle never saved).
struct ResumeRecord {
    bool pending = false;
    QString ownFile;

    bool operator==(const ResumeRecord&) const = default;
};

inline constexpr QLatin1String kAutosavePendingValue{"Autosave Pending"};
inline constexpr QLatin1String kAutosaveOwnFileValue{"Autosave Own File"};

[[nodiscard]] ResumeRecord ReadResumeRecord(const SettingsStore& store);
bool WriteResumeRecord(SettingsStore& store, const ResumeRecord& record);

// The resume question is worth asking only for a pending record whose autosave is there.
[[nodiscard]] bool ShouldOfferResume(const ResumeRecord& record, bool autosaveExists);

// When the puzzle in play is autosaved and what the settings say of it. The window tells it of
// play changes, of the player's saves and of the time played while the window is active; it
// answers when an autosave is due. It has no clock or file of its own.
class AutosavePolicy {
public:
    // A change of play: the puzzle now differs from its own file and from the autosave.
    void Changed();
    // Made, opened or saved by the player: nothing is left to keep.
    void Clean();
    // Opened from the autosave: it differs from the player's file, and the autosave holds it.
    void Resumed();
    // Changed since made, opened or saved by the player.
    [[nodiscard]] bool changed() const { return changed_; }

    // `ms` more of play with the window active; true while an autosave is due. The interval
    // counts only play since the first change the autosave does not hold.
    [[nodiscard]] bool Played(int ms, int intervalMs);
    // At Exit: whether the autosave lacks the puzzle's last change.
    [[nodiscard]] bool DueAtExit() const { return changed_ && stale_; }
    // The autosave now holds the puzzle as it is.
    void Autosaved();
    // An autosave failed; it is tried again an interval later. True only the first time in a
    // session, when the player is told.
    [[nodiscard]] bool Failed();

    // What the settings say now, for a puzzle whose own file is `ownFile`.
    [[nodiscard]] ResumeRecord Record(const QString& ownFile) const;

private:
    int playedMs_ = 0;
    bool changed_ = false;  // since made, opened or saved by the player
    bool stale_ = false;    // changed since the last autosave
    bool held_ = false;     // the autosave holds this game, at one of its states
    bool failureTold_ = false;
};
