/*
 * Builds the table of files accepted from the device, mapping each type-and-name key to a handler,
 * a size rule and a size.
 */
#include "DeviceFileTable.h"

kavoren::FileTransferManager::ReceiveTable makeDeviceFileTable (
    std::function<void (std::vector<std::uint8_t>&&, bool)> onLayout,
    std::function<void (std::vector<std::uint8_t>&&)> onSettings)
{
    using Manager = kavoren::FileTransferManager;
    using Rule = Manager::SizeRule;

    const auto drop = [] (std::vector<std::uint8_t>&&) {};

    Manager::ReceiveTable table {
        { "BIN PRO_", { drop, Rule::Exact, 71280 } },
        { "BIN PROC", { drop, Rule::AtMost, 71286 } },
    };

    for (int slot = 0; slot < 16; ++slot)
    {
        // Two decimal digits and a terminator: slot 7 gives "07" and slot 15 gives "15", so the
        // keys run from "BIN LYT_00" to "BIN LYT_15".
        const char digits[] = { char ('0' + slot / 10), char ('0' + slot % 10), 0 };

        table["BIN LYT_" + std::string (digits)] = { [onLayout] (auto&& data) { if (onLayout) onLayout (std::move (data), false); },
                                                      Rule::Exact, 7880 };
        table["BIN LYTC" + std::string (digits)] = { [onLayout] (auto&& data) { if (onLayout) onLayout (std::move (data), true); },
                                                      Rule::AtMost, 7885 };
    }

    // The "SET_" key exists only with a handler, so without one a settings header finds no entry
    // and is refused with CANCEL.
    if (onSettings != nullptr)
        table["BIN SET_"] = { std::move (onSettings), Rule::Exact, 18 };

    return table;
}
