/*
 * Checks when a changed game is due for an autosave and what is recorded so that it can be resumed
 * later. The policy is fed events (a change, time played, an autosave written or failed, a clean
 * state, a resume) and answers from them alone, so the tests pass play time as numbers and never
 * wait. The last test sends the resume record through a settings file and back.
 */
#include "shell/autosave_policy.h"

#include "shell/settings_store.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kInterval = 1000;

TEST(AutosavePolicy, IsDueOnlyAnIntervalOfPlayAfterAChange)
{
    AutosavePolicy policy;
    // Nothing changed: never due, however long the game is played.
    EXPECT_FALSE(policy.Played(50 * kInterval, kInterval));
    EXPECT_FALSE(policy.DueAtExit());
    policy.Changed();
    // Play before the change does not count toward it.
    EXPECT_FALSE(policy.Played(kInterval - 1, kInterval));
    // 999 and 1 add up to the interval of 1000; the 50000 played before the change are not in the
    // sum.
    EXPECT_TRUE(policy.Played(1, kInterval));
    // Due it stays until the autosave is written (a piece in the air puts it off).
    EXPECT_TRUE(policy.Played(0, kInterval));
    EXPECT_TRUE(policy.DueAtExit());
    policy.Autosaved();
    EXPECT_FALSE(policy.Played(5 * kInterval, kInterval));
    EXPECT_FALSE(policy.DueAtExit());
    // An autosave clears what is due but not the changed mark; only Clean clears both.
    EXPECT_TRUE(policy.changed()) << "the autosave is not the player's file";
    policy.Changed();
    // At exit a change is due at once, without an interval of play after it.
    EXPECT_TRUE(policy.DueAtExit());
    policy.Clean();
    EXPECT_FALSE(policy.Played(5 * kInterval, kInterval));
    EXPECT_FALSE(policy.changed());
}

TEST(AutosavePolicy, AFailureIsToldOnceAndTriedAgainAnIntervalLater)
{
    AutosavePolicy policy;
    policy.Changed();
    ASSERT_TRUE(policy.Played(kInterval, kInterval));
    EXPECT_TRUE(policy.Failed());
    // A failure starts the count again, so 999 is too early and 1 more makes the autosave due.
    EXPECT_FALSE(policy.Played(kInterval - 1, kInterval));
    EXPECT_TRUE(policy.Played(1, kInterval));
    EXPECT_FALSE(policy.Failed());
    // A new puzzle is no new session.
    policy.Clean();
    policy.Changed();
    ASSERT_TRUE(policy.Played(kInterval, kInterval));
    // Clean does not forget that the failure was told, so the second puzzle's failure stays quiet.
    EXPECT_FALSE(policy.Failed());
}

TEST(AutosavePolicy, TheRecordSaysPendingOnlyWhileTheAutosaveHoldsAChangedGame)
{
    const QString own = QStringLiteral("/home/player/mine.fpp");
    const ResumeRecord pending{true, own};
    AutosavePolicy policy;
    EXPECT_EQ(policy.Record(own), ResumeRecord{});
    policy.Changed();
    EXPECT_EQ(policy.Record(own), ResumeRecord{}) << "no autosave holds the game yet";
    policy.Autosaved();
    EXPECT_EQ(policy.Record(own), pending);
    policy.Changed();
    EXPECT_EQ(policy.Record(own), pending) << "an older state of the game is still kept";
    EXPECT_TRUE(policy.Failed());
    EXPECT_EQ(policy.Record(own), pending);
    policy.Clean();
    EXPECT_EQ(policy.Record(own), ResumeRecord{});
    // Resumed: the autosave holds the game, which its own file has not seen.
    policy.Resumed();
    EXPECT_EQ(policy.Record(own), pending);
    EXPECT_TRUE(policy.changed());
    // A resumed game counts as changed, yet the autosave already holds it, so leaving at once need
    // not write it again.
    EXPECT_FALSE(policy.DueAtExit());
}

TEST(ResumeRecord, IsKeptInTheSettingsAndOfferedOnlyWithItsAutosave)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    SettingsStore store(settings);
    EXPECT_EQ(ReadResumeRecord(store), ResumeRecord{}) << "a first start has nothing to resume";
    for (const ResumeRecord& record : {ResumeRecord{true, QStringLiteral("/a/b c.fpp")}, ResumeRecord{true, {}},
                                       ResumeRecord{false, {}}}) {
        ASSERT_TRUE(WriteResumeRecord(store, record));
        // A second QSettings on the same file reads the record, so the result does not come from
        // the store that wrote it. Each round overwrites the last, which means the final record
        // must also clear the pending mark.
        QSettings reread(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        EXPECT_EQ(ReadResumeRecord(SettingsStore(reread)), record) << record.ownFile.toStdString();
    }
    // An empty own file does not stop the offer: a game that was never saved can be resumed too.
    EXPECT_TRUE(ShouldOfferResume({true, {}}, true));
    EXPECT_FALSE(ShouldOfferResume({true, {}}, false));
    EXPECT_FALSE(ShouldOfferResume({false, {}}, true));
}

}  // namespace
