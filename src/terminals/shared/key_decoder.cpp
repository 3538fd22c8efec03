#include "terminals/shared/key_decoder.h"

#include <utility>

#include "terminals/shared/code_page_437.h"
#include "terminals/shared/key_sequences.h"

namespace arenatown {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBell = 0x07;
constexpr unsigned char kDelete = 0x7F;
// The 8-bit string terminator.
constexpr unsigned char kC1StringEnd = 0x9C;
// Cancel and substitute end a control string without completing it.
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1A;
// No key the tables know is longer; a longer sequence only needs reading to its end.
constexpr std::size_t kLongestSequence = 32;

bool IsFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
// The C1 controls, 0x80-0x9F: ESC and the byte 0x40 less, in 8 bits.
bool IsC1(char32_t code) { return code >= 0x80 && code <= 0x9F; }
// After ESC: the strings of ECMA-48, read to their end and dropped (DCS, SOS, OSC, PM, APC).
bool StartsString(unsigned char byte) {
    return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_';
}
// Parameter bytes 0x30-0x3F and intermediate bytes 0x20-0x2F.
bool IsInsideByte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }

}  // namespace

KeyDecoder::KeyDecoder(InputEncoding encoding, EscapeMeaning escape) : encoding_(encoding), escape_(escape) {}

void KeyDecoder::Bind(std::string_view bytes, Key key) {
    if (bytes.size() >= 2 && bytes.front() == static_cast<char>(kEscape)) bound_.emplace_back(bytes, key);
}

std::optional<Key> KeyDecoder::Lookup(std::string_view sequence) const {
    for (const auto& [bytes, key] : bound_)
        if (bytes == sequence) return key;
    for (const SequenceKey& known : KnownSequences())
        if (sequence == known.bytes) return known.key;
    return std::nullopt;
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<Key>& keys) {
    for (char byte : bytes) Byte(static_cast<unsigned char>(byte), keys);
}

void KeyDecoder::Feed(std::string_view bytes, Millis now, std::vector<Key>& keys) {
    if (!bytes.empty()) lastByteAt_ = now;
    Feed(bytes, keys);
}

std::optional<Millis> KeyDecoder::Deadline() const {
    if (!Waiting()) return std::nullopt;
    return lastByteAt_ + escapeWait_;
}

void KeyDecoder::Expire(Millis now, std::vector<Key>& keys) {
    if (Waiting() && now >= lastByteAt_ + escapeWait_) WaitPassed(keys);
}

void KeyDecoder::Byte(unsigned char byte, std::vector<Key>& keys) {
    switch (state_) {
        case State::Ground:
            GroundByte(byte, keys);
            return;
        case State::Escape:
            EscapeByte(byte, keys);
            return;
        case State::Sequence:
            SequenceByte(byte, keys);
            return;
        case State::LinuxFunctionKey:
            if (!IsFinalByte(byte)) return Abandon(byte, keys);
            Append(byte);
            FinishSequence(keys);
            return;
        case State::MouseBytes:
            if (--bytesLeft_ == 0) Reset();
            return;
        case State::String:
            StringByte(byte);
            return;
        case State::StringEscape:
            if (byte == '\\') return Reset();
            // Any other byte after ESC cuts the string short: that ESC starts afresh.
            Reset();
            state_ = State::Escape;
            EscapeByte(byte, keys);
            return;
        case State::Character:
            CharacterByte(byte, keys);
            return;
    }
}

void KeyDecoder::GroundByte(unsigned char byte, std::vector<Key>& keys) {
    if (byte == kEscape) {
        state_ = State::Escape;
        return;
    }
    if (byte < 0x80) {
        if (const auto key = KeyForByte(byte)) keys.push_back(*key);
        return;
    }
    if (encoding_ == InputEncoding::Latin1) return EndCharacter(byte, keys);
    StartCharacter(byte, keys);
}

void KeyDecoder::EscapeByte(unsigned char byte, std::vector<Key>& keys) {
    if (escape_ == EscapeMeaning::Escape && byte != '[' && byte != 'O') {
        Reset();
        keys.push_back(Key::Char(code::Escape));
        return GroundByte(byte, keys);
    }
    switch (byte) {
        case '[':
        case 'O':
            sequence_.assign(1, static_cast<char>(kEscape));
            sequence_.push_back(static_cast<char>(byte));
            overlong_ = false;
            state_ = State::Sequence;
            return;
        case kEscape:
            // Three in a row: the first is an Escape key for certain.
            if (escapeBefore_) keys.push_back(Key::Char(code::Escape));
            escapeBefore_ = true;
            return;
        default:
            break;
    }
    if (StartsString(byte)) {
        StartString(byte);
        return;
    }
    const bool escapeBefore = escapeBefore_;
    Reset();
    if (escapeBefore) keys.push_back(Key::Char(code::Escape));
    // Alt with a control has no PC code: the ESC goes, the control counts.
    if (IsC1(byte)) return Control(byte);
    if (byte >= 0x80) {
        // Alt with a character has no PC code.
        dropCharacter_ = true;
        return GroundByte(byte, keys);
    }
    // Alt with a letter is a key; Alt with anything else has none, and both bytes go.
    if (const unsigned char scan = AltLetterScan(static_cast<char>(byte)); scan != 0)
        keys.push_back(Key::Extended(scan));
}

void KeyDecoder::SequenceByte(unsigned char byte, std::vector<Key>& keys) {
    if (IsInsideByte(byte)) return Append(byte);
    // Inside a control sequence a C0 control acts on its own and the sequence
    // goes on; DEL is ignored; CAN and SUB cancel it; ESC starts anew.
    if (byte == kCancel || byte == kSubstitute) return Reset();
    if (byte == kDelete) return;
    if (byte < 0x20 && byte != kEscape) {
        if (const auto key = KeyForByte(byte)) keys.push_back(*key);
        return;
    }
    if (!IsFinalByte(byte)) return Abandon(byte, keys);
    if (sequence_ == "\x1b[" && byte == '[') {
        Append(byte);
        state_ = State::LinuxFunctionKey;
        return;
    }
    if (sequence_ == "\x1b[" && byte == 'M') {
        // A mouse report left on by another program: three raw bytes follow.
        state_ = State::MouseBytes;
        bytesLeft_ = 3;
        return;
    }
    Append(byte);
    FinishSequence(keys);
}

void KeyDecoder::StringByte(unsigned char byte) {
    bareLetter_ = 0;
    if (byte == kBell || byte == kCancel || byte == kSubstitute) return Reset();
    if (byte == kEscape) {
        state_ = State::StringEscape;
        return;
    }
    if (byte == kC1StringEnd && EndsString()) return Reset();
    // Where UTF-8 characters in the string stand, so that 0x9C inside one is no ST.
    if (byte >= 0xC2 && byte <= 0xF4) {
        stringLeadC2_ = byte == 0xC2;
        stringContinuations_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    } else if (stringContinuations_ > 0 && (byte & 0xC0) == 0x80) {
        --stringContinuations_;
    } else {
        stringContinuations_ = 0;
    }
}

// ST as one byte, or as UTF-8 (C2 9C), but not a continuation byte of another character.
bool KeyDecoder::EndsString() const {
    if (encoding_ == InputEncoding::Latin1 || stringContinuations_ == 0) return true;
    return stringContinuations_ == 1 && stringLeadC2_;
}

void KeyDecoder::StartString(unsigned char introducer) {
    // ESC P and ESC X are also what Alt sends with P and X.
    bareLetter_ = introducer == 'P' || introducer == 'X' ? static_cast<char>(introducer) : 0;
    state_ = State::String;
}

void KeyDecoder::Control(char32_t control) {
    Reset();
    const auto seven = static_cast<unsigned char>(control - 0x40);
    if (seven == '[' || seven == 'O') {
        sequence_.assign(1, static_cast<char>(kEscape));
        sequence_.push_back(static_cast<char>(seven));
        state_ = State::Sequence;
    } else if (StartsString(seven)) {
        StartString(seven);
        // Not what Alt sends: no key if nothing follows.
        bareLetter_ = 0;
    }
    // The other C1 controls, ST on its own among them, are no keys.
}

void KeyDecoder::StartCharacter(unsigned char lead, std::vector<Key>& keys) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        bytesLeft_ = 1;
        character_ = lead & 0x1F;
        characterMinimum_ = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytesLeft_ = 2;
        character_ = lead & 0x0F;
        characterMinimum_ = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytesLeft_ = 3;
        character_ = lead & 0x07;
        characterMinimum_ = 0x10000;
    } else if (IsC1(lead)) {
        // Not UTF-8, but a terminal sending 8-bit controls means them as such.
        return Control(lead);
    } else {
        // A continuation byte on its own, or a byte UTF-8 never uses.
        return EndCharacter(encoding_ == InputEncoding::Utf8OrLatin1 ? lead : 0, keys);
    }
    characterBytes_.assign(1, static_cast<char>(lead));
    state_ = State::Character;
}

void KeyDecoder::CharacterByte(unsigned char byte, std::vector<Key>& keys) {
    if ((byte & 0xC0) != 0x80) return NotUtf8(keys, byte);
    characterBytes_.push_back(static_cast<char>(byte));
    character_ = (character_ << 6) | (byte & 0x3F);
    if (--bytesLeft_ > 0) return;
    const bool valid = character_ >= characterMinimum_ && character_ <= 0x10FFFF &&
                       !(character_ >= 0xD800 && character_ <= 0xDFFF);
    if (!valid) return NotUtf8(keys);
    EndCharacter(character_, keys);
}

void KeyDecoder::NotUtf8(std::vector<Key>& keys, std::optional<unsigned char> next) {
    if (encoding_ != InputEncoding::Utf8OrLatin1) {
        // The character goes, and Alt with it.
        Reset();
        if (next) GroundByte(*next, keys);
        return;
    }
    const std::string bytes = std::move(characterBytes_);
    // The first is the character Alt came with, if it did; the others are
    // continuation bytes, which start no character of their own.
    EndCharacter(static_cast<unsigned char>(bytes.front()), keys);
    for (std::size_t i = 1; i < bytes.size(); ++i) Byte(static_cast<unsigned char>(bytes[i]), keys);
    if (next) Byte(*next, keys);
}

void KeyDecoder::EndCharacter(char32_t character, std::vector<Key>& keys) {
    const bool dropped = dropCharacter_;
    // A C1 control in 8 bits (Latin-1) or as UTF-8 (U+0080-U+009F).
    if (IsC1(character)) return Control(character);
    Reset();
    if (dropped) return;
    if (const auto pcCode = PcCodeForUnicode(character))
        keys.push_back(Key::Char(static_cast<char>(*pcCode)));
}

void KeyDecoder::Append(unsigned char byte) {
    if (sequence_.size() < kLongestSequence) {
        sequence_.push_back(static_cast<char>(byte));
    } else {
        overlong_ = true;
    }
}

void KeyDecoder::FinishSequence(std::vector<Key>& keys) {
    // Alt with a key that has no character has no PC code either.
    const bool keep = !escapeBefore_ && !overlong_;
    const auto key = keep ? Lookup(sequence_) : std::nullopt;
    Reset();
    if (key) keys.push_back(*key);
}

void KeyDecoder::Abandon(unsigned char byte, std::vector<Key>& keys) {
    Reset();
    GroundByte(byte, keys);
}

void KeyDecoder::WaitPassed(std::vector<Key>& keys) {
    const bool alone = !escapeBefore_;
    switch (state_) {
        case State::Escape:
            if (!alone) keys.push_back(Key::Char(code::Escape));
            keys.push_back(Key::Char(code::Escape));
            break;
        // ESC O and ESC P are also what Alt sends with O and P.
        case State::Sequence:
            if (alone && escape_ == EscapeMeaning::AltOrString && sequence_ == "\x1bO")
                keys.push_back(Key::Extended(AltLetterScan('O')));
            break;
        case State::String:
            if (alone && bareLetter_ != 0) keys.push_back(Key::Extended(AltLetterScan(bareLetter_)));
            break;
        case State::Character:
            // No more came: the start of a character that UTF-8 never finished,
            // whose Latin1 bytes may hold a C1 control's start in turn.
            NotUtf8(keys);
            if (Waiting()) WaitPassed(keys);
            return;
        default:
            break;
    }
    Reset();
}

void KeyDecoder::Reset() {
    state_ = State::Ground;
    escapeBefore_ = false;
    bareLetter_ = 0;
    stringContinuations_ = 0;
    stringLeadC2_ = false;
    overlong_ = false;
    bytesLeft_ = 0;
    characterBytes_.clear();
    dropCharacter_ = false;
}

}  // namespace arenatown
