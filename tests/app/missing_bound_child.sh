#!/usr/bin/env bash
# missing_bound_child.sh STARSQUAD PACKER ASSETS: a pack whose "Battle" layout has no Start
# button exits 1 with one line naming the layout and the child, before any record changes.
set -u
app=$1
packer=$2
assets=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
"$app" --guest --frames 150 --data-dir "$data" >/dev/null 2>&1 || { echo "FAIL: the first run" >&2; exit 1; }
cp -r "$assets" "$work/src"
sed -i 's/"name": "Start"/"name": "Begin"/' "$work/src/gui/Battle.template.json"
"$packer" "$work/src" "$work/pack" >/dev/null || { echo "FAIL: packing" >&2; exit 1; }
before=$(cd "$data" && ls -l --time-style=full-iso . && sha256sum ./*)
"$app" --battle --frames 3000 --assets "$work/pack" --data-dir "$data" >"$work/out" 2>"$work/err"
code=$?
after=$(cd "$data" && ls -l --time-style=full-iso . && sha256sum ./*)
expect='the layout "gui:Battle" has no child "Start"'
if [[ $code -ne 1 || $(wc -l <"$work/err") -ne 1 ]] || ! grep -qF -- "$expect" "$work/err"; then
  echo "FAIL: exit $code with:" >&2
  cat "$work/err" >&2
  exit 1
fi
if [[ -s "$work/out" ]]; then
  echo "FAIL: the game started" >&2
  exit 1
fi
if [[ "$before" != "$after" ]]; then
  echo "FAIL: the data folder changed" >&2
  diff <(echo "$before") <(echo "$after") >&2
  exit 1
fi
echo "ok: $(cat "$work/err")"
