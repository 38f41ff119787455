#pragma once

#include "FileTransferManager.h"

/**
    The files the editor accepts from the device, all of type "BIN ":

        "LYT_00" ... "LYT_15"   layouts, exactly 7880 bytes      -> onLayout (data, false)
        "LYTC00" ... "LYTC15"   compressed layouts, <= 7885 bytes -> onLayout (data, true)
        "PRO_", "PROC"          project images, taken and dropped
        "SET_"                  the settings record, 18 bytes   -> onSettings

    Without an onSettings handler there is no "SET_" entry, so a settings file
    is refused (devices whose settings record the editor cannot read).
*/
kavoren::FileTransferManager::ReceiveTable makeDeviceFileTable (
    std::function<void (std::vector<std::uint8_t>&& data, bool compressed)> onLayout,
    std::function<void (std::vector<std::uint8_t>&& data)> onSettings);
