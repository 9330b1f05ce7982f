#!/usr/bin/env bash
# failed_saves.sh STARSQUAD: saves that fail are logged, counted in the run's last line, and
# make the exit code 1; a data folder that is a file is refused at once.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# A settings file that cannot be read (a link to nowhere) is never saved over: those saves fail.
mkdir -p "$work/data"
ln -s "$work/nowhere/settings.json" "$work/data/settings.json"
"$app" --guest --frames 120 --data-dir "$work/data" 2>"$work/err"
code=$?
last=$(tail -n 1 "$work/err")
if [[ $code -ne 1 ]] || ! [[ $last =~ \]\ (error:\ )?120\ frames\ ran\;\ [1-9][0-9]*\ saves\ failed$ ]]; then
  echo "FAIL: exit $code, last line: $last" >&2
  status=1
fi
printf 'a file' >"$work/file"
"$app" --frames 5 --data-dir "$work/file" 2>"$work/err2"
code=$?
if [[ $code -ne 1 || $(wc -l <"$work/err2") -ne 1 ]]; then
  echo "FAIL: a data folder that is a file: exit $code" >&2
  cat "$work/err2" >&2
  status=1
fi
[[ $status -eq 0 ]] && echo "ok: $last; $(cat "$work/err2")"
exit $status
