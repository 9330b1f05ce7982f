#!/usr/bin/env bash
# signals.sh STARSQUAD: a run without --frames keeps real time (it does not spin), and SIGINT or
# SIGTERM end it cleanly after the current frame with its settings and saves as they stand.
#
# Start-up time varies a lot (sanitizers, a loaded machine), so the signal comes once the guest's
# first saves are on disk and a few seconds more have passed, and the pace is judged against the
# whole time the run was up.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for signal in INT TERM; do
  data="$work/$signal"
  start=$(date +%s%N)
  "$app" --guest --data-dir "$data" 2>"$work/err" &
  pid=$!
  for ((i = 0; i < 600; i++)); do
    [[ -f "$data/BasicData.FI" ]] && grep -qs '"Guest": 1' "$data/settings.json" && break
    sleep 0.1
  done
  sleep 3
  cpu=$(ps -o times= -p "$pid" | tr -d ' ')
  kill -"$signal" "$pid"
  wait "$pid"
  code=$?
  up_ms=$((($(date +%s%N) - start) / 1000000))
  up="$((up_ms / 1000)).$((up_ms % 1000 / 100))"
  frames=$(sed -n 's/.*\] \([0-9]*\) frames ran; 0 saves failed$/\1/p' "$work/err")
  if [[ $code -ne 0 || -z $frames ]]; then
    echo "FAIL SIG$signal: exit $code" >&2
    tail -3 "$work/err" >&2
    status=1
    continue
  fi
  # About 25 frames a second of real time: not more (it does not spin), nor five times fewer even
  # on a loaded machine; and far from a core's worth of CPU.
  if ((frames > 25 * up_ms / 1000 + 25 || frames * 5000 < 25 * up_ms)); then
    echo "FAIL SIG$signal: $frames frames in ${up} s" >&2
    status=1
  fi
  if ((cpu * 2000 > up_ms)); then
    echo "FAIL SIG$signal: $cpu s of CPU in ${up} s" >&2
    status=1
  fi
  grep -q "Stopped by SIG$signal after the current frame" "$work/err" ||
    { echo "FAIL SIG$signal: no clean stop" >&2; status=1; }
  grep -q '"Guest": 1' "$data/settings.json" || { echo "FAIL SIG$signal: settings not saved" >&2; status=1; }
  [[ -f "$data/BasicData.FI" ]] || { echo "FAIL SIG$signal: no saves" >&2; status=1; }
  [[ $status -eq 0 ]] && echo "ok SIG$signal: $frames frames in ${up} s, ${cpu}s CPU"
done
exit $status
