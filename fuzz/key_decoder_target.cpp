/*
 * Decodes the same terminal bytes three times, as one read, as two and byte by byte, and demands
 * the same keys each time. DecodeTerminalBytes takes the settings from the first three bytes and
 * hands each division to Decode, which also tests the decoder's bounds and its state after the
 * wait. The single read is the yardstick for the other two.
 */
#include "key_decoder_target.h"

#include <string_view>
#include <vector>

#include "console/key.h"
#include "terminals/shared/key_decoder.h"
#include "terminals/shared/key_sequences.h"

namespace arenatown::fuzz {

namespace {

// The cast to unsigned char makes codes above 127 print as 128 to 255 where char is signed. An
// empty list gives an empty text.
std::string Describe(const std::vector<Key>& keys) {
    std::string text;
    for (Key key : keys) {
        if (!text.empty()) text += ' ';
        text += key.IsExtended() ? "scan" + std::to_string(key.scan)
                                 : "code" + std::to_string(static_cast<unsigned char>(key.code));
    }
    return text;
}

// A key the console can be given: a character, or a scan code that the
// known sequences, Alt with a letter or Ctrl+2 produce (the decoder here is
// bound to no terminal's entry).
bool IsPcKey(Key key) {
    // Every character code is accepted; the tables are searched for scan codes alone.
    if (!key.IsExtended()) return true;
    if (key.scan == scan::CtrlTwo) return true;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (AltLetterScan(letter) == key.scan) return true;
    for (const SequenceKey& known : KnownSequences())
        if (known.key == key) return true;
    return false;
}

struct Decoded {
    std::vector<Key> keys;
    std::optional<std::string> breach;
};

// Feeds the pieces one read after another, then lets the wait pass.
Decoded Decode(InputEncoding encoding, const std::vector<std::string_view>& reads) {
    // A new decoder for each call, so that nothing held from one division of the bytes can affect
    // the next.
    KeyDecoder decoder(encoding);
    Decoded decoded;
    for (std::string_view read : reads) {
        // The list grows over all reads, so the size before the call is needed to count the keys
        // of this read alone.
        const std::size_t before = decoded.keys.size();
        decoder.Feed(read, decoded.keys);
        if (decoded.keys.size() - before > read.size() + KeyDecoder::kMostExtraKeys)
            decoded.breach = "a read of " + std::to_string(read.size()) + " bytes gave " +
                             std::to_string(decoded.keys.size() - before) + " keys";
    }
    const std::size_t before = decoded.keys.size();
    // No bytes come in here, so the bound is the fixed margin without a read size.
    decoder.WaitPassed(decoded.keys);
    if (decoded.keys.size() - before > KeyDecoder::kMostExtraKeys)
        decoded.breach = "the wait gave " + std::to_string(decoded.keys.size() - before) + " keys";
    if (decoder.Waiting()) decoded.breach = "bytes are still held after the wait";
    // Whatever came before, a key after the wait is read as itself.
    std::vector<Key> after;
    // Goes into a list of its own, to keep this extra key out of the lists that are compared. The
    // match must be exact: one key too many is also a breach.
    decoder.Feed("\x1b[1;5D", after);
    if (after != std::vector<Key>{Key::Extended(scan::CtrlLeft)})
        decoded.breach = "Ctrl+Left after the wait gave " + Describe(after);
    return decoded;
}

}  // namespace

std::optional<std::string> DecodeTerminalBytes(std::span<const std::uint8_t> input) {
    if (input.size() < 3) return std::nullopt;
    // Bit 0 is tested first: a first byte of 3 chooses Latin1, 2 chooses Utf8OrLatin1 and 4
    // chooses Utf8.
    const InputEncoding encoding = (input[0] & 1) != 0   ? InputEncoding::Latin1
                                   : (input[0] & 2) != 0 ? InputEncoding::Utf8OrLatin1
                                                         : InputEncoding::Utf8;
    const std::string_view bytes(reinterpret_cast<const char*>(input.data() + 3), input.size() - 3);
    // The remainder by size + 1 lets the split fall anywhere from 0 to the full size, so either
    // read may be empty. Bytes 1 and 2 make 258; with 10 bytes to decode, 258 % 11 splits after
    // byte 5.
    const std::size_t split = bytes.empty() ? 0 : ((input[1] << 8) | input[2]) % (bytes.size() + 1);

    const Decoded whole = Decode(encoding, {bytes});
    if (whole.breach) return whole.breach;
    // Checking the keys of the single read is enough, because the other two lists must equal it.
    for (Key key : whole.keys)
        if (!IsPcKey(key)) return "a key no table makes: " + Describe({key});

    const Decoded twoReads = Decode(encoding, {bytes.substr(0, split), bytes.substr(split)});
    if (twoReads.breach) return twoReads.breach;
    if (twoReads.keys != whole.keys)
        return "split after byte " + std::to_string(split) + ": " + Describe(twoReads.keys) + " instead of " +
               Describe(whole.keys);

    // Puts a read boundary between every two neighbouring bytes, so each sequence of several bytes
    // arrives in pieces.
    std::vector<std::string_view> singleBytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) singleBytes.push_back(bytes.substr(i, 1));
    const Decoded byByte = Decode(encoding, singleBytes);
    if (byByte.breach) return byByte.breach;
    if (byByte.keys != whole.keys)
        return "byte by byte: " + Describe(byByte.keys) + " instead of " + Describe(whole.keys);
    return std::nullopt;
}

}  // namespace arenatown::fuzz
