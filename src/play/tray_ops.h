#pragma once

class Puzzle;

// The current tray's answer to a new client size: grows as needed, gives up a scroll position
// the content no longer needs, and redraws.
void ResizeTray(Puzzle& puzzle, int clientWidth, int clientHeight);
