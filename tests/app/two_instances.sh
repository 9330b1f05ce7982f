#!/usr/bin/env bash
# two_instances.sh STARSQUAD: a second run on a data folder in use exits 1 with one line naming
# the folder, and leaves the first run's saves and device identifier alone.
set -u
app=$1
work=$(mktemp -d)
first=
trap '[[ -n $first ]] && kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
data="$work/data"
"$app" --sign-in alice --frames 150 --data-dir "$data" 2>/dev/null || { echo "FAIL: the first run" >&2; exit 1; }
id_before=$(cat "$data/device-id.txt")
sums_before=$(cd "$data" && sha256sum *.FI)
# The first run paces itself in real time without --frames, so it is still running.
"$app" --data-dir "$data" 2>"$work/first.err" &
first=$!
for _ in $(seq 50); do
  grep -q "Data folder" "$work/first.err" 2>/dev/null && break
  sleep 0.1
done
"$app" --frames 50 --data-dir "$data" >"$work/out" 2>"$work/err"
code=$?
kill -TERM "$first"
wait "$first"
first_code=$?
first=
status=0
if [[ $code -ne 1 || $(wc -l <"$work/err") -ne 1 ]] || ! grep -q -- "$data" "$work/err"; then
  echo "FAIL: the second run exited $code with:" >&2
  cat "$work/err" >&2
  status=1
fi
[[ $first_code -eq 0 ]] || { echo "FAIL: the first run exited $first_code" >&2; status=1; }
[[ $(cat "$data/device-id.txt") == "$id_before" ]] || { echo "FAIL: the device identifier changed" >&2; status=1; }
[[ $(cd "$data" && sha256sum *.FI) == "$sums_before" ]] || { echo "FAIL: the saves changed" >&2; status=1; }
grep -q "Stopped by SIGTERM after the current frame" "$work/first.err" ||
  { echo "FAIL: the first run did not stop cleanly on SIGTERM" >&2; status=1; }
[[ $status -eq 0 ]] && echo "ok: $(cat "$work/err")"
exit $status
