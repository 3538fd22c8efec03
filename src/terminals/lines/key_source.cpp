#include "terminals/lines/key_source.h"

namespace arenatown {

KeyDecoder LineKeyDecoder(KeySource source) {
    // As the full screen reads them in a UTF-8 locale: a byte that is no
    // UTF-8 is its Latin-1 character, not lost.
    return KeyDecoder(InputEncoding::Utf8OrLatin1,
                      source == KeySource::Script ? EscapeMeaning::Escape : EscapeMeaning::AltOrString);
}

}  // namespace arenatown
