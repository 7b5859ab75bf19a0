#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vandrel team
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Measures a desktop program running under its own Xvfb (scripts/bench runs it
# on Vandrel):
#
#   bench/measure_gui.sh [--runs N] [--seconds S] [--window REGEX]
#                        [--keys "XDOTOOL KEY ARGUMENTS"] [--then-window REGEX]
#                        -- PROGRAM [ARGUMENTS...]
#
# Each run starts a private Xvfb (1280x1024x24, a free display found with
# -displayfd, no window manager), starts PROGRAM on it and measures:
#
#   window_ms          from starting PROGRAM until a mapped (viewable) window
#                      whose name matches --window (a bash regex; default any)
#                      exists;
#   after_keys_ms      with --keys: 0.5 s later the window gets the focus and
#                      `xdotool key --delay 60 KEYS` types the keys (a --delay in
#                      KEYS wins); from the first key until a second mapped
#                      window matching --then-window exists, which then gets the
#                      focus;
#   cpu_pct            after 1 s to settle, the program's user + system CPU time
#                      over --seconds (default 20), in % of one core
#                      (/proc/PID/stat); processes it starts are not counted;
#   wakeups_per_s      voluntary context switches over the same time, summed over
#                      the program's threads (/proc/PID/task/*/status): each one
#                      is a sleep that ended, so this is how often it wakes up;
#   rss_kb             its resident memory at the end (VmRSS).
#
# It prints one line of name=value pairs per run (--runs, default 1), then a
# "median" line over the runs that succeeded, and exits 1 if one failed. It ends
# what it started, by process id: the program, then its Xvfb, also when a run
# fails or the script is interrupted. It needs bash 5, Xvfb (xvfb), xwininfo
# (x11-utils) and xdotool.
set -euo pipefail

runs=1
seconds=20
window_regex='.'
keys=''
then_window_regex=''
while [ $# -gt 0 ]; do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --window) window_regex=$2; shift 2 ;;
    --keys) keys=$2; shift 2 ;;
    --then-window) then_window_regex=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "measure_gui.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ $# -eq 0 ]; then
    echo "usage: measure_gui.sh [options] -- PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
for tool in Xvfb xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "measure_gui.sh: $tool is not installed" >&2; exit 2; }
done

ticks_per_second=$(getconf CLK_TCK)
work=$(mktemp -d "${TMPDIR:-/tmp}/measure_gui.XXXXXX")
chmod 700 "$work"
xvfb_pid=''
program_pid=''
sleeper=''
found=''
failure=''

# Sets $now to the time in microseconds, without starting a process.
now() { local t=$EPOCHREALTIME; now=$((10#${t/./})); }

# Waits $1 seconds, without starting a process: a read that times out on a pipe
# nobody writes to. While a window is awaited, every process started slows the
# program starting beside it on a small machine and delays the poll.
mkfifo "$work/never"
exec {never}<>"$work/never"
pause() { read -rt "$1" -u "$never" || true; }

# Ends the process $1 if it is still ours to end: SIGTERM, up to $2 tenths of a
# second to go, then SIGKILL.
end_process() {
    local pid=$1 tenths=$2
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < tenths; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

end_run() {
    end_process "$sleeper" 0
    end_process "$program_pid" 15
    end_process "$xvfb_pid" 20
    program_pid=''
    xvfb_pid=''
    rm -rf "$work/runtime"
}
trap 'end_run; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# Sets $found to the id of a mapped window whose name matches $1 and that is not
# $2, or to nothing. xwininfo reads _NET_WM_NAME as well as WM_NAME, which Qt may
# leave empty.
find_window() {
    local regex=$1 except=${2:-} line id name
    found=''
    while IFS= read -r line; do
        [[ $line =~ ^[[:space:]]*(0x[0-9a-fA-F]+)\ \"(.*)\":\  ]] || continue
        id=${BASH_REMATCH[1]}
        name=${BASH_REMATCH[2]}
        if [[ $name =~ $regex ]] && [ "$id" != "$except" ] \
            && [[ $(xwininfo -id "$id" 2>/dev/null) == *'Map State: IsViewable'* ]]; then
            found=$id
            return
        fi
    done < <(xwininfo -root -tree 2>/dev/null)
}

# Waits up to $3 seconds for find_window $1 $2, polling every 25 ms. Sets $found
# to the window's id, or fails with the reason in $failure when the time is up or
# the program has ended.
wait_for_window() {
    local regex=$1 except=$2 deadline
    now
    deadline=$((now + $3 * 1000000))
    while :; do
        find_window "$regex" "$except"
        [ -n "$found" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || { failure=program_exited; return 1; }
        now
        [ "$now" -lt "$deadline" ] || { failure=window_timeout; return 1; }
        pause 0.025
    done
}

# User + system CPU ticks of process $1 (fields 14 and 15 of its stat, counted
# after the command name, which may hold spaces).
cpu_ticks() {
    local stat fields
    stat=$(</proc/"$1"/stat)
    read -ra fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

wakeups() {
    awk '/^voluntary_ctxt_switches:/ { sum += $2 } END { print sum + 0 }' /proc/"$1"/task/*/status 2>/dev/null
}

rss_kb() {
    awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status
}

# One run; prints its line and leaves its figures in the results file.
run() {
    local index=$1
    shift
    local result="run=$index"
    # Xvfb and the program each run in a session of their own, as a desktop
    # starts them, away from the terminal the bench runs in: in the terminal's
    # session the menu's wake-ups varied between 3 and 5 a second from run to run.
    # setsid does not fork here (a background job of a script leads no process
    # group), so $! stays the process to measure and to end.
    : >"$work/display"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" {never}>&- \
        </dev/null >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local display='' tries
    for ((tries = 0; tries < 400; tries++)); do
        display=$(head -n 1 "$work/display")
        [[ $display =~ ^[0-9]+$ ]] && [ "$(wc -l <"$work/display")" -ge 1 ] && break
        display=''
        kill -0 "$xvfb_pid" 2>/dev/null || break
        pause 0.025
    done
    if [ -z "$display" ]; then
        echo "$result status=error reason=xvfb_failed"
        end_run
        return 1
    fi

    # The program gets this display, a private runtime folder and no session of
    # the desktop it was started from.
    local started window second
    mkdir -m 700 "$work/runtime"
    export DISPLAY=":$display"
    now
    started=$now
    (
        unset WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER DESKTOP_STARTUP_ID
        export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
        exec setsid "$@" </dev/null {never}>&- >"$work/program.log" 2>&1
    ) &
    program_pid=$!
    if ! wait_for_window "$window_regex" '' 15; then
        echo "$result status=error reason=$failure"
        end_run
        return 1
    fi
    window=$found
    now
    result+=" window_ms=$(((now - started + 500) / 1000))"

    if [ -n "$keys" ]; then
        pause 0.5
        # Without a window manager only XSetInputFocus gives the window the keys.
        xdotool windowfocus "$window" 2>/dev/null || true
        pause 0.1
        now
        started=$now
        # shellcheck disable=SC2086 # the keys are xdotool's arguments, one a word
        xdotool key --delay 60 $keys 2>/dev/null || true
        if [ -n "$then_window_regex" ]; then
            if ! wait_for_window "$then_window_regex" "$window" 8; then
                echo "$result status=error reason=second_$failure"
                end_run
                return 1
            fi
            second=$found
            now
            result+=" after_keys_ms=$(((now - started + 500) / 1000))"
            xdotool windowfocus "$second" 2>/dev/null || true
        fi
    fi

    pause 1
    local ticks0 wakeups0 from ticks1 wakeups1 to rss
    now
    from=$now
    ticks0=$(cpu_ticks "$program_pid")
    wakeups0=$(wakeups "$program_pid")
    # In the background, so that an interrupt ends the run at once.
    sleep "$seconds" &
    sleeper=$!
    wait "$sleeper"
    sleeper=''
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "$result status=error reason=program_exited_while_measured"
        end_run
        return 1
    fi
    ticks1=$(cpu_ticks "$program_pid")
    wakeups1=$(wakeups "$program_pid")
    now
    to=$now
    rss=$(rss_kb "$program_pid")
    end_run

    result+=$(awk -v ticks=$((ticks1 - ticks0)) -v hz="$ticks_per_second" -v wakeups=$((wakeups1 - wakeups0)) \
        -v us=$((to - from)) -v rss="$rss" 'BEGIN {
            printf " cpu_pct=%.1f wakeups_per_s=%d rss_kb=%d", 100 * ticks / hz / (us / 1e6), wakeups / (us / 1e6) + 0.5, rss
        }')
    echo "$result status=ok"
    echo "$result" >>"$work/results"
}

failed=0
for ((index = 1; index <= runs; index++)); do
    run "$index" "$@" || failed=1
done

# The median of every figure over the runs that succeeded (the mean of the middle
# two where their number is even).
if [ -s "$work/results" ]; then
    awk '{
        for (i = 2; i <= NF; i++) {
            split($i, pair, "=")
            if (!(pair[1] in count)) order[++names] = pair[1]
            values[pair[1], ++count[pair[1]]] = pair[2]
        }
    } END {
        line = "median runs=" NR
        for (n = 1; n <= names; n++) {
            name = order[n]; k = count[name]
            for (i = 1; i <= k; i++) sorted[i] = values[name, i] + 0
            for (i = 2; i <= k; i++) for (j = i; j > 1 && sorted[j - 1] > sorted[j]; j--) {
                swap = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = swap
            }
            median = k % 2 ? sorted[(k + 1) / 2] : (sorted[k / 2] + sorted[k / 2 + 1]) / 2
            line = line " " name "=" (name == "cpu_pct" ? sprintf("%.1f", median) : sprintf("%d", median + 0.5))
        }
        print line
    }' "$work/results"
fi
exit $failed
