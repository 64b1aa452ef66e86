#pragma once

#include <QString>

#include <optional>
#include <string_view>

// Every text the player sees comes from one table: English at its id, Spanish at id + 100.
inline constexpr int kEnglishOffset = 0;
inline constexpr int kSpanishOffset = 100;

// The text of string id + languageOffset; empty when there is none.
[[nodiscard]] QString LoadText(int id, int languageOffset);

// The table's entry for an exact id (UTF-8), if any.
[[nodiscard]] std::optional<std::string_view> FindText(int id);

// The text with every occurrence of `c` taken out.
[[nodiscard]] QString RemoveChar(QString text, QChar c);
