/*
 * Fills four labels with progress counts and the time played, each text loaded by its number and
 * the language offset. ShowProgress also sets made_, which ShowTime reads, so a new puzzle's
 * progress must be shown first or the time stays blank.
 */
#include "app/status_line.h"

#include "shell/strings.h"

#include <QLabel>

namespace {

constexpr int kPiecesSetText = 81;
constexpr int kGroupsText = 82;
constexpr int kInTraysText = 83;
constexpr int kTimePlayedText = 84;

void SetText(QLabel& label, const QString& text)
{
    if (label.text() != text) label.setText(text);
}

}  // namespace

StatusLine::StatusLine(QWidget* parent)
    : QStatusBar(parent), set_(new QLabel(this)), groups_(new QLabel(this)), trays_(new QLabel(this)), time_(new QLabel(this))
{
    setObjectName(QStringLiteral("statusLine"));
    setSizeGripEnabled(false);
    for (QLabel* label : {set_, groups_, trays_, time_}) addWidget(label);
}

void StatusLine::ShowProgress(const Progress& progress, int languageOffset)
{
    made_ = progress.pieces > 0;
    if (!made_) {
        for (QLabel* label : {set_, groups_, trays_, time_}) SetText(*label, {});
        return;
    }
    // Each arg fills the lowest-numbered marker still left: first the pieces set, then the total.
    SetText(*set_, LoadText(kPiecesSetText, languageOffset).arg(progress.setPieces).arg(progress.pieces));
    SetText(*groups_, LoadText(kGroupsText, languageOffset).arg(progress.groups));
    SetText(*trays_, LoadText(kInTraysText, languageOffset).arg(progress.inTrays));
}

void StatusLine::ShowTime(std::int32_t seconds, int languageOffset)
{
    SetText(*time_, made_ ? LoadText(kTimePlayedText, languageOffset).arg(PlayTimeText(seconds)) : QString());
}

QStringList StatusLine::texts() const { return {set_->text(), groups_->text(), trays_->text(), time_->text()}; }

QString PlayTimeText(std::int32_t seconds)
{
    const std::int32_t s = seconds % 60;
    // 3725 seconds give s = 5, m = 62 % 60 = 2 and h = 1, so "1:02:05"; 65 seconds give "1:05",
    // the minutes padded only after an hour.
    const std::int32_t m = seconds / 60 % 60;
    const std::int32_t h = seconds / 3600;
    auto two = [](std::int32_t n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(two(s));
    return QStringLiteral("%1:%2:%3").arg(h).arg(two(m), two(s));
}
