#!/usr/bin/env bash
# signals.sh STARSQUAD: a run without --frames keeps real time (it does not spin), and SIGINT or
# SIGTERM end it cleanly after the current frame with its settings and saves as they stand.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for signal in INT TERM; do
  data="$work/$signal"
  "$app" --guest --data-dir "$data" 2>"$work/err" &
  pid=$!
  sleep 5
  cpu=$(ps -o times= -p "$pid" | tr -d ' ')
  kill -"$signal" "$pid"
  wait "$pid"
  code=$?
  frames=$(sed -n 's/.*\] \([0-9]*\) frames ran; 0 saves failed$/\1/p' "$work/err")
  if [[ $code -ne 0 || -z $frames ]]; then
    echo "FAIL SIG$signal: exit $code" >&2
    tail -3 "$work/err" >&2
    status=1
    continue
  fi
  # About 25 frames a second of real time, and far from a core's worth of CPU.
  if ((frames < 100 || frames > 180)); then
    echo "FAIL SIG$signal: $frames frames in about 5 s" >&2
    status=1
  fi
  if ((cpu > 2)); then
    echo "FAIL SIG$signal: $cpu s of CPU in about 5 s" >&2
    status=1
  fi
  grep -q "Stopped by SIG$signal after the current frame" "$work/err" ||
    { echo "FAIL SIG$signal: no clean stop" >&2; status=1; }
  grep -q '"Guest": 1' "$data/settings.json" || { echo "FAIL SIG$signal: settings not saved" >&2; status=1; }
  [[ -f "$data/BasicData.FI" ]] || { echo "FAIL SIG$signal: no saves" >&2; status=1; }
  [[ $status -eq 0 ]] && echo "ok SIG$signal: $frames frames, ${cpu}s CPU"
done
exit $status
