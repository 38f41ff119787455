#pragma once

#include "model/Version.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kavoren { class FileTransferManager; }

/** The outcome of one parse step; it shapes the control flow, nobody reports it. */
enum class ParseResult : std::uint8_t
{
    Ok        = 0,   ///< the maker's reply head matched (an internal step)
    Handled   = 1,   ///< the message was taken, even if there was nothing to do
    Unhandled = 2,   ///< a known kind the editor does not handle, or not a maker reply
    TooShort  = 4,   ///< fewer bytes than the kind needs
    Invalid   = 6    ///< an unknown sub-ID, or a text reply with a wrong checksum
};

/**
    What the SysEx parser needs of the device link: the connection state that
    the maker's replies change, and the File Dump endpoint that takes the
    transfer messages.
*/
class SysexParserTarget
{
public:
    virtual ~SysexParserTarget() = default;

    virtual bool isConnected() = 0;
    virtual void setConnected (bool connected) = 0;
    virtual void setStatus (std::uint8_t status) = 0;
    virtual void sendIdentityRequest() = 0;
    virtual void setFirmwareVersion (data_structure::v1::Version version) = 0;
    virtual void setFirmwareBuildId (const std::string& buildId) = 0;
    virtual void setDataVersion (data_structure::v1::Version version) = 0;

    /** Empty until the device's data version is known. */
    virtual std::unique_ptr<kavoren::FileTransferManager>& getFileTransferManager() = 0;
};

/**
    Reads one whole SysEx message from the device (F0 to F7, size bytes) and
    hands what it recognises to the link: the identity reply, the maker's
    replies, and the File Dump and handshake messages. Anything too short,
    malformed or unknown changes nothing. Never reads past size bytes.
*/
ParseResult parseSysexMessage (const std::uint8_t* data, std::size_t size, SysexParserTarget& link);

/** Ok when the body (without F0 and F7) starts with the maker's reply head and has a type byte. */
ParseResult isMakerReply (const std::uint8_t* body, std::size_t length);
