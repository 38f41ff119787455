#pragma once

#include <array>

/** Told which of the project's eight layout slots the user chose. */
class LayoutSelectorListener
{
public:
    virtual ~LayoutSelectorListener() = default;
    virtual void layoutSelected (const std::array<bool, 8>& usedSlots, int slot) = 0;
};
