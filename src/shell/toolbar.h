#pragma once

#include "shell/interface_type.h"

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QToolButton;
class TooltipController;

// Where the shown buttons go for an interface type: (button id, x) from the left edge, with a
// 32-pixel gap after 1002, 1008, 1016 and 1019. The Simple interface shows 11 buttons.
[[nodiscard]] std::vector<std::pair<int, int>> ToolbarPositions(InterfaceType type, int buttonWidth);
[[nodiscard]] bool ShownInSimpleInterface(int buttonId);

// The strip of 21 icon buttons across the top of the client area. A click on an enabled
// button emits commandChosen; pointer moves feed the tooltip, also over disabled buttons.
class Toolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonSize = 24;
    static constexpr int kIconSize = 16;

    explicit Toolbar(QWidget* parent);

    void SetTooltip(TooltipController* tooltip) { tooltip_ = tooltip; }
    [[nodiscard]] QToolButton* button(int id) const;
    void LayoutToolbar(InterfaceType type);
    void SetCommandEnabled(int buttonId, bool enabled);

signals:
    void commandChosen(int buttonId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The pointer over the toolbar's own area or a disabled button, in toolbar coordinates.
    void ToolbarMove(QPoint at);
    [[nodiscard]] int IdOf(const QToolButton* button) const;

    std::array<QToolButton*, 21> buttons_{};
    TooltipController* tooltip_ = nullptr;
};
