#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

class QSettings;

// The two groups of the store: the options, and the recent-file lists.
enum class SettingsKey { Options, History };

// Names of the values in the Options group, and the defaults that do not depend on the current
// directory (the three folders' defaults are computed by the caller).
inline constexpr QLatin1String kPicturesFolderValue{"Pictures Folder"};
inline constexpr QLatin1String kCollectionFolderValue{"Puzzle Collection Folder"};
inline constexpr QLatin1String kPuzzleFolderValue{"Puzzle Folder"};
inline constexpr QLatin1String kTextLanguageValue{"TextLanguage"};
inline constexpr QLatin1String kSuppressLanguageDialogValue{"SupLangDlg"};
inline constexpr QLatin1String kDefaultCollectionValue{"Default Collection"};
inline constexpr QLatin1String kInterfaceTypeValue{"Interface Type"};
inline constexpr QLatin1String kOutlineValue{"Outline"};
inline constexpr QLatin1String kOutlineSetValue{"OutlineSet"};
inline constexpr QLatin1String kPieceStyleValue{"Piece Style"};
inline constexpr QLatin1String kGuidePictureValue{"Guide Picture"};
inline constexpr QLatin1String kStatusLineValue{"StatusLine"};

inline constexpr QLatin1String kTextLanguageDefault{"0"};
inline constexpr QLatin1String kSuppressLanguageDialogDefault{"0"};
inline constexpr QLatin1String kDefaultCollectionDefault{""};
inline constexpr QLatin1String kInterfaceTypeDefault{"0"};
inline constexpr QLatin1String kOutlineDefault{"1"};
inline constexpr QLatin1String kOutlineSetDefault{"0"};
inline constexpr QLatin1String kPieceStyleDefault{"2"};
inline constexpr QLatin1String kGuidePictureDefault{"0"};
inline constexpr QLatin1String kStatusLineDefault{"1"};

// The standard decimal conversion of a stored number: leading white space, an optional sign,
// then digits up to the first non-digit; no digits give 0. The text may be of any length; a
// value beyond the int32 range is clamped to it, as the C library's strtol clamps.
[[nodiscard]] int ParseDecimal(QStringView text);

// The program's per-user settings and recent-file lists, as text values in the groups "Options"
// and "History" of a QSettings it borrows (the program's is QSettings("Varnel Software",
// "Quillomar"); tests pass one on a file of their own). Numbers are stored as decimal text.
//
// A value of a number type (which a native store may hold, though the program writes none)
// reads as empty text; a value of any other non-text type (a list, a byte array, a rectangle)
// is passed over and leaves the receiving field as it was. Failures are reported to the caller
// only; nothing about the store is ever shown to the player.
class SettingsStore {
public:
    explicit SettingsStore(QSettings& settings);

    // Reads a value without defaults. False, with `out` untouched, when the value is missing.
    bool ReadRawText(SettingsKey key, const QString& name, QString& out) const;

    // Reads a value into `field`; when it is missing, `field` becomes the default and the
    // default is stored (a failure to store it is ignored).
    void ReadText(SettingsKey key, const QString& name, const QString& defaultText, QString& field);
    // The same, for a field that starts empty.
    [[nodiscard]] QString ReadText(SettingsKey key, const QString& name, const QString& defaultText);

    // ReadText, then ParseDecimal; a value that is not text reads as 0.
    [[nodiscard]] int ReadNumber(SettingsKey key, const QString& name, const QString& defaultText);

    // Stores the text and writes the store to disk; false when it could not be written.
    // QSettings keeps the first error it meets, so after one failure every later write through
    // the same QSettings reports failure too.
    bool WriteText(SettingsKey key, const QString& name, const QString& text);
    bool WriteNumber(SettingsKey key, const QString& name, int value);

private:
    QSettings& settings_;
};
