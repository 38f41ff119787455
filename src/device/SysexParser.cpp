/*
 * Parses one whole SysEx message and hands what it learns to a SysexParserTarget.
 * parseSysexMessage drops F0 and F7 and switches on the first body byte. Universal non-real-time
 * messages go by sub-ID to identity handling or to the File Dump and handshake handlers, which
 * reach the link's FileTransferManager only when it has one. Universal real-time messages are only
 * sorted into Unhandled or Invalid. Any other message is matched against the maker's reply head
 * and handled by its type byte. Every path returns a ParseResult, and state changes go only
 * through the link's setters.
 */
#include "SysexParser.h"

#include "FileTransferManager.h"
#include "SevenBit.h"

#include <cstring>

namespace
{
    using data_structure::v1::Version;

    constexpr std::uint8_t universalNonRealTime = 0x7e;
    constexpr std::uint8_t universalRealTime = 0x7f;
    constexpr std::uint8_t makerReplyHead[] = { 0x00, 0x6e, 0x51, 0x00, 0x02, 0x00, 0x01, 0x40 };
    // makerTypeAt is 8: the type byte sits right after the eight-byte head.
    constexpr std::size_t makerTypeAt = sizeof (makerReplyHead);

    // These messages carry no commit, so every commit byte is set to 0xFF.
    Version versionFrom (const std::uint8_t* numbers)
    {
        Version v;
        v.prefix = numbers[0];
        v.major = numbers[1];
        v.minor = numbers[2];
        v.patch = numbers[3];
        std::memset (v.commit, 0xff, sizeof (v.commit));
        return v;
    }

    //==============================================================================
    // Universal non-real-time messages. Below, r is the message after 7E and n its
    // length: r[0] is the device id, r[1] the sub-ID.

    ParseResult handleGeneralInformation (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        // Fourteen bytes reach the last revision byte r[13]: device id, 06, sub-ID2, maker
        // r[3..5], family r[6..7], model r[8..9], revision r[10..13]. Any other sub-ID2, such as
        // an identity request, is still Handled but changes nothing.
        if (n < 14)
            return ParseResult::TooShort;

        // An identity reply: maker (3 bytes), family (2), model (2), then the firmware revision.
        if (r[2] == 0x02)
            link.setFirmwareVersion (versionFrom (r + 10));

        return ParseResult::Handled;
    }

    // File Dump messages reach the endpoint only once the link has one.
    template <typename Deliver>
    ParseResult toFileDumpEndpoint (std::size_t n, std::size_t minimumLength, SysexParserTarget& link, Deliver&& deliver)
    {
        // The length check comes first, so a message long enough is Handled even when the link has
        // no endpoint and it goes nowhere.
        if (n < minimumLength)
            return ParseResult::TooShort;

        if (auto& endpoint = link.getFileTransferManager())
            deliver (*endpoint);

        return ParseResult::Handled;
    }

    ParseResult handleFileDumpHeader (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        return toFileDumpEndpoint (n, 12, link, [r, n] (kavoren::FileTransferManager& endpoint)
        {
            // The file length comes as four 7-bit groups, lowest first: 0x10 0x01 0x00 0x00 gives
            // 16 + 128 = 144. r[3] is the sender id, r[4..7] the type, and the name runs from
            // r[12] to the end.
            const auto length = std::uint32_t (r[8]) + (std::uint32_t (r[9]) << 7)
                              + (std::uint32_t (r[10]) << 14) + (std::uint32_t (r[11]) << 21);
            endpoint.handleHeader (r[0], r[3], r + 4, length, r + 12, n - 12);
        });
    }

    ParseResult handleFileDumpData (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        return toFileDumpEndpoint (n, 7, link, [r, n] (kavoren::FileTransferManager& endpoint)
        {
            // r[3] is the packet number and r[4] the byte count. The data is everything between
            // r[4] and the checksum in r[n - 1], so the minimum of 7 leaves at least one data
            // byte.
            endpoint.handleDataPacket (r[0], r[3], r[4], r + 5, n - 6, r[n - 1]);
        });
    }

    ParseResult handleFileDumpRequest (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        return toFileDumpEndpoint (n, 8, link, [r] (kavoren::FileTransferManager& endpoint)
        {
            // The four type bytes end at r[7], which is why eight bytes are the minimum.
            endpoint.handleRequest (r[0], r[3], r + 4);
        });
    }

    ParseResult handleHandshakeEof (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        return toFileDumpEndpoint (n, 3, link, [r] (auto& endpoint) { endpoint.handleEof (r[0]); });
    }

    ParseResult handleHandshakeWait (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        return toFileDumpEndpoint (n, 3, link, [r] (auto& endpoint) { endpoint.handleWait (r[0]); });
    }

    ParseResult handleHandshakeCancel (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        return toFileDumpEndpoint (n, 3, link, [r] (auto& endpoint) { endpoint.handleCancel (r[0]); });
    }

    ParseResult handleHandshakeNak (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        // NAK and ACK also pass their packet number r[2]; EOF, WAIT and CANCEL pass only the
        // device id.
        return toFileDumpEndpoint (n, 3, link, [r] (auto& endpoint) { endpoint.handleNak (r[0], r[2]); });
    }

    ParseResult handleHandshakeAck (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        return toFileDumpEndpoint (n, 3, link, [r] (auto& endpoint) { endpoint.handleAck (r[0], r[2]); });
    }

    ParseResult parseFileDump (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        // Seven bytes is the shortest File Dump message, a data packet. Header and request check
        // their own longer minimums.
        if (n < 7)
            return ParseResult::TooShort;

        switch (r[2])
        {
            case 0x01: return handleFileDumpHeader (r, n, link);
            case 0x02: return handleFileDumpData (r, n, link);
            case 0x03: return handleFileDumpRequest (r, n, link);
            default:   return ParseResult::Invalid;
        }
    }

    ParseResult parseUniversalNonRealTime (const std::uint8_t* r, std::size_t n, SysexParserTarget& link)
    {
        if (n < 2)
            return ParseResult::TooShort;

        // Known standard sub-IDs answer Unhandled, so callers can tell a message that is
        // recognised and ignored from an Invalid unknown one.
        switch (r[1])
        {
            case 0x01:   // sample dump header
            case 0x02:   // sample data packet
            case 0x03:   // sample dump request
            case 0x04:   // MIDI time code
            case 0x05:   // sample dump extensions
            case 0x08:   // MIDI tuning standard
            case 0x09:   // general MIDI
                return ParseResult::Unhandled;

            case 0x06: return handleGeneralInformation (r, n, link);
            case 0x07: return parseFileDump (r, n, link);
            case 0x7b: return handleHandshakeEof (r, n, link);
            case 0x7c: return handleHandshakeWait (r, n, link);
            case 0x7d: return handleHandshakeCancel (r, n, link);
            case 0x7e: return handleHandshakeNak (r, n, link);
            case 0x7f: return handleHandshakeAck (r, n, link);
            default:   return ParseResult::Invalid;
        }
    }

    // Real-time messages (time code, show control, machine control ...) concern nobody here.
    ParseResult parseUniversalRealTime (const std::uint8_t* r, std::size_t n)
    {
        if (n < 2)
            return ParseResult::TooShort;

        return (r[1] >= 0x01 && r[1] <= 0x08) ? ParseResult::Unhandled : ParseResult::Invalid;
    }

    //==============================================================================
    // The maker's replies: b is the body, the type at b[8], the payload from b[9].

    // Text replies end in the XOR of their text; returns false when it does not match.
    bool checkedText (const std::uint8_t* b, std::size_t length, std::string& text)
    {
        // The text runs from b[9] up to the last byte, which holds the checksum. With length 12
        // the text is b[9] and b[10], and b[11] must equal their XOR. The caller's minimum of 10
        // keeps textLength from wrapping.
        const auto textLength = length - makerTypeAt - 2;
        const auto* textStart = b + makerTypeAt + 1;

        if (xorBytes (textStart, textLength) != b[length - 1])
            return false;

        text.assign (reinterpret_cast<const char*> (textStart), textLength);
        return true;
    }

    ParseResult handleMakerReply (const std::uint8_t* b, std::size_t length, SysexParserTarget& link)
    {
        switch (b[makerTypeAt])
        {
            case 0x01:   // the device's mode, answering the hello
            {
                if (length < makerTypeAt + 2)
                    return ParseResult::TooShort;

                // Only the first mode reply while disconnected counts. Normal mode 02 connects,
                // sets status 2 and sends the identity request that later sets the firmware
                // version. Update mode 01 connects with status 1 and sends nothing. Any other mode
                // leaves the link disconnected but is still Handled.
                if (! link.isConnected())
                {
                    const auto mode = b[makerTypeAt + 1];

                    if (mode == 0x02)
                    {
                        link.setConnected (true);
                        link.setStatus (2);
                        link.sendIdentityRequest();
                    }
                    else if (mode == 0x01)
                    {
                        link.setConnected (true);
                        link.setStatus (1);
                    }
                }

                return ParseResult::Handled;
            }

            case 0x02:   // the data version
            {
                // The reply must be exactly the type byte plus four version bytes. A longer reply
                // is Invalid rather than cut short.
                if (length != makerTypeAt + 5)
                    return length < makerTypeAt + 5 ? ParseResult::TooShort : ParseResult::Invalid;

                link.setDataVersion (versionFrom (b + makerTypeAt + 1));
                return ParseResult::Handled;
            }

            case 0x03:   // the firmware build id
            case 0x04:   // a text that is checked and not used
            {
                if (length < makerTypeAt + 2)
                    return ParseResult::TooShort;

                std::string text;

                if (! checkedText (b, length, text))
                    return ParseResult::Invalid;

                // Type 04 text is checked and then dropped.
                if (b[makerTypeAt] == 0x03)
                    link.setFirmwareBuildId (text);

                return ParseResult::Handled;
            }

            // Unknown maker types are accepted as Handled and change nothing.
            default:
                return ParseResult::Handled;
        }
    }
}

//==============================================================================
ParseResult isMakerReply (const std::uint8_t* body, std::size_t length)
{
    // The length test comes first, so memcmp always has the eight head bytes to read. Ok only
    // marks the head as a match; the caller does the handling.
    if (length < makerTypeAt + 1 || std::memcmp (body, makerReplyHead, sizeof (makerReplyHead)) != 0)
        return ParseResult::Unhandled;

    return ParseResult::Ok;
}

ParseResult parseSysexMessage (const std::uint8_t* data, std::size_t size, SysexParserTarget& link)
{
    // Three bytes are F0, one body byte and F7. The framing bytes themselves are not checked.
    if (data == nullptr || size < 3)
        return ParseResult::TooShort;

    // F0 and F7 are dropped unread.
    const auto* body = data + 1;
    const auto length = size - 2;

    switch (body[0])
    {
        // length - 1 drops the 7E as well, so r starts at the device id and n leaves out F7. A
        // three-byte message gives n = 0, which the sub-parser reports as TooShort.
        case universalNonRealTime: return parseUniversalNonRealTime (body + 1, length - 1, link);
        case universalRealTime:    return parseUniversalRealTime (body + 1, length - 1);

        default:
        {
            const auto head = isMakerReply (body, length);
            return head == ParseResult::Ok ? handleMakerReply (body, length, link) : head;
        }
    }
}
