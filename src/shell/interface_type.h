#pragma once

// Simple offers 11 toolbar buttons and names puzzle files by itself; Advanced offers every
// command and the puzzle file dialogs. The settings store keeps the number of the enumerator.
enum class InterfaceType { Simple = 0, Advanced = 1 };

// The interface a stored number stands for: 0 is Simple, any other number Advanced.
[[nodiscard]] constexpr InterfaceType InterfaceTypeOf(int stored)
{
    return stored == 0 ? InterfaceType::Simple : InterfaceType::Advanced;
}

[[nodiscard]] constexpr int StoredNumberOf(InterfaceType type) { return static_cast<int>(type); }
