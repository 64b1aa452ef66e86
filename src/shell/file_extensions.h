#pragma once

#include <QLatin1String>

// The extensions of the program's own files, dot included.
inline constexpr QLatin1String kPuzzleExtension{".fpp"};
inline constexpr QLatin1String kCollectionExtension{".fpc"};
