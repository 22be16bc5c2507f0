#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails, naming the file and line, on each kind
# of upward include planted into a copy of the product's sources.
# Usage: planted_includes_test.sh SOURCE_ROOT LAYERS
set -uo pipefail
root=$1
layers_file=$2
check="$root/tests/layers/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src"
  (cd "$root" && find base app ui klasa controls oc print wizard cli resources -type f \
     \( -name '*.h' -o -name '*.cpp' \) -exec cp --parents -t "$work/src" {} +)
  sed "s#$root/#$work/src/#" "$layers_file" >"$work/layers.txt"
}

failures=0
copy_tree
if ! "$check" "$work/src" "$work/layers.txt" >/dev/null 2>"$work/out"; then
  echo "FAIL: the unchanged tree breaks the layers:" >&2
  cat "$work/out" >&2
  failures=$((failures + 1))
fi

# file to plant into | include planted | rule it breaks
cases=(
  "base/messages.cpp|klasa/klasa.h|the ground includes"
  "base/app_state.h|app/core.h|the ground includes"
  "controls/token.cpp|print/page_painter.h|core includes"
  "wizard/wizard_model.cpp|ui/layout.h|core includes"
  "print/fitting.cpp|print/pango_metrics.h|core includes"
  "print/page_painter.cpp|print/preview_frame.h|drawing includes"
  "cli/class_json.cpp|ui/wx_messages.h|cli includes"
  "klasa/klasa.cpp|controls/token.h|klasa/ includes"
  "klasa/record_list.h|app/recovery.h|klasa/ includes"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file planted rule <<<"$c"
  copy_tree
  lines=$(wc -l <"$work/src/$file")
  printf '#include "%s"\n' "$planted" >>"$work/src/$file"
  expected="$file:$((lines + 1)): $rule $planted"
  if "$check" "$work/src" "$work/layers.txt" >/dev/null 2>"$work/out"; then
    echo "FAIL: planting $planted into $file passed the check" >&2
    failures=$((failures + 1))
  elif ! grep -qF "$expected" "$work/out"; then
    echo "FAIL: planting $planted into $file: expected '$expected', got:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
done

# A file that no target compiles has no known layer.
copy_tree
echo '#pragma once' >"$work/src/oc/stray.h"
if "$check" "$work/src" "$work/layers.txt" >/dev/null 2>"$work/out" ||
   ! grep -qF "oc/stray.h: no target compiles it" "$work/out"; then
  echo "FAIL: a header in no target was not reported" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "all planted includes caught"
exit $((failures > 0))
