/*
 * Reads and writes text values in a borrowed QSettings and turns stored text into numbers. The
 * reads build on ReadRawText: ReadText adds a default that it also stores, and ReadNumber parses
 * what ReadText returns. The writes meet in WriteText, which flushes at once. Only a reference is
 * kept, so the QSettings must outlive this object.
 */
#include "shell/settings_store.h"

#include <QMetaType>
#include <QSettings>
#include <QVariant>

#include <cstdint>
#include <limits>

namespace {

// QSettings takes the part before the slash as the group, which gives paths such as
// "History/PuzHist0".
QString KeyPath(SettingsKey key, const QString& name)
{
    return (key == SettingsKey::Options ? QStringLiteral("Options/") : QStringLiteral("History/")) + name;
}

// The white space of the C locale, which the standard conversion skips.
bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

bool IsNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

}  // namespace

int ParseDecimal(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate the magnitude in 64 bits and stop growing once it is past the int32 range, so
    // any number of digits is safe.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // The last step that still grows starts from 2147483648 at most, so the result is at most
        // 21474836489 and fits in 64 bits.
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    // "-42abc" arrives here with magnitude 42 and gives -42; "-2147483648" reaches kLimit and
    // gives the minimum directly.
    if (negative) return magnitude >= kLimit ? std::numeric_limits<int>::min() : static_cast<int>(-magnitude);
    return magnitude >= kLimit ? std::numeric_limits<int>::max() : static_cast<int>(magnitude);
}

SettingsStore::SettingsStore(QSettings& settings) : settings_(settings) {}

bool SettingsStore::ReadRawText(SettingsKey key, const QString& name, QString& out) const
{
    const QString path = KeyPath(key, name);
    if (!settings_.contains(path)) return false;
    const QVariant value = settings_.value(path);
    const int typeId = value.metaType().id();
    if (typeId == QMetaType::QString) {
        out = value.toString();
    } else if (IsNumberType(typeId)) {
        out.clear();
    }
    // Any other type is a value the program never writes: it is read, but leaves `out` alone.
    return true;
}

void SettingsStore::ReadText(SettingsKey key, const QString& name, const QString& defaultText, QString& field)
{
    // A value of a passed-over type also counts as read: the field keeps its content and the
    // default is not stored over it.
    if (ReadRawText(key, name, field)) return;
    field = defaultText;
    WriteText(key, name, defaultText);
}

QString SettingsStore::ReadText(SettingsKey key, const QString& name, const QString& defaultText)
{
    // Starts empty, so a passed-over value gives empty text here, and 0 in ReadNumber, rather than
    // the default.
    QString text;
    ReadText(key, name, defaultText, text);
    return text;
}

int SettingsStore::ReadNumber(SettingsKey key, const QString& name, const QString& defaultText)
{
    return ParseDecimal(ReadText(key, name, defaultText));
}

bool SettingsStore::WriteText(SettingsKey key, const QString& name, const QString& text)
{
    settings_.setValue(KeyPath(key, name), text);
    // setValue may change only the copy in memory; sync writes it out, so that status can tell of
    // a failed write.
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

bool SettingsStore::WriteNumber(SettingsKey key, const QString& name, int value)
{
    return WriteText(key, name, QString::number(value));
}
