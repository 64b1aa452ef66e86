#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>

class QLabel;
class QWidget;

// The string a toolbar button's tooltip shows: the label of its menu item, except for the
// buttons whose meaning changes (sound, pattern) and Help.
[[nodiscard]] int TooltipStringId(int buttonId, bool soundOn, bool patternShown);

struct TooltipState {
    bool visible = false;          // the label is shown
    bool pending = false;          // the show timer runs and was not cancelled
    bool quick = false;            // one was shown since the last reset: the next comes sooner
    bool shownForCurrent = false;  // the current control's tooltip has been shown already
    QWidget* currentControl = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The program's own tooltip for the toolbar buttons: a pale-yellow bordered label in the client
// area that comes up 18 pixels below the pointer after it has rested on a button (1000 ms, or
// 200 ms once one has been shown) and goes after 5000 ms. Qt's own tooltips are not used.
class TooltipController : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelay = 1000;
    static constexpr int kQuickDelay = 200;
    static constexpr int kShowFor = 5000;
    static constexpr int kBelowPointer = 18;

    // `textFor` gives the text of a button's tooltip, "&" included.
    TooltipController(QWidget& clientArea, std::function<QString(int buttonId)> textFor);

    // The pointer is at `local` over `control`, the toolbar button `buttonId`.
    void MouseMove(QWidget* control, int buttonId, QPoint local);
    // The pointer moved over the toolbar's own area, or over no button.
    void ToolbarMove(bool overToolbarItself);
    // A command ran, or the pointer went over a window frame or the menu.
    void Reset();
    // The pointer moved over the board.
    void BoardMove();
    void HideTooltip(bool forgetCurrent);

    [[nodiscard]] const TooltipState& state() const { return state_; }
    [[nodiscard]] QLabel* label() const { return label_; }

private:
    void ShowNow();

    QWidget& clientArea_;
    std::function<QString(int)> textFor_;
    QLabel* label_;
    QTimer showTimer_;
    QTimer hideTimer_;
    TooltipState state_;
};
