#!/usr/bin/env bash
# script_files.sh STARSQUAD: a --script that is no readable regular file of at most 4 MiB exits 2
# with one line saying why, before the game starts.
set -u
app=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
# case name | script | text the line must hold
check() {
  local name=$1 script=$2 expect=$3
  rm -rf "$work/data"
  "$app" --frames 50 --data-dir "$work/data" --script "$script" <"${stdin:-/dev/null}" \
    >"$work/out" 2>"$work/err"
  local code=$?
  if [[ $code -ne 2 || $(wc -l <"$work/err") -ne 1 ]] || ! grep -qF -- "$expect" "$work/err"; then
    echo "FAIL $name: exit $code, $(wc -l <"$work/err") lines:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  elif [[ -s "$work/out" || -e "$work/data" ]]; then
    echo "FAIL $name: the game started" >&2
    failures=$((failures + 1))
  else
    echo "ok $name: $(cat "$work/err")"
  fi
}
mkdir "$work/folder"
truncate -s 200M "$work/huge.play"
head -c 4194305 /dev/zero | tr '\0' '#' >"$work/over.play"
printf 'quit\n' >"$work/locked.play"
chmod 000 "$work/locked.play"
check folder "$work/folder" "not a regular file"
check device /dev/zero "not a regular file"
check huge "$work/huge.play" "209715200 bytes is more than the 4194304 allowed"
check missing "$work/none.play" "No such file"
if [[ $(id -u) -ne 0 ]]; then
  check unreadable "$work/locked.play" "Permission denied"
fi
stdin="$work/over.play" check over-cap-on-standard-input - "standard input is more than the 4194304 bytes allowed"
# A script just under the cap is played.
head -c 4194000 /dev/zero | tr '\0' '#' >"$work/under.play"
printf '\nquit\n' >>"$work/under.play"
rm -rf "$work/data"
if ! "$app" --frames 2000 --data-dir "$work/data" --script "$work/under.play" >/dev/null 2>"$work/err"; then
  echo "FAIL under-cap: a script of 4 MiB was refused:" >&2
  cat "$work/err" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
