#!/usr/bin/env bash
# Keeps the layers of the program: reads every #include "…" of the product and names, with file
# and line, each one that reaches above its own layer.
#   ground   includes only the ground
#   core     the ground and the core (and a file of klasa/ only the ground and klasa/)
#   drawing  the core and below
#   windows  the drawing and below;  command line (cli)  the drawing and below
# A file's layer is the CMake target that compiles it (a header goes with its .cpp, or is listed
# in a target itself); LAYERS is the list CMake writes of each target's sources.
# Usage: check_layers.sh SOURCE_ROOT LAYERS
set -uo pipefail
root=$1
layers_file=$2
cd "$root" || exit 2

declare -A layer_of rank
rank=([ground]=0 [core]=1 [drawing]=2 [windows]=3 [cli]=3)
while read -r layer path; do
  [ -n "$path" ] || continue
  path=${path#"$root"/}
  layer_of[$path]=$layer
done <"$layers_file"

layer() {  # the layer of a product file, or "" when no target compiles it
  local f=$1
  if [ -n "${layer_of[$f]:-}" ]; then echo "${layer_of[$f]}"; return; fi
  if [[ $f == *.h ]] && [ -n "${layer_of[${f%.h}.cpp]:-}" ]; then echo "${layer_of[${f%.h}.cpp]}"; return; fi
  echo ""
}

folders=(base app ui klasa controls oc print wizard cli resources)
failures=0
report() {
  echo "$*" >&2
  failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
  file=${file#./}
  own=$(layer "$file")
  if [ -z "$own" ]; then
    report "$file: no target compiles it, so its layer is unknown"
    continue
  fi
  while IFS=: read -r line included; do
    included=${included#*\"}
    included=${included%%\"*}
    [ -f "$included" ] || continue  # a system or generated header, not the program's
    theirs=$(layer "$included")
    if [ -z "$theirs" ]; then
      report "$file:$line: includes $included, which no target compiles"
      continue
    fi
    if [ "$own" = ground ] && [ "$theirs" != ground ]; then
      report "$file:$line: the ground includes $included ($theirs)"
    elif [[ $file == klasa/* ]] && [ "$theirs" != ground ] && [[ $included != klasa/* ]]; then
      report "$file:$line: klasa/ includes $included ($theirs); it may use only the ground and klasa/"
    elif [ "${rank[$theirs]}" -gt "${rank[$own]}" ] ||
         { [ "${rank[$theirs]}" -eq "${rank[$own]}" ] && [ "$theirs" != "$own" ]; }; then
      report "$file:$line: $own includes $included ($theirs)"
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) break the layers" >&2
  exit 1
fi
echo "layers kept"
