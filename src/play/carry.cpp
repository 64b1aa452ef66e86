#include "play/carry.h"

#include "model/grouping.h"
#include "model/piece_window.h"
#include "model/puzzle.h"
#include "model/tray_contents.h"
#include "play/render.h"
#include "play/snap.h"
#include "platform/masked_image.h"
#include "platform/shape_drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

namespace {

// The pieces that move with piece `index`: its whole group, or the piece alone.
struct Carried {
    PieceGroup* group = nullptr;
    Rect area;  // their bounding box where they lie now
    std::vector<int> members;
};

std::optional<Carried> WhatMoves(Puzzle& puzzle, int index)
{
    Piece& piece = puzzle.piece(index);
    Carried carried;
    if (piece.grouped) {
        if (!puzzle.FindGroup(piece.groupId, CursorMove::Yes)) return std::nullopt;
        carried.group = puzzle.currentGroup;
        carried.area = carried.group->bounds;
        carried.members.assign(carried.group->members.begin(), carried.group->members.end());
    } else {
        carried.area = piece.GetBounds({.atPosition = true});
        carried.members = {index};
    }
    return carried;
}

// Calls `visit` for every tray in list order and then the board, except `skip`: the holders
// whose windows the carried image may pass over.
void ForOtherWindows(Puzzle& puzzle, const Holder& skip, const std::function<void(Holder&)>& visit)
{
    for (Tray& tray : puzzle.trays) {
        if (tray.window != nullptr && &tray != &skip) visit(tray);
    }
    if (puzzle.board.window != nullptr && &puzzle.board != &skip && puzzle.board.surface != nullptr) visit(puzzle.board);
}

// `area` of `from` in the client coordinates of `to`.
Rect MapRect(const PieceWindow& from, const PieceWindow& to, const Rect& area)
{
    const Point p = from.MapTo(to, {area.left, area.top});
    return Rect::fromSize(p.x, p.y, area.width(), area.height());
}

// The part of `area` (in `holder`'s coordinates) that lies over `other`, in `other`'s
// coordinates; empty when they do not overlap.
Rect OverlapWith(const PieceWindow& holder, const PieceWindow& other, const PieceWindow& board, const Rect& area)
{
    const Rect onBoard = &holder == &board ? area : MapRect(holder, board, area);
    const Rect overlap = onBoard.intersected(other.RectOnBoard());
    if (overlap.isEmpty()) return {};
    return &other == &board ? overlap : MapRect(board, other, overlap);
}

// Whether the members already fill the top slots of the z-order in their own order, so that
// raising each of them in turn would change nothing.
bool AlreadyOnTop(const Puzzle& puzzle, const std::vector<int>& members)
{
    const std::size_t count = puzzle.order.size();
    if (members.size() > count) return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (puzzle.order[count - members.size() + i] != members[i]) return false;
    }
    return true;
}

// Draws a carried group with its box at `at` straight from the picture: the pixels of the mask
// and image made at pick-up, without reading them.
void DrawCarriedGroup(const Puzzle& puzzle, Surface& composite, Point at, const PieceGroup& group)
{
    static const Surface kNoPicture;
    DrawShape(composite, at, group.region, Rect::fromSize(0, 0, group.width, group.height),
              puzzle.pictureDC ? *puzzle.pictureDC : kNoPicture, {group.pictureX, group.pictureY},
              {.drawn = puzzle.drawOutline});
}

// Where the pieces that move with piece `index` lie now, to take a carry of them back to.
CarryOrigin OriginOf(Puzzle& puzzle, int index)
{
    CarryOrigin origin;
    std::optional<Carried> carried = WhatMoves(puzzle, index);
    if (!carried) return origin;
    for (int m : carried->members) {
        const Piece& member = puzzle.piece(m);
        origin.members.push_back({m, {member.x, member.y}, member.level});
    }
    std::sort(origin.members.begin(), origin.members.end(),
              [](const CarryOrigin::Member& a, const CarryOrigin::Member& b) { return a.level < b.level; });
    if (carried->group != nullptr) origin.groupAt = {carried->group->x, carried->group->y};
    return origin;
}

// Other windows show the carried image only on screen: a refresh of what it covered wipes it.
void WipeFromOtherWindows(Puzzle& puzzle, const Holder& holder, const Rect& area)
{
    if (holder.window == nullptr || puzzle.board.window == nullptr) return;
    ForOtherWindows(puzzle, holder, [&](Holder& other) {
        const Rect overlap = OverlapWith(*holder.window, *other.window, *puzzle.board.window, area);
        if (!overlap.isEmpty()) other.window->Refresh(overlap);
    });
}

// The press that may have begun a drag is over.
void EndPress(PlayState& state)
{
    state.pressedAt.reset();
    state.dragging = false;
}

}  // namespace

void MoveToLevel(Puzzle& puzzle, int index, int level)
{
    Piece& piece = puzzle.piece(index);
    const int step = level > piece.level ? 1 : -1;
    for (int at = piece.level; at != level; at += step) {
        const int next = puzzle.order[static_cast<std::size_t>(at + step)];
        puzzle.order[static_cast<std::size_t>(at)] = next;
        puzzle.piece(next).level = at;
    }
    puzzle.order[static_cast<std::size_t>(level)] = index;
    piece.level = level;
    puzzle.pieceGrid.Restacked(std::span{&index, 1}, puzzle.pieces);
}

void BringToTop(Puzzle& puzzle, int index) { MoveToLevel(puzzle, index, puzzle.pieceCount - 1); }

void MoveToLevels(Puzzle& puzzle, std::vector<LevelMove> moves)
{
    if (moves.empty()) return;
    std::sort(moves.begin(), moves.end(), [](const LevelMove& a, const LevelMove& b) { return a.level < b.level; });
    // Levels outside the order, or two pieces sent to one level, would leave it broken.
    const auto clash = std::adjacent_find(moves.begin(), moves.end(),
                                          [](const LevelMove& a, const LevelMove& b) { return a.level == b.level; });
    if (clash != moves.end() || moves.front().level < 0 || moves.back().level >= static_cast<int>(puzzle.order.size()))
        return;
    std::vector<std::uint8_t> moving(puzzle.pieces.size(), 0);
    int lowest = moves.front().level;
    for (const LevelMove& move : moves) {
        moving[static_cast<std::size_t>(move.index)] = 1;
        lowest = std::min(lowest, puzzle.piece(move.index).level);
    }
    // From the lowest level touched up, the others keep their order in the slots left over.
    std::vector<int> others;
    others.reserve(puzzle.order.size() - static_cast<std::size_t>(lowest));
    for (std::size_t at = static_cast<std::size_t>(lowest); at < puzzle.order.size(); ++at)
        if (moving[static_cast<std::size_t>(puzzle.order[at])] == 0) others.push_back(puzzle.order[at]);
    std::size_t nextMove = 0;
    std::size_t nextOther = 0;
    for (std::size_t at = static_cast<std::size_t>(lowest); at < puzzle.order.size(); ++at) {
        const int index = nextMove < moves.size() && moves[nextMove].level == static_cast<int>(at) ? moves[nextMove++].index
                                                                                                 : others[nextOther++];
        puzzle.order[at] = index;
        puzzle.piece(index).level = static_cast<int>(at);
    }
    std::vector<int> moved;
    moved.reserve(moves.size());
    for (const LevelMove& move : moves) moved.push_back(move.index);
    puzzle.pieceGrid.Restacked(moved, puzzle.pieces);
}

void BringAllToTop(Puzzle& puzzle, const std::vector<int>& members)
{
    std::vector<LevelMove> moves;
    moves.reserve(members.size());
    const int first = puzzle.pieceCount - static_cast<int>(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) moves.push_back({members[i], first + static_cast<int>(i)});
    MoveToLevels(puzzle, std::move(moves));
}

std::optional<int> PieceAt(const Puzzle& puzzle, const Holder* holder, int x, int y)
{
    if (holder != nullptr && puzzle.pieceGrid.isBuilt()) {
        // The hit test takes the box's right and bottom ends too: the cells around the point.
        std::vector<int> filed;
        puzzle.pieceGrid.Collect(*holder, {x - 1, y - 1, x + 1, y + 1}, filed);
        std::sort(filed.begin(), filed.end(), [&](int a, int b) { return puzzle.piece(a).level > puzzle.piece(b).level; });
        for (int index : filed) {
            if (puzzle.piece(index).HitTest(holder, x, y)) return index;
        }
        return std::nullopt;
    }
    for (auto level = puzzle.order.rbegin(); level != puzzle.order.rend(); ++level) {
        if (puzzle.piece(*level).HitTest(holder, x, y)) return *level;
    }
    return std::nullopt;
}

void PickUp(Puzzle& puzzle, int index, int x, int y)
{
    Piece& piece = puzzle.piece(index);
    const Region* outline = &piece.region;
    Rect box = piece.GetBounds({.atPosition = true});
    Point pictureAt{piece.pictureX, piece.pictureY};
    if (piece.grouped) {
        if (!puzzle.FindGroup(piece.groupId, CursorMove::Yes)) return;
        const PieceGroup& group = *puzzle.currentGroup;
        outline = &group.region;
        box = group.bounds;
        pictureAt = {group.pictureX, group.pictureY};
    }
    puzzle.carry.grabOffsetX = x - box.left;
    puzzle.carry.grabOffsetY = y - box.top;

    static const Surface kNoPicture;
    MaskedImage carried = MakeMaskedImage(*outline, Rect::fromSize(0, 0, box.width(), box.height()),
                                          puzzle.pictureDC ? *puzzle.pictureDC : kNoPicture, pictureAt);
    if (puzzle.drawOutline) BlackenImage(carried, outline->frame());
    puzzle.carry.imageDC = std::move(carried.image);
    puzzle.carry.maskDC = std::move(carried.mask);

    MoveCarried(puzzle, index, x, y, {.toTop = true, .rebuild = true});
}

void MoveCarried(Puzzle& puzzle, int index, int x, int y, CarryMove how)
{
    Piece& piece = puzzle.piece(index);
    if (piece.holder == nullptr || piece.holder->surface == nullptr) return;
    Holder& holder = *piece.holder;
    Surface& composite = *holder.surface;
    std::optional<Carried> carried = WhatMoves(puzzle, index);
    if (!carried) return;
    CarryState& carry = puzzle.carry;

    if (how.toHome) {
        x -= puzzle.board.scrollX;
        y -= puzzle.board.scrollY;
    }
    // The area covers the old and the new place, nothing more.
    Rect area = carried->area;
    const int dx = x - carry.lastMouseX;
    const int dy = y - carry.lastMouseY;
    (dx < 0 ? area.left : area.right) += dx;
    (dy < 0 ? area.top : area.bottom) += dy;

    if (how.rebuild) {
        for (int m : carried->members) puzzle.piece(m).visible = false;
        RedrawArea(puzzle, area, holder, Refresh::Later);
        for (int m : carried->members) puzzle.piece(m).visible = true;
    } else {
        Blit(composite, area.left, area.top, area.width(), area.height(), puzzle.redrawDC, area.left, area.top,
             RasterOp::Copy);
    }

    const Rect frame = GetFrameView(puzzle, FrameView::Scrolled);
    const bool raise = how.toTop && !AlreadyOnTop(puzzle, carried->members);
    for (int m : carried->members) {
        Piece& member = puzzle.piece(m);
        if (how.toHome) {
            member.x = member.homeX;
            member.y = member.homeY;
            const Rect clip = member.GetBounds({.atPosition = true}).intersected(frame);
            if (!clip.isEmpty()) member.Draw(clip, puzzle.board.scrollX, puzzle.board.scrollY, {});
        } else if (carried->group != nullptr) {
            member.MoveTo(member.x + dx, member.y + dy, Redraw::No);
        } else {
            member.MoveTo(x - carry.grabOffsetX, y - carry.grabOffsetY, Redraw::No);
        }
        puzzle.Refile(member);
    }
    if (raise) BringAllToTop(puzzle, carried->members);

    const Point at{x - carry.grabOffsetX, y - carry.grabOffsetY};
    if (!how.toHome) {
        // A piece's small mask and image stay in the cache from step to step; a group's are as
        // large as its box, and reading the picture once costs less than reading both.
        if (carried->group != nullptr)
            DrawCarriedGroup(puzzle, composite, at, *carried->group);
        else
            BlitMasked(composite, at.x, at.y, carry.maskDC, carry.imageDC);
        if (carried->group != nullptr) carried->group->MoveTo(at.x, at.y);
    }
    PieceWindow* window = holder.window;
    if (window != nullptr) window->Refresh(area);

    if (how.overOthers && !puzzle.trays.empty() && window != nullptr && puzzle.board.window != nullptr) {
        ForOtherWindows(puzzle, holder, [&](Holder& other) {
            const Rect overlap = OverlapWith(*window, *other.window, *puzzle.board.window, area);
            if (overlap.isEmpty()) return;
            if (how.toHome) {
                RedrawArea(puzzle, overlap, other, Refresh::Now);
            } else {
                DrawFloating(overlap, window->MapTo(*other.window, at), carry.maskDC, carry.imageDC, *other.window,
                             *other.surface);
            }
        });
    }
    carry.lastMouseX = x;
    carry.lastMouseY = y;
}

void DrawFloating(const Rect& area, Point at, const Surface& mask, const Surface& image, PieceWindow& target,
                  const Surface& composite)
{
    Surface scratch(area.width(), area.height(), kWhite);
    Blit(scratch, 0, 0, area.width(), area.height(), composite, area.left, area.top, RasterOp::Copy);
    BlitMasked(scratch, at.x - area.left, at.y - area.top, mask, image);
    target.ShowOnScreen(area, scratch);
}

bool TrySet(Puzzle& puzzle, int index)
{
    Piece& piece = puzzle.piece(index);
    if (piece.holder != &puzzle.board) return false;
    std::optional<Carried> carried = WhatMoves(puzzle, index);
    if (!carried) return false;
    const bool nearHome = std::any_of(carried->members.begin(), carried->members.end(), [&](int m) {
        const Piece& member = puzzle.piece(m);
        return member.IsNearHome(member.x + puzzle.board.scrollX, member.y + puzzle.board.scrollY);
    });
    if (!nearHome) return false;

    const int homeX = carried->group != nullptr ? carried->group->homeX : piece.homeX;
    const int homeY = carried->group != nullptr ? carried->group->homeY : piece.homeY;
    MoveCarried(puzzle, index, puzzle.carry.grabOffsetX + homeX, puzzle.carry.grabOffsetY + homeY,
                {.rebuild = true, .toHome = true, .overOthers = true});
    Rect home;
    for (int m : carried->members) {
        Piece& member = puzzle.piece(m);
        member.set = true;
        member.grouped = false;
        member.groupId = 0;
        puzzle.Refile(member);
        home.unite(member.GetBounds({.atPosition = true}));
    }
    if (carried->group != nullptr) DeleteGroup(puzzle, carried->group->id);
    // Set pieces draw no line toward set neighbours, and may be outlined otherwise than loose
    // ones: the pieces and the pixel around them, where their neighbours' lines run, are drawn
    // again now that they are set.
    RedrawArea(puzzle, home.translated(-puzzle.board.scrollX, -puzzle.board.scrollY).inflated(1), puzzle.board,
               Refresh::Now);
    return true;
}

void MoveToWindow(Puzzle& puzzle, int index, Holder& to)
{
    Piece& piece = puzzle.piece(index);
    Holder* from = piece.holder;
    std::optional<Carried> carried = WhatMoves(puzzle, index);
    if (!carried || from == nullptr || from->window == nullptr || to.window == nullptr) return;
    PieceGroup* group = carried->group;

    for (int m : carried->members) {
        Piece& member = puzzle.piece(m);
        const Rect r = MapRect(*from->window, *to.window, member.GetBounds({.atPosition = true}));
        member.holder = &to;
        member.x = r.left;
        member.y = r.top;
        puzzle.Refile(member);
        // The tray is fitted to what it received at the end of the carry, once a group's box
        // is in the tray's coordinates too.
        puzzle.AddPieceToTray(to.id, m);
        puzzle.RemovePieceFromTray(from->id, m);
        member.visible = true;
        if (group == nullptr) member.Draw(r, 0, 0, {});
    }
    RedrawArea(puzzle, carried->area, *from, Refresh::Now);
    if (group != nullptr) {
        const Rect moved = MapRect(*from->window, *to.window, carried->area);
        group->MoveTo(moved.left, moved.top);
        group->holder = &to;
        // Drawn as the group it is, so its outline runs around it as before.
        DrawGroupPart(puzzle, group->bounds, index);
    }
}

void EndCarry(Puzzle& puzzle, int index)
{
    FreeSurface(puzzle.carry.imageDC);
    FreeSurface(puzzle.carry.maskDC);
    if (puzzle.trays.empty() || puzzle.board.window == nullptr) return;
    FitTrayToPiece(puzzle, index);
    std::optional<Carried> carried = WhatMoves(puzzle, index);
    Holder* holder = puzzle.piece(index).holder;
    if (!carried || holder == nullptr) return;
    WipeFromOtherWindows(puzzle, *holder, carried->area);
}

void ClickAt(PlayContext& play, Holder& at, int x, int y)
{
    Puzzle& puzzle = play.puzzle;
    puzzle.carry.lastMouseX = x;
    puzzle.carry.lastMouseY = y;
    if (!play.state.carrying) {
        if (!puzzle.made) return;
        const std::optional<int> found = PieceAt(puzzle, &at, x, y);
        if (!found) return;
        play.state.carriedPiece = *found;
        play.state.origin = OriginOf(puzzle, *found);
        PickUp(puzzle, *found, x, y);
        play.state.carrying = true;
        play.host.Play(PlaySound::Click);
        play.host.SetCursor(PlayCursor::Cross);
        return;
    }
    const int carried = play.state.carriedPiece;
    if (&at != puzzle.piece(carried).holder) MoveToWindow(puzzle, carried, at);
    bool joined = TrySet(puzzle, carried);
    if (!joined) {
        if (const std::optional<SnapJoin> join = TrySnap(puzzle, carried)) {
            MoveCarried(puzzle, carried, puzzle.carry.grabOffsetX + join->x, puzzle.carry.grabOffsetY + join->y,
                        {.rebuild = true, .overOthers = true});
            Join(puzzle, carried, *join);
            joined = true;
        }
    }
    play.host.Play(joined ? PlaySound::Join : PlaySound::Click);
    play.state.carrying = false;
    EndPress(play.state);
    EndCarry(puzzle, carried);
    play.host.SetCursor(puzzle.made ? PlayCursor::Puzzle : PlayCursor::Arrow);
}

void MouseMoveAt(PlayContext& play, Holder& at, int x, int y)
{
    Puzzle& puzzle = play.puzzle;
    play.host.PointerOverPlay();
    if (!play.state.carrying) {
        play.host.SetCursor(puzzle.made ? PlayCursor::Puzzle : PlayCursor::Arrow);
        return;
    }
    const int carried = play.state.carriedPiece;
    const Holder* holder = puzzle.piece(carried).holder;
    if (holder == nullptr || holder->window == nullptr || at.window == nullptr) return;
    const Rect toolbar = play.host.ToolbarRect(*holder->window);
    const Point p = &at == holder ? Point{x, y} : at.window->MapTo(*holder->window, {x, y});
    if (const std::optional<Point> from = play.state.pressedAt; from && !play.state.dragging)
        play.state.dragging = std::abs(p.x - from->x) + std::abs(p.y - from->y) > play.host.DragDistance();
    // The carried box's top edge always stays below the toolbar.
    if (!toolbar.contains(p.x, p.y) && p.y - puzzle.carry.grabOffsetY > toolbar.bottom) {
        MoveCarried(puzzle, carried, p.x, p.y, {.toTop = true, .overOthers = true});
        if (play.host.Cursor() != PlayCursor::Cross) play.host.SetCursor(PlayCursor::Cross);
    } else {
        play.host.SetCursor(PlayCursor::No);
    }
}

void ResumeCarryAfterScroll(PlayContext& play, const Holder& scrolled, Point shift)
{
    if (!play.state.carrying) return;
    Puzzle& puzzle = play.puzzle;
    const int carried = play.state.carriedPiece;
    if (puzzle.piece(carried).holder == nullptr) return;
    CarryState& carry = puzzle.carry;
    const Point pointer{carry.lastMouseX, carry.lastMouseY};
    // The scroll moved the carried pieces with the rest; to the next step that is as if the
    // pointer had moved by as much, so they come back under it.
    if (puzzle.piece(carried).holder == &scrolled) {
        carry.lastMouseX += shift.x;
        carry.lastMouseY += shift.y;
        // Where the carry began moved with the view, and is where taking it back returns to.
        auto shifted = [shift](Point p) { return Point{p.x + shift.x, p.y + shift.y}; };
        for (CarryOrigin::Member& member : play.state.origin.members) member.at = shifted(member.at);
        play.state.origin.groupAt = shifted(play.state.origin.groupAt);
        if (play.state.pressedAt) play.state.pressedAt = shifted(*play.state.pressedAt);
    }
    MoveCarried(puzzle, carried, pointer.x, pointer.y, {.rebuild = true});
}

void PressAt(PlayContext& play, Holder& at, int x, int y)
{
    const bool wasCarrying = play.state.carrying;
    ClickAt(play, at, x, y);
    if (!wasCarrying && play.state.carrying) play.state.pressedAt = Point{x, y};
}

void ReleaseAt(PlayContext& play, Holder* at, int x, int y)
{
    const bool dragged = play.state.dragging;
    EndPress(play.state);
    if (dragged && play.state.carrying && at != nullptr) ClickAt(play, *at, x, y);
}

void CancelCarry(PlayContext& play)
{
    if (!play.state.carrying) return;
    Puzzle& puzzle = play.puzzle;
    const int index = play.state.carriedPiece;
    Holder* holder = puzzle.piece(index).holder;
    std::optional<Carried> carried = WhatMoves(puzzle, index);
    if (holder != nullptr && carried) {
        WipeFromOtherWindows(puzzle, *holder, carried->area);
        Rect before;
        // Back into their old places and slots, every other piece keeping its own order.
        std::vector<LevelMove> slots;
        for (const CarryOrigin::Member& member : play.state.origin.members) {
            Piece& piece = puzzle.piece(member.index);
            piece.MoveTo(member.at.x, member.at.y, Redraw::No);
            puzzle.Refile(piece);
            slots.push_back({member.index, member.level});
            before.unite(piece.GetBounds({.atPosition = true}));
        }
        MoveToLevels(puzzle, std::move(slots));
        if (carried->group != nullptr) carried->group->MoveTo(play.state.origin.groupAt.x, play.state.origin.groupAt.y);
        RedrawArea(puzzle, before.united(carried->area), *holder, Refresh::Now);
    }
    FreeSurface(puzzle.carry.imageDC);
    FreeSurface(puzzle.carry.maskDC);
    play.state.carrying = false;
    EndPress(play.state);
    play.host.SetCursor(puzzle.made ? PlayCursor::Puzzle : PlayCursor::Arrow);
}

void PutDownWhereItLies(PlayContext& play)
{
    if (!play.state.carrying) return;
    play.state.carrying = false;
    EndPress(play.state);
    EndCarry(play.puzzle, play.state.carriedPiece);
    play.host.SetCursor(play.puzzle.made ? PlayCursor::Puzzle : PlayCursor::Arrow);
}
