# Sourced by the install and package tests: the documents that --help and the
# manual page name exist where the game was installed.
# check_named_docs NAME PREFIX_DIR BINARY: PREFIX_DIR is where the prefix's
# files are (DESTDIR included).
check_named_docs() {
    local name=$1 installed=$2 binary=$3
    local docs="$installed/share/doc/arenatown" named
    "$binary" --help | grep -qF " $docs/README.md says" || fail "$name: --help does not name $docs/README.md"
    # The manual names the package's paths; another prefix has the same names under it.
    named=$(gzip -dc "$installed/share/man/man6/arenatown.6.gz" | grep -oE '/usr/share/doc/arenatown/[A-Za-z.\\-]+' |
        tr -d '\\' | sort -u)
    [ -n "$named" ] || fail "$name: the manual page names no installed document"
    for file in $named README.md journal.md json-lines.md; do
        [ -f "$docs/${file##*/}" ] || fail "$name: ${file##*/} is named but not installed in $docs"
    done
}
