/*
 * Moves a group's box and its mirrored coordinates, not its members.
 */
#include "model/piece_group.h"

void PieceGroup::MoveTo(int newX, int newY)
{
    x = newX;
    y = newY;
    bounds = Rect::fromSize(newX, newY, width, height);
}
