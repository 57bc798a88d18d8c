#!/bin/sh
# Checks that every room includes only the rooms it may use, as the README's
# Layout table says: a room's row names its folder first, its target second,
# and last the folders it may use besides its own. The toolkit's headers are
# kept out by the targets themselves (a Qt-free room has no Qt include path).
# Usage: check-rooms.sh SOURCE-ROOT
set -eu
cd "$1"

# The rows of rooms: "| `room/` | `target` | what | `a/`, `b/` |".
rows=$(sed -n '/^## Layout$/,/^## /p' README.md | grep '^| `[a-z]*/` | `')
[ -n "$rows" ] || { echo "README.md: no Layout table of rooms"; exit 1; }

status=0
while IFS= read -r row; do
    room=$(echo "$row" | sed 's/^| `\([a-z]*\)\/`.*/\1/')
    uses=$(echo "$row" | awk -F'|' '{print $(NF - 1)}' | grep -o '`[a-z]*/`' | tr -d '`/' | tr '\n' ' ')
    may=" $room $uses "
    for file in "$room"/*.h "$room"/*.cpp; do
        [ -f "$file" ] || continue
        for used in $(sed -n 's|^#include "\([a-z]*\)/.*|\1|p' "$file" | sort -u); do
            case "$may" in
                *" $used "*) ;;
                *) echo "$file includes $used/, which $room/ may not use"; status=1 ;;
            esac
        done
    done
done <<ROWS
$rows
ROWS

# Every folder of the program's sources is a room of the table.
for folder in */; do
    folder=${folder%/}
    case "$folder" in build | tests | bench | tools) continue ;; esac
    ls "$folder"/*.cpp >/dev/null 2>&1 || continue
    if ! echo "$rows" | grep -q "^| \`$folder/\` |"; then
        echo "$folder/ holds sources but is no room of the README's Layout table"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "rooms: every include is one its room may use"
exit "$status"
