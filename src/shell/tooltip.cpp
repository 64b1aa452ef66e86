#include "shell/tooltip.h"

#include "shell/command_table.h"
#include "shell/strings.h"

#include <QFontMetrics>
#include <QLabel>

int TooltipStringId(int buttonId, bool soundOn, bool patternShown)
{
    const CommandInfo* command = CommandOfButton(buttonId);
    if (command == nullptr) return 0;
    switch (command->menuItem) {
    case cmd::kSound: return SoundLabelOf(soundOn);
    case cmd::kPattern: return PatternLabelOf(patternShown);
    case cmd::kHelpTopics: return 599;  // "Help", shorter than the item's label
    default: return command->label;
    }
}

TooltipController::TooltipController(QWidget& clientArea, std::function<QString(int)> textFor)
    : clientArea_(clientArea), textFor_(std::move(textFor)), label_(new QLabel(&clientArea))
{
    label_->setObjectName(QStringLiteral("tooltipLabel"));
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setLineWidth(1);
    label_->setAutoFillBackground(true);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 226));
    palette.setColor(QPalette::WindowText, Qt::black);
    label_->setPalette(palette);
    QFont font = label_->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    label_->setFont(font);
    label_->setMargin(0);
    // The width is the text's and three pixels: the border each side and one of air, here on
    // the left. Left to Qt, a bordered label indents by half an "x" and cuts the last letter.
    label_->setIndent(1);
    label_->setGeometry(0, 0, 80, 12);
    label_->hide();

    // Both timers fire once; each start restarts the wait.
    showTimer_.setSingleShot(true);
    hideTimer_.setSingleShot(true);
    // Coarse timers may fire 5 % early; the delays are part of how the tooltip feels.
    showTimer_.setTimerType(Qt::PreciseTimer);
    hideTimer_.setTimerType(Qt::PreciseTimer);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        if (state_.pending && !state_.shownForCurrent) ShowNow();
    });
    connect(&hideTimer_, &QTimer::timeout, this, [this] {
        if (state_.pending) HideTooltip(false);
    });
}

void TooltipController::MouseMove(QWidget* control, int buttonId, QPoint local)
{
    const QPoint at = control->mapTo(&clientArea_, QPoint(local.x(), local.y() + kBelowPointer));
    state_.x = at.x();
    state_.y = at.y();
    int delay = kDelay;
    if (control == state_.currentControl && state_.visible) return;
    if (state_.quick) delay = kQuickDelay;
    if (control != state_.currentControl) {
        if (state_.visible) HideTooltip(false);
        state_.shownForCurrent = false;
        state_.currentControl = control;
        // Loaded and measured once per control, not on every move.
        const QString text = RemoveChar(textFor_(buttonId), QLatin1Char('&'));
        const QSize extent = QFontMetrics(label_->font()).size(Qt::TextSingleLine, text);
        state_.width = extent.width() + 3;
        state_.height = extent.height() + 3;
        label_->setText(text);
    }
    if (!state_.shownForCurrent) {
        showTimer_.start(delay);
        state_.pending = true;
    }
}

void TooltipController::ToolbarMove(bool overToolbarItself)
{
    state_.pending = false;
    if (overToolbarItself && state_.visible) HideTooltip(true);
}

void TooltipController::ShowNow()
{
    state_.visible = true;
    state_.quick = true;
    state_.shownForCurrent = true;
    label_->setGeometry(state_.x, state_.y, state_.width, state_.height);
    label_->raise();
    label_->show();
    hideTimer_.start(kShowFor);
}

void TooltipController::HideTooltip(bool forgetCurrent)
{
    state_.visible = false;
    state_.pending = false;
    label_->hide();
    hideTimer_.stop();
    if (forgetCurrent) state_.currentControl = nullptr;
}

void TooltipController::Reset()
{
    if (state_.visible) HideTooltip(true);
    state_.pending = false;
    state_.quick = false;
}

void TooltipController::BoardMove()
{
    if (state_.visible) HideTooltip(true);
    state_.quick = false;
    state_.currentControl = nullptr;
    state_.shownForCurrent = false;
}
