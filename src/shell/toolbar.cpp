/*
 * Builds a row of icon buttons, places those that belong to the interface type and reports clicks
 * by button id. The buttons are made once and start hidden; LayoutToolbar must run before they
 * appear, and may run again to switch the type. Pointer moves reach the tooltip by two ways, the
 * event filter on the buttons and the toolbar's own move handler, and these meet in ToolbarMove.
 */
#include "shell/toolbar.h"

#include "shell/artwork.h"
#include "shell/command_table.h"
#include "shell/tooltip.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// The ids from kFirst to kLast index buttons_, so the range must not outgrow that array's 21
// places.
constexpr int kFirst = cmd::kFirstButton;
constexpr int kLast = cmd::kLastButton;
constexpr int kGap = 32;

bool GapAfter(int id) { return id == 1002 || id == 1008 || id == 1016 || id == 1019; }

}  // namespace

bool ShownInSimpleInterface(int buttonId)
{
    constexpr int kSimple[] = {1001, 1002, 1003, 1006, 1007, 1015, 1016, 1017, 1018, 1019, 1020};
    return std::find(std::begin(kSimple), std::end(kSimple), buttonId) != std::end(kSimple);
}

// With a width of 24, the button after 1002 starts 24 + 32 = 56 pixels to its right. A skipped
// button takes its gap with it: in the Simple interface 1008 is left out, so 1015 follows 1007
// directly.
std::vector<std::pair<int, int>> ToolbarPositions(InterfaceType type, int buttonWidth)
{
    std::vector<std::pair<int, int>> positions;
    int x = 0;
    for (int id = kFirst; id <= kLast; ++id) {
        if (type == InterfaceType::Simple && !ShownInSimpleInterface(id)) continue;
        positions.emplace_back(id, x);
        x += buttonWidth + (GapAfter(id) ? kGap : 0);
    }
    return positions;
}

Toolbar::Toolbar(QWidget* parent) : QWidget(parent)
{
    LoadArtwork();
    setObjectName(QStringLiteral("toolbar"));
    setMouseTracking(true);
    setFixedHeight(kButtonSize);
    for (int id = kFirst; id <= kLast; ++id) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("button%1").arg(id));
        b->setIcon(QIcon(QStringLiteral(":/icons/button_%1.svg").arg(id)));
        b->setIconSize(QSize(kIconSize, kIconSize));
        b->setFixedSize(kButtonSize, kButtonSize);
        b->setAutoRaise(false);
        // Reachable with the Tab key, but a click does not take the keyboard focus from where it
        // was.
        b->setFocusPolicy(Qt::TabFocus);
        // Without tracking, moves would arrive only while a mouse button is held down.
        b->setMouseTracking(true);
        b->installEventFilter(this);
        b->hide();
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandChosen(id); });
        buttons_[static_cast<std::size_t>(id - kFirst)] = b;
    }
}

QToolButton* Toolbar::button(int id) const
{
    return id >= kFirst && id <= kLast ? buttons_[static_cast<std::size_t>(id - kFirst)] : nullptr;
}

void Toolbar::LayoutToolbar(InterfaceType type)
{
    const auto positions = ToolbarPositions(type, kButtonSize);
    for (int id = kFirst; id <= kLast; ++id) {
        auto it = std::find_if(positions.begin(), positions.end(), [id](const auto& p) { return p.first == id; });
        QToolButton* b = button(id);
        if (it != positions.end()) {
            b->move(it->second, 0);
            b->show();
        } else {
            b->hide();
        }
    }
    update();
}

void Toolbar::SetCommandEnabled(int buttonId, bool enabled)
{
    if (QToolButton* b = button(buttonId)) b->setEnabled(enabled);
}

// Expects one of the toolbar's own buttons; any other pointer would give an id just past the
// array's last place.
int Toolbar::IdOf(const QToolButton* b) const
{
    return static_cast<int>(std::distance(buttons_.begin(), std::find(buttons_.begin(), buttons_.end(), b))) + kFirst;
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    auto* b = qobject_cast<QToolButton*>(watched);
    if (event->type() == QEvent::MouseMove && tooltip_ != nullptr && b != nullptr) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A disabled button swallows its moves; they count as moves over the toolbar, as on
        // a desktop where a disabled control's mouse messages go to its parent.
        if (b->isEnabled())
            tooltip_->MouseMove(b, IdOf(b), at);
        else
            ToolbarMove(b->mapTo(this, at));
    }
    // The base class answers false, so the button still gets the event itself.
    return QWidget::eventFilter(watched, event);
}

void Toolbar::mouseMoveEvent(QMouseEvent* event) { ToolbarMove(event->position().toPoint()); }

void Toolbar::ToolbarMove(QPoint at)
{
    if (tooltip_ == nullptr) return;
    auto* b = qobject_cast<QToolButton*>(childAt(at));
    if (b != nullptr && b->isVisible()) {
        // This must come before MouseMove: it clears the tooltip's pending flag, which MouseMove
        // then sets again while the tooltip is still to be shown. In the other order the show
        // timer would fire without effect.
        tooltip_->ToolbarMove(false);
        tooltip_->MouseMove(b, IdOf(b), b->mapFrom(this, at));
    } else {
        // Over a gap or the empty area, a waiting tooltip is cancelled and a shown one is hidden.
        tooltip_->ToolbarMove(true);
    }
}
