#!/usr/bin/env bash
# Sits the client of a built tree at a table, as the game centre would (what `./dev run` does once it has
# built): the stand-in lobby and a scripted game server on 127.0.0.1 that plays the first hand with the
# player (tools/tablesim/scripts/play.tss), then the client with a sample command line pointing at them, all
# in a private runtime folder.
#
# With a display the run ends when the player leaves the table (退出, then 确定): once the lobby has been told
# (the client asks the lobby window back), the client, the lobby and the server are stopped. Without a
# display the client runs offscreen on a TOVRAK_SCREEN-sized screen (1024x768 unless set), its turn time-outs
# play the hand, and it saves the dealt table, a claim and the score sheet into BUILD/screenshots/, prints
# their paths and ends by itself (the run stops it after 180 s).
#
# Either way the run also ends, with a failure status and a line saying so, when the client ends abnormally
# (a crash, or an exit status other than 0) or the game server stops; and at once on Ctrl+C, SIGINT, SIGTERM
# or SIGHUP (130, 143, 129). Whatever the end, the client, the lobby and the server are stopped with it.
#
# Usage: scripts/run-at-table.sh BUILD   (BUILD holds bin/tovrak, bin/lobbysim and bin/tablesim)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/run-at-table.sh BUILD}" && pwd)

run=$(mktemp -d)
pids=()
# SIGTERM first; what has not gone 5 s later is killed.
# shellcheck disable=SC2317  # called by the traps
stop_all() {
    local p _
    # A second Ctrl+C must not cut the stopping short.
    trap '' INT TERM HUP
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for _ in $(seq 50); do
        running "${pids[@]}" || break
        sleep 0.1
    done
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    pids=()
    rm -rf "$run"
}
# Whether any of the processes is still there.
running() {
    local p
    for p in "$@"; do kill -0 "$p" 2>/dev/null && return 0; done
    return 1
}
trap stop_all EXIT
# The processes the run starts in the background ignore SIGINT (so does every background job of a script), so
# Ctrl+C reaches the run alone, and the EXIT trap stops them.
# The watch below silences bash's notices; a signal that comes meanwhile is still told, on fd 3.
exec 3>&2
# shellcheck disable=SC2317  # called by the traps
on_signal() {
    echo "Stopped by SIG$1: stopping the client, the lobby and the server." >&3
    exit "$2"
}
trap 'on_signal INT 130' INT
trap 'on_signal TERM 143' TERM
trap 'on_signal HUP 129' HUP
export XDG_RUNTIME_DIR=$run

# How a process whose wait status was $1 ended.
how_it_ended() {
    local name
    if [ "$1" -gt 128 ] && name=$(kill -l "$(($1 - 128))" 2>/dev/null); then
        echo "killed by signal $name"
    else
        echo "exit status $1"
    fi
}

# The lobby's log, one line a message; the client restores the lobby window once while it starts, and again
# only when it gives the table back: the player left (the exit dialog, the other-player-left dialog, the
# continue button of a closed table) or the client fell back to the lobby on its way out.
lobby_called_back() {
    [ "$(grep -c '^got 0x112 0xf120 0x0 restore$' "$run/lobbysim.log")" -ge 2 ]
}

"$build/bin/lobbysim" </dev/null >"$run/lobbysim.log" 2>&1 3>&- &
pids+=($!)
"$build/bin/tablesim" --port 0 "$root/tools/tablesim/scripts/play.tss" >"$run/tablesim.log" 2>&1 3>&- &
server=$!
pids+=("$server")
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^tablesim: listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$run/tablesim.log")
    [ -n "$port" ] && grep -q '^listening ' "$run/lobbysim.log" && break
    sleep 0.05
done
if [ -z "$port" ]; then
    echo "tablesim did not start:" >&2
    cat "$run/tablesim.log" "$run/lobbysim.log" >&2
    exit 1
fi
# Account, login key, server, port, table name, direct connection, no proxy, no automatic play, the lobby's
# title, no caption, no props.
line="player1\$devkey\$127.0.0.1\$$port\$一号桌\$0\$\$0\$\$\$0\$Darno山庄\$\$0\$0\$"
echo "Lobby and game server on 127.0.0.1:$port; starting the client."
display=yes
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    display=""
    screen=${TOVRAK_SCREEN:-1024x768}
    mkdir -p "$build/screenshots"
    printf '{"screens":[{"name":"dev","x":0,"y":0,"width":%s,"height":%s,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' \
        "${screen%x*}" "${screen#*x}" >"$run/screen.json"
    echo "No display: running offscreen on a ${screen} screen; the turn time-outs play the hand, and the dealt"
    echo "table, a claim and the score sheet are saved."
    QT_QPA_PLATFORM="offscreen:configfile=$run/screen.json" TOVRAK_SCENES="$build/screenshots" \
        "$build/bin/tovrak" "$line" 3>&- &
else
    echo "Play the hand; leave the table or press Ctrl+C to end (退出, then 确定, leaves the table)."
    "$build/bin/tovrak" "$line" 3>&- &
fi
client=$!
pids+=("$client")

# Watches the run until it ends: the client ended, the player left (with a display), the server stopped, or
# the offscreen client's time ran out.
started=$SECONDS
server_gone_ticks=0
while :; do
    if ! running "$client"; then
        ended=client
        break
    fi
    if [ -n "$display" ] && lobby_called_back; then
        ended=left
        break
    fi
    # The server's script also ends when the client hangs up on its way out, so a client that ends within a
    # few seconds of the server ended on its own.
    if ! running "$server"; then
        if [ $((++server_gone_ticks)) -gt 25 ]; then
            ended=server
            break
        fi
    fi
    if [ -z "$display" ] && [ $((SECONDS - started)) -ge 180 ]; then
        ended=out_of_time
        break
    fi
    sleep 0.2
done 2>/dev/null # bash's own notice of a process killed by a signal; the run says it in its own words

status=0
case $ended in
client)
    wait "$client" 2>/dev/null || status=$?
    if [ "$status" -ne 0 ]; then
        echo "The client ended abnormally: $(how_it_ended "$status"); stopping the lobby and the server." >&2
        status=1
    fi
    ;;
left)
    echo "The player left the table: stopping the client, the lobby and the server."
    ;;
server)
    server_status=0
    wait "$server" 2>/dev/null || server_status=$?
    why=$(sed -n 's/^tablesim: FAILED /: /p' "$run/tablesim.log" | head -n 1)
    echo "The game server stopped ($(how_it_ended "$server_status")$why): stopping the client and the lobby." >&2
    status=1
    ;;
out_of_time)
    echo "The client did not end within 180 s: stopping the client, the lobby and the server." >&2
    status=1
    ;;
esac
echo "What the lobby saw:"
sed 's/^/  /' "$run/lobbysim.log"
exit "$status"
