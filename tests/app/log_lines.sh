#!/usr/bin/env bash
# log_lines.sh STARSQUAD: every line carries the frame and the game time; the first lines name
# the data folder, the cloud folder and the user; the last says how many frames ran; and
# --log-level keeps lower levels off the console.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
"$app" --frames 40 --sign-in alice --data-dir "$work/data" 2>"$work/info"
head -n 3 "$work/info" >"$work/first"
expected="[frame 0 0.00s] Data folder: $work/data
[frame 0 0.00s] Cloud folder: $work/data-cloud
[frame 0 0.00s] Games service user: alice"
[[ $(cat "$work/first") == "$expected" ]] || { echo "FAIL first lines:" >&2; cat "$work/first" >&2; status=1; }
[[ $(tail -n 1 "$work/info") == "[frame 40 1.60s] 40 frames ran; 0 saves failed" ]] ||
  { echo "FAIL last line: $(tail -n 1 "$work/info")" >&2; status=1; }
if grep -qvE '^\[frame [0-9]+ [0-9]+\.[0-9]{2}s\] ' "$work/info"; then
  echo "FAIL a line without its frame: $(grep -m1 -vE '^\[frame [0-9]+ ' "$work/info")" >&2
  status=1
fi
# A returning player's start has no warnings or errors to show.
"$app" --frames 40 --log-level warning --data-dir "$work/data" 2>"$work/warning"
[[ ! -s "$work/warning" ]] || { echo "FAIL --log-level warning showed:" >&2; head -3 "$work/warning" >&2; status=1; }
"$app" --frames 40 --log-level bogus --data-dir "$work/data" 2>/dev/null
[[ $? -eq 2 ]] || { echo "FAIL --log-level bogus was accepted" >&2; status=1; }
[[ $status -eq 0 ]] && echo "ok: $(wc -l <"$work/info") lines, each with its frame"
exit $status
