#!/usr/bin/env bash
# broken_packs.sh STARSQUAD PACK: each damaged copy of the pack exits 1 with one line that names
# the bad bundle, before the game starts.
set -u
app=$1
pack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# case name | bundle file under AssetBundles/Linux | damage | text the line must hold
check() {
  local name=$1 file=$2 damage=$3 expect=$4
  rm -rf "$work/pack" "$work/data"
  cp -r "$pack" "$work/pack"
  local target="$work/pack/AssetBundles/Linux/$file"
  case $damage in
    missing) rm -f "$target" ;;
    truncated) truncate -s 100 "$target" ;;
    changed) printf 'x' >>"$target" ;;
    swapped) cp "$work/pack/AssetBundles/Linux/shaders" "$target" ;;
  esac
  "$app" --frames 5 --assets "$work/pack" --data-dir "$work/data" >"$work/out" 2>"$work/err"
  local code=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [[ $code -ne 1 || $lines -ne 1 ]] || ! grep -q -- "$expect" "$work/err"; then
    echo "FAIL $name: exit $code, $lines lines:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  elif [[ -s "$work/out" ]]; then
    echo "FAIL $name: the game started" >&2
    failures=$((failures + 1))
  else
    echo "ok $name: $(cat "$work/err")"
  fi
}
check manifest-missing Linux missing 'manifest bundle "Linux"'
check manifest-truncated Linux truncated 'manifest bundle "Linux"'
check gui-truncated gui truncated 'bundle "gui"'
check gui-changed gui changed 'bundle "gui"'
check scenes-missing scenes missing 'bundle "scenes"'
check sounds-truncated sounds truncated 'bundle "sounds"'
check sounds-swapped sounds swapped 'bundle "sounds": the content hash'
check planets-changed planets changed 'bundle "planets"'
check atlas-truncated fighters/fighter3 truncated 'bundle "fighters/fighter3"'
check atlas-changed fighters/fighter7 changed 'bundle "fighters/fighter7"'
exit $((failures > 0))
