#pragma once

// Makes the program's built-in artwork (icons, cursor, pictures) available under ":/".
// Safe to call any number of times.
void LoadArtwork();

class QCursor;

// The hand shown over the board while a puzzle is made: 32 x 32, hot spot at the fingertip.
[[nodiscard]] QCursor HandCursor();
