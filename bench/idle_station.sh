#!/bin/sh
# What a station costs while it waits for a finger: starts kronvikclock2 offscreen with continuous
# scanning on, the registered fingerprint server and the simulated reader, lets it settle, then
# reports the clock ticks it used over a measuring window and its resident memory.
#   bench/idle_station.sh <build dir> [seconds]
set -eu
build=$(cd "${1:?build directory}" && pwd)
seconds=${2:-20}
work=$(mktemp -d /tmp/idle-station-XXXXXX)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=

for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME; do
  mkdir -p "$work/$name"
  export "$name=$work/$name"
done
export QT_QPA_PLATFORM=offscreen
export HORAVANT_AUTOMATION_REGISTRY="$work/registry"
export HORAVANT_SIM_SPOOL="$work/spool"
export HORAVANT_SIM_DEVICES=2
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
"$build/bin/horavant-regsvr" -s "$build/lib/libTrivaneCOM.so"

# The first start creates the database and the settings; then the installation counts as set up
# and continuous scanning is switched on.
"$build/bin/kronvikclock2" --no-splash >/dev/null 2>&1 &
pid=$!
sleep 8
kill "$pid"; wait "$pid" 2>/dev/null || true
settings=$(find "$XDG_CONFIG_HOME" -name '*.ini' | head -n 1)
[ -n "$settings" ] || { echo "no settings file was written" >&2; exit 1; }
sed -i -e '/^WizardStep=/d' -e '/^ContinuousScan=/d' "$settings"
sed -i -e '0,/^\[General\]/s//[General]\nWizardStep=5\nContinuousScan=true/' "$settings"
grep -q '^WizardStep=5' "$settings" || printf '[General]\nWizardStep=5\nContinuousScan=true\n' >>"$settings"

"$build/bin/kronvikclock2" --no-splash >/dev/null 2>&1 &
pid=$!
sleep 12 # start-up, the scan's start notice
ls "$HORAVANT_SIM_SPOOL" | grep -q '^waiting-' || echo "warning: no reader waits for a finger" >&2

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Every time one of its threads went to sleep and was woken again.
wakeups() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
before=$(ticks)
woken=$(wakeups)
sleep "$seconds"
after=$(ticks)
woken=$(($(wakeups) - woken))
hz=$(getconf CLK_TCK)
used=$((after - before))
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
echo "clock ticks in ${seconds} s: $used (${hz}/s), $(echo "scale=3; 100 * $used / ($hz * $seconds)" | bc) % of one core"
echo "wake-ups in ${seconds} s: $woken"
echo "resident: $(echo "scale=1; $rss / 1024" | bc) MB"
