#!/bin/sh
# Writes the linker's dynamic list for the executable: the symbols the window module takes from
# it (its undefined ones) and the inline ones both define (weak, unique), so that the module
# shares the executable's copies (static locals, registries) instead of keeping its own.
set -eu
module=$1 out=$2
{
  echo "{"
  nm -D "$module" | awk '$1 == "U" || $1 == "w" { name = $2 }
                          $2 ~ /^[uVW]$/ { name = $3 }
                          name != "" { sub(/@.*/, "", name); print "  " name ";"; name = "" }'
  echo "};"
} > "$out.tmp"
mv "$out.tmp" "$out"
