#pragma once

// Makes the program's built-in artwork (icons, cursor, pictures) available under ":/".
// Safe to call any number of times.
void LoadArtwork();
