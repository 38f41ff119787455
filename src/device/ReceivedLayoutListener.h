#pragma once

#include <cstdint>
#include <vector>

/**
    Takes the layouts the device sends when one is pulled: the bytes of one
    layout file, compressed or not. The device link hands them on without
    knowing who keeps the project, so it needs nothing from above its floor.
*/
class ReceivedLayoutListener
{
public:
    virtual ~ReceivedLayoutListener() = default;

    virtual void layoutReceived (std::vector<std::uint8_t>&& data, bool compressed) = 0;
};
