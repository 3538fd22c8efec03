/*
 * Picks whether Escape stands for itself or may begin an Alt key.
 */
#include "terminals/lines/key_source.h"

namespace arenatown {

KeyDecoder LineKeyDecoder(KeySource source) {
    return KeyDecoder(InputEncoding::Utf8,
                      source == KeySource::Script ? EscapeMeaning::Escape : EscapeMeaning::AltOrString);
}

}  // namespace arenatown
