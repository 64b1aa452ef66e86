#pragma once

#include "platform/rect.h"

#include <optional>
#include <vector>

class Holder;
class PieceWindow;
class Puzzle;
class Surface;

enum class PlayCursor { Arrow, Puzzle, Cross, No };
enum class PlaySound { Click, Join };

// Where the carried pieces lay before the pick-up, so that the carry can be taken back.
struct CarryOrigin {
    struct Member {
        int index = 0;
        Point at;
        int level = 0;
    };
    std::vector<Member> members;  // lowest level first
    Point groupAt;                // the group's top-left, when a group is carried
};

// Whether a piece (or the group of the piece) is being carried, which piece was clicked and
// where the carry began. While the button of the press that picked it up is held, `pressedAt`
// is where that press was (in the holder's coordinates); `dragging` tells that the pointer has
// since gone further than the drag distance, so letting go puts the piece down.
struct PlayState {
    bool carrying = false;
    int carriedPiece = 0;
    CarryOrigin origin;
    std::optional<Point> pressedAt;
    bool dragging = false;
};

// What play asks of the program around it: cursors, sounds and where the toolbar lies.
class PlayHost {
public:
    virtual ~PlayHost() = default;
    virtual void SetCursor(PlayCursor cursor) = 0;
    [[nodiscard]] virtual PlayCursor Cursor() const = 0;
    // Plays a sound when sound is on; a new sound cuts off one still playing.
    virtual void Play(PlaySound sound) = 0;
    // The toolbar's rectangle in the client coordinates of `window`.
    [[nodiscard]] virtual Rect ToolbarRect(const PieceWindow& window) const = 0;
    // The pointer moved over the board or a tray: the toolbar's tooltip ends.
    virtual void PointerOverPlay() = 0;
    // How far the pointer must go with the button held before a press becomes a drag.
    [[nodiscard]] virtual int DragDistance() const { return 10; }
};

// The three things play works on, passed together.
struct PlayContext {
    Puzzle& puzzle;
    PlayState& state;
    PlayHost& host;
};

// How one step of a carry moves the carried pieces.
struct CarryMove {
    bool toTop = false;       // the carried pieces go to the top of the z-order
    bool rebuild = false;     // the area is rebuilt from the pieces instead of the scratch copy
    bool toHome = false;      // every carried piece goes to its home on the board
    bool overOthers = false;  // the carried image is shown over the other windows too
};

// A left click at (x, y) of `at`'s window: the first picks the piece there up, the second puts
// the carried piece down there (setting it at home or joining it to a neighbour when it fits).
void ClickAt(PlayContext& play, Holder& at, int x, int y);
// A left press at (x, y) of `at`'s window: a click, and when it picks a piece up, the start of
// what may become a drag.
void PressAt(PlayContext& play, Holder& at, int x, int y);
// A pointer move over `at`'s window; while carrying, the carried pieces follow the pointer.
void MouseMoveAt(PlayContext& play, Holder& at, int x, int y);
// The left button let go over `at`'s window (null: over no window that holds pieces). After a
// drag the carried piece is put down there as by a second click; otherwise nothing happens.
void ReleaseAt(PlayContext& play, Holder* at, int x, int y);
// A command is about to run while a piece is carried: the piece is put down where it lies,
// without setting, joining or sound.
void PutDownWhereItLies(PlayContext& play);
// The carry is taken back: the carried pieces return to where they were picked up, in their
// own holder and place in the z-order, without setting, joining or sound.
void CancelCarry(PlayContext& play);

// The view of `scrolled` moved while a piece is carried, its loose pieces by `shift`. The carry
// goes on as if nothing happened: the carried pieces come back under the pointer, and what a
// step erases them with is rebuilt from their own holder, so no copy of them is left behind.
void ResumeCarryAfterScroll(PlayContext& play, const Holder& scrolled, Point shift);

// The topmost loose piece of `holder` whose outline holds (x, y).
[[nodiscard]] std::optional<int> PieceAt(const Puzzle& puzzle, const Holder* holder, int x, int y);
void PickUp(Puzzle& puzzle, int index, int x, int y);
void MoveCarried(Puzzle& puzzle, int index, int x, int y, CarryMove how);
// Sets the carried piece or group at home when one of its pieces lies within kSnapDistance of
// its own home on the board.
bool TrySet(Puzzle& puzzle, int index);
// Hands the carried pieces over to another holder, keeping their place on the screen.
void MoveToWindow(Puzzle& puzzle, int index, Holder& to);
// Ends a carry: frees the carry surfaces and wipes the floating image from other windows.
void EndCarry(Puzzle& puzzle, int index);
// Shows the carried image over `target` at `area` (its client coordinates) without touching
// its composite surface.
void DrawFloating(const Rect& area, Point at, const Surface& mask, const Surface& image, PieceWindow& target,
                  const Surface& composite);
// Moves piece `index` to `level` of the z-order; the pieces between shift by one to make room.
void MoveToLevel(Puzzle& puzzle, int index, int level);
// Moves piece `index` to the top of the z-order.
void BringToTop(Puzzle& puzzle, int index);
// Moves each piece to its level (levels distinct), every other piece keeping its order in the
// slots left, in one pass over the z-order. For pieces lying above every slot they go to, as a
// carry's do, that is what MoveToLevel of each in turn from the lowest slot up leaves.
struct LevelMove {
    int index;
    int level;
};
void MoveToLevels(Puzzle& puzzle, std::vector<LevelMove> moves);
// Brings `members` to the top in that order, the last topmost: BringToTop of each in turn.
void BringAllToTop(Puzzle& puzzle, const std::vector<int>& members);
