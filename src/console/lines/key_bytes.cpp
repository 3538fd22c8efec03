/*
 * Walks the input once from the front: a byte other than Escape is looked up alone, and an Escape
 * is first tried against the known sequences, longest match first. Only an unfinished sequence
 * stops the walk early, and `used` then tells the caller which bytes to offer again.
 */
#include "console/lines/key_bytes.h"

#include <cstring>

#include "console/key_decoding.h"
#include "console/key_sequences.h"

namespace arenatown {

namespace {

struct SequenceMatch {
    const SequenceKey* whole = nullptr;  // the longest sequence the bytes begin with
    bool unfinished = false;             // the bytes are the start of a longer sequence
};

SequenceMatch MatchSequence(std::string_view bytes) {
    SequenceMatch match;
    std::size_t longest = 0;
    for (const SequenceKey& sequence : KnownSequences()) {
        const std::string_view candidate(sequence.bytes, std::strlen(sequence.bytes));
        // A candidate longer than the bytes left can't be equal here, since substr stops at their
        // end; it may still count as unfinished.
        if (bytes.substr(0, candidate.size()) == candidate) {
            if (candidate.size() > longest) {
                longest = candidate.size();
                match.whole = &sequence;
            }
        } else if (candidate.size() > bytes.size() && candidate.substr(0, bytes.size()) == bytes) {
            match.unfinished = true;
        }
    }
    return match;
}

}  // namespace

DecodedKeys DecodeKeys(std::string_view bytes, KeySource source, bool more) {
    DecodedKeys decoded;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const int byte = static_cast<unsigned char>(bytes[at]);
        if (byte != code::Escape) {
            if (const auto key = KeyForByte(byte)) decoded.keys.push_back(*key);
            ++at;
            continue;
        }
        const SequenceMatch match = MatchSequence(bytes.substr(at));
        // Tested before the whole match, because a longer sequence may still be coming. `at` stays
        // on the Escape, so it is not counted as used.
        if (match.unfinished && more) break;
        if (match.whole != nullptr) {
            decoded.keys.push_back(match.whole->key);
            at += std::strlen(match.whole->bytes);
            continue;
        }
        if (source == KeySource::Script || at + 1 == bytes.size()) {
            decoded.keys.push_back(Key::Char(code::Escape));
            ++at;
            continue;
        }
        // A person's Escape with the byte that came along: Alt with a letter,
        // as the full-screen terminal reads it.
        const EscapePair pair = CombineEscape(static_cast<unsigned char>(bytes[at + 1]));
        if (pair.key) decoded.keys.push_back(*pair.key);
        // Stepping by 1 leaves the second byte for the next round, where it is decoded afresh.
        at += pair.nextStandsAlone ? 1 : 2;
    }
    decoded.used = at;
    return decoded;
}

}  // namespace arenatown
