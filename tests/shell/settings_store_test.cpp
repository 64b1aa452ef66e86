#include "shell/settings_store.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(ParseDecimal, FollowsTheStandardConversion)
{
    struct Case {
        QString text;
        int expected;
    };
    const Case cases[] = {
        {"1abc", 1},
        {"abc", 0},
        {" -7", -7},
        {"\t\n\v\f\r +42x", 42},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"- 5", 0},
        {"12 34", 12},
        {"007", 7},
        {"1.9", 1},
        {"--1", 0},
        {QString::fromUtf8("\u0663"), 0},  // a digit of another script is not a digit here
        {QString::fromUtf8("\u00a05"), 0},  // nor is a no-break space white space
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << c.text.toStdString();
}

TEST(ParseDecimal, ClampsToTheInt32RangeWhateverTheLength)
{
    struct Case {
        QString text;
        int expected;
    };
    const Case cases[] = {
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {QString(40, u'9'), kMax},
        {u'-' + QString(40, u'9'), kMin},
        {QString(40, u'0') + "12", 12},
        {QString(30, u' ') + "5", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.expected) << c.text.toStdString();
}

class SettingsStoreTest : public testing::Test {
protected:
    QString FilePath() const { return dir_.filePath("store.ini"); }
    // What another run of the program would find on disk.
    QVariant StoredValue(const QString& path) const { return QSettings(FilePath(), QSettings::IniFormat).value(path); }
    void WriteIni(const QByteArray& contents) const
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsStoreTest, EmptyStoreGivesAndStoresEveryDefault)
{
    struct Case {
        QString name;
        QString defaultText;
    };
    const Case cases[] = {
        {kPicturesFolderValue, "/home/player"},
        {kCollectionFolderValue, "/home/player/Col"},
        {kPuzzleFolderValue, "/home/player/Puz"},
        {kTextLanguageValue, kTextLanguageDefault},
        {kSuppressLanguageDialogValue, kSuppressLanguageDialogDefault},
        {kDefaultCollectionValue, kDefaultCollectionDefault},
        {kInterfaceTypeValue, kInterfaceTypeDefault},
        {kOutlineValue, kOutlineDefault},
        {kOutlineSetValue, kOutlineSetDefault},
    };
    {
        QSettings settings(FilePath(), QSettings::IniFormat);
        SettingsStore store(settings);
        for (const Case& c : cases) EXPECT_EQ(store.ReadText(SettingsKey::Options, c.name, c.defaultText), c.defaultText);
    }
    QSettings reread(FilePath(), QSettings::IniFormat);
    for (const Case& c : cases) {
        const QVariant stored = reread.value("Options/" + c.name);
        EXPECT_EQ(stored.metaType().id(), QMetaType::QString) << c.name.toStdString();
        EXPECT_EQ(stored.toString(), c.defaultText) << c.name.toStdString();
    }
    // Reading the options leaves the recent-file lists alone.
    EXPECT_FALSE(reread.childGroups().contains("History"));
}

TEST_F(SettingsStoreTest, NumbersReadWithTheirDefaults)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    SettingsStore store(settings);
    EXPECT_EQ(store.ReadNumber(SettingsKey::Options, kOutlineValue, kOutlineDefault), 1);
    EXPECT_EQ(store.ReadNumber(SettingsKey::Options, kOutlineSetValue, kOutlineSetDefault), 0);
    // Once stored, the default of a later read no longer matters.
    EXPECT_EQ(store.ReadNumber(SettingsKey::Options, kOutlineValue, "0"), 1);
    EXPECT_EQ(StoredValue("Options/Outline").toString(), "1");
}

TEST_F(SettingsStoreTest, WrittenValuesReadBackUnchangedInALaterRun)
{
    const QString pictures = QString::fromUtf8("/home/añ/My, Pictures; \"old\"");
    {
        QSettings settings(FilePath(), QSettings::IniFormat);
        SettingsStore store(settings);
        EXPECT_TRUE(store.WriteText(SettingsKey::Options, kInterfaceTypeValue, "1"));
        EXPECT_TRUE(store.WriteNumber(SettingsKey::Options, kTextLanguageValue, -12));
        EXPECT_TRUE(store.WriteText(SettingsKey::Options, kPicturesFolderValue, pictures));
        EXPECT_TRUE(store.WriteText(SettingsKey::History, "PictHist0", "/p/a.jpg"));
    }
    // Numbers are stored as decimal text.
    EXPECT_EQ(StoredValue("Options/TextLanguage").metaType().id(), QMetaType::QString);
    EXPECT_EQ(StoredValue("Options/TextLanguage").toString(), "-12");

    QSettings settings(FilePath(), QSettings::IniFormat);
    SettingsStore store(settings);
    EXPECT_EQ(store.ReadText(SettingsKey::Options, kInterfaceTypeValue, "0"), "1");
    EXPECT_EQ(store.ReadNumber(SettingsKey::Options, kTextLanguageValue, "0"), -12);
    EXPECT_EQ(store.ReadText(SettingsKey::Options, kPicturesFolderValue, "/"), pictures);
    QString recent;
    EXPECT_TRUE(store.ReadRawText(SettingsKey::History, "PictHist0", recent));
    EXPECT_EQ(recent, "/p/a.jpg");
    // The two groups are apart: the same name in the other group is another value.
    EXPECT_FALSE(store.ReadRawText(SettingsKey::Options, "PictHist0", recent));
}

TEST_F(SettingsStoreTest, RawReadOfAMissingValueFailsAndCreatesNothing)
{
    QSettings settings(FilePath(), QSettings::IniFormat);
    SettingsStore store(settings);
    QString out = "unchanged";
    EXPECT_FALSE(store.ReadRawText(SettingsKey::History, "PuzHist2", out));
    EXPECT_EQ(out, "unchanged");
    settings.sync();
    EXPECT_FALSE(QFile::exists(FilePath()));
}

// Values as they may lie in a store the program did not write: a number type reads as empty
// text, any other non-text type leaves the receiving field as it was.
TEST_F(SettingsStoreTest, StoredValuesOfEveryTypeReadAsTheProgramExpects)
{
    struct Case {
        const char* what;
        QByteArray line;  // the value in the INI file
        QString text;     // ReadText into a field holding "start"
        int number;
    };
    const Case cases[] = {
        {"digits then letters", "1abc", "1abc", 1},
        {"letters", "abc", "abc", 0},
        {"quoted sign and space", "\" -7\"", " -7", -7},
        {"empty", "", "", 0},
        {"a number type", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)", "", 0},
        {"a list", "a, b", "start", 0},
        {"a byte array", "@ByteArray(1)", "start", 0},
        {"a rectangle", "@Rect(1 2 3 4)", "start", 0},
        {"an invalid value", "@Invalid()", "start", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni("[Options]\nInterface%20Type=" + c.line + "\n");
        QSettings settings(FilePath(), QSettings::IniFormat);
        SettingsStore store(settings);
        QString field = "start";
        store.ReadText(SettingsKey::Options, kInterfaceTypeValue, "default", field);
        EXPECT_EQ(field, c.text);
        EXPECT_EQ(store.ReadNumber(SettingsKey::Options, kInterfaceTypeValue, "5"), c.number);
        // A value that is there, of whatever type, is never replaced by the default.
        EXPECT_NE(StoredValue("Options/Interface Type").toString(), "default");
        EXPECT_NE(StoredValue("Options/Interface Type").toString(), "5");
    }
}

TEST_F(SettingsStoreTest, WriteThatCannotReachTheDiskReportsFailure)
{
    // The store's folder would have to be made inside a plain file, which fails even for root.
    QFile blocker(dir_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir_.filePath("blocker/store.ini");

    QSettings settings(path, QSettings::IniFormat);
    SettingsStore store(settings);
    EXPECT_FALSE(store.WriteText(SettingsKey::Options, kInterfaceTypeValue, "1"));
    EXPECT_FALSE(store.WriteNumber(SettingsKey::Options, kTextLanguageValue, 1));
    // A read with a default still gives the default, though it cannot be stored.
    EXPECT_EQ(store.ReadNumber(SettingsKey::Options, kOutlineValue, kOutlineDefault), 1);
    EXPECT_FALSE(QFile::exists(path));
    // Nothing is shown to the player.
    for (const QWidget* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());
}

}  // namespace
