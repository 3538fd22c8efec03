#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/clock.h"
#include "console/key.h"

namespace arenatown {

// How the terminal sends characters beyond ASCII.
enum class InputEncoding {
    Utf8,    // one to four bytes a character
    Latin1,  // one byte, the ISO 8859-1 character of that code
    // UTF-8 where the bytes form it, and each other byte from 0x80 up as
    // Latin1: what terminals send in a locale of no known character set.
    Utf8OrLatin1,
};

// What byte 27 means before a byte that starts no ESC [ or ESC O sequence.
enum class EscapeMeaning {
    // A person at a terminal: Alt held with the next key, or the start of a
    // string such as an answer to a query (ESC ], ESC P).
    AltOrString,
    // A script, which has no Alt key: always the Escape key, and the next
    // byte is read on its own.
    Escape,
};

// Turns a terminal's input bytes into PC keys, with no I/O.
//
// A sequence that starts with ESC [ or ESC O is read to its end by the
// ECMA-48 grammar (parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F,
// one final byte 0x40-0x7E) and dropped whole when no table knows it; a C0
// control inside one acts on its own, DEL is ignored, CAN and SUB cancel it.
// The strings (DCS, SOS, OSC, PM and APC: ESC P, X, ], ^ and _, up to ST or
// BEL) are dropped whole too. The C1 controls, in 8 bits or as UTF-8, are
// read as ESC and their 7-bit byte. A character that the PC's character set
// has is a key with its PC code; other characters are dropped.
//
// What the decoder holds at the end of its input may be the start of a longer
// sequence (Waiting). It waits the escape wait after the last byte for more;
// when none come, Expire (or WaitPassed, at once) decides with what is there:
// a lone Escape is the Escape key. Bytes fed in pieces give the same keys as
// the same bytes fed at once.
class KeyDecoder {
public:
    // Feed gives at most this many keys more than it is given bytes, and
    // WaitPassed at most this many keys: under Utf8OrLatin1 the three bytes
    // held of what looked like a four-byte character.
    static constexpr std::size_t kMostExtraKeys = 3;

    explicit KeyDecoder(InputEncoding encoding = InputEncoding::Utf8,
                        EscapeMeaning escape = EscapeMeaning::AltOrString);

    // Adds a sequence the terminal's database entry names. Bound sequences
    // come before the table of known ones, in the order they were bound.
    void Bind(std::string_view bytes, Key key);
    // Decodes `bytes`, appending the keys they complete to `keys`.
    void Feed(std::string_view bytes, std::vector<Key>& keys);
    // The same for bytes that arrived at `now`, from which the escape wait runs.
    void Feed(std::string_view bytes, Millis now, std::vector<Key>& keys);
    // No byte came within the wait: decides what is held as it stands.
    void WaitPassed(std::vector<Key>& keys);

    // How long the start of a sequence waits for the rest of it, in ms.
    void SetEscapeWait(Millis wait) { escapeWait_ = wait; }
    // When what is held is to be decided as it stands; none while nothing is held.
    std::optional<Millis> Deadline() const;
    // Decides what is held, if its deadline has come by `now`.
    void Expire(Millis now, std::vector<Key>& keys);
    // Holds the start of a sequence or of a character.
    bool Waiting() const { return state_ != State::Ground; }

private:
    enum class State {
        Ground,
        Escape,            // after ESC
        Sequence,          // after ESC [ or ESC O, up to the final byte
        LinuxFunctionKey,  // after ESC [ [, one final byte to come
        MouseBytes,        // the three raw bytes after ESC [ M
        String,            // a control string such as OSC or DCS
        StringEscape,      // an ESC inside such a string: ST, or the string is cut short
        Character,         // a UTF-8 character's continuation bytes
    };

    void Byte(unsigned char byte, std::vector<Key>& keys);
    void GroundByte(unsigned char byte, std::vector<Key>& keys);
    void EscapeByte(unsigned char byte, std::vector<Key>& keys);
    void SequenceByte(unsigned char byte, std::vector<Key>& keys);
    void StringByte(unsigned char byte);
    void StartString(unsigned char introducer);
    bool EndsString() const;
    // A C1 control, 0x80-0x9F: what ESC and its 7-bit byte start.
    void Control(char32_t control);
    void StartCharacter(unsigned char lead, std::vector<Key>& keys);
    void CharacterByte(unsigned char byte, std::vector<Key>& keys);
    // Ends the character being read: a key if the PC has it and no Alt came with it.
    void EndCharacter(char32_t character, std::vector<Key>& keys);
    // The bytes of a character that turned out not to be UTF-8: dropped, or
    // under Utf8OrLatin1 each its Latin1 character, then `next` read afresh.
    void NotUtf8(std::vector<Key>& keys, std::optional<unsigned char> next = std::nullopt);
    void Append(unsigned char byte);
    void FinishSequence(std::vector<Key>& keys);
    // Drops what is held and reads `byte` afresh: it cannot belong to it.
    void Abandon(unsigned char byte, std::vector<Key>& keys);
    void Reset();
    std::optional<Key> Lookup(std::string_view sequence) const;

    InputEncoding encoding_;
    EscapeMeaning escape_;
    Millis escapeWait_ = 0;
    Millis lastByteAt_ = 0;
    std::vector<std::pair<std::string, Key>> bound_;

    State state_ = State::Ground;
    // Another ESC came right before this sequence's own: Alt was held with
    // the key, or that ESC was an Escape key of its own.
    bool escapeBefore_ = false;
    // The sequence so far, ESC included; longer ones are read to their end
    // and dropped.
    std::string sequence_;
    bool overlong_ = false;
    // The string started with ESC P or ESC X (that letter), and nothing has followed yet.
    char bareLetter_ = 0;
    // In a string: continuation bytes the UTF-8 character being passed over
    // still has, and whether it started with 0xC2 (as ST in UTF-8 does).
    int stringContinuations_ = 0;
    bool stringLeadC2_ = false;
    // Mouse bytes, or continuation bytes of a character, still to come.
    int bytesLeft_ = 0;
    char32_t character_ = 0;
    // The least value the character's length may encode: shorter forms are invalid.
    char32_t characterMinimum_ = 0;
    // The character's bytes so far.
    std::string characterBytes_;
    // The character came with Alt, which the PC has no code for.
    bool dropCharacter_ = false;
};

}  // namespace arenatown
