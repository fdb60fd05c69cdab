#!/usr/bin/env bash
# About a minute of random host keys and clicks in the real program, with a contestant output
# started from the settings and a lower third started by hand: no process may end or stop
# answering, and no process's resident memory may grow by more than 25 % after the warm-up.
# The report and its evidence go to $SOAK_OUT (default: a temporary folder).
here=$(cd "$(dirname "$0")" && pwd)
out=${SOAK_OUT:-$(mktemp -d)}
mkdir -p "$out"
BK_SOAK_MAX_GROWTH=${BK_SOAK_MAX_GROWTH:-25} \
  exec bash "$here/../../tools/soak/real_soak.sh" "${SOAK_SECONDS:-60}" "$out/soak_short_report.txt"
