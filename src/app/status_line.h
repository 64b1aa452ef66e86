#pragma once

#include "play/progress.h"

#include <QStatusBar>

#include <cstdint>

class QLabel;

// The status line below the board: the pieces set out of all, the groups, the pieces in trays
// and the time played, in the language of the run. Each is a label of its own, set only when
// its text changes; the board is never drawn for it. Before a puzzle is made it is empty.
class StatusLine final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    void ShowProgress(const Progress& progress, int languageOffset);
    void ShowTime(std::int32_t seconds, int languageOffset);
    // What the labels say, in order, for whoever reads the line whole.
    [[nodiscard]] QStringList texts() const;

private:
    QLabel* set_;
    QLabel* groups_;
    QLabel* trays_;
    QLabel* time_;
    bool made_ = false;
};

// The time played as the status line and the finish message show it: "m:ss", from an hour on
// "h:mm:ss".
[[nodiscard]] QString PlayTimeText(std::int32_t seconds);
