#!/usr/bin/env bash
# Sits the client of a built tree at a table, as the game centre would (what `./dev run` does once it has
# built): the stand-in lobby and a scripted game server on 127.0.0.1 that plays the first hand with the
# player (tools/tablesim/scripts/play.tss), then the client with a sample command line pointing at them, all
# in a private runtime folder.
#
# With a display the run ends when the player leaves the table (退出, then 确定): once the lobby has been told
# (the client asks the lobby window back), the client, the lobby and the server are stopped. Ctrl+C ends it
# at any time. Without a display the client runs offscreen on a TOVRAK_SCREEN-sized screen (1024x768 unless
# set), its turn time-outs play the hand, and it saves the dealt table, a claim and the score sheet into
# BUILD/screenshots/, prints their paths and ends by itself.
#
# Usage: scripts/run-at-table.sh BUILD   (BUILD holds bin/tovrak, bin/lobbysim and bin/tablesim)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/run-at-table.sh BUILD}" && pwd)

run=$(mktemp -d)
pids=()
stop_all() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    pids=()
    rm -rf "$run"
}
trap stop_all EXIT
trap 'exit 130' INT TERM
export XDG_RUNTIME_DIR=$run

# The lobby's log, one line a message; the client restores the lobby window once while it starts, and again
# only when it gives the table back: the player left (the exit dialog, the other-player-left dialog, the
# continue button of a closed table) or the client fell back to the lobby on its way out.
lobby_called_back() {
    [ "$(grep -c '^got 0x112 0xf120 0x0 restore$' "$run/lobbysim.log")" -ge 2 ]
}

"$build/bin/lobbysim" </dev/null >"$run/lobbysim.log" 2>&1 &
pids+=($!)
"$build/bin/tablesim" --port 0 "$root/tools/tablesim/scripts/play.tss" >"$run/tablesim.log" 2>&1 &
pids+=($!)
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
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    screen=${TOVRAK_SCREEN:-1024x768}
    mkdir -p "$build/screenshots"
    printf '{"screens":[{"name":"dev","x":0,"y":0,"width":%s,"height":%s,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' \
        "${screen%x*}" "${screen#*x}" >"$run/screen.json"
    echo "No display: running offscreen on a ${screen} screen; the turn time-outs play the hand, and the dealt"
    echo "table, a claim and the score sheet are saved."
    QT_QPA_PLATFORM="offscreen:configfile=$run/screen.json" TOVRAK_SCENES="$build/screenshots" \
        timeout --kill-after=5 180 "$build/bin/tovrak" "$line"
else
    echo "Play the hand; leave the table or press Ctrl+C to end (退出, then 确定, leaves the table)."
    "$build/bin/tovrak" "$line" &
    client=$!
    pids+=("$client")
    while kill -0 "$client" 2>/dev/null; do
        if lobby_called_back; then
            echo "The player left the table: stopping the client, the lobby and the server."
            kill "$client" 2>/dev/null || true
            break
        fi
        sleep 0.2
    done
    wait "$client" 2>/dev/null || true
fi
echo "What the lobby saw:"
sed 's/^/  /' "$run/lobbysim.log"
