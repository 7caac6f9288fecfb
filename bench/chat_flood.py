#!/usr/bin/env python3
"""The real client at a dealt table while the other seats chat without pause: its memory before and after.

A tablesim script is made from tools/tablesim/scripts/table.tss (the table fills and a hand is dealt) with
`--lines` chat lines from the other three seats after it, `--rate` a second. The client runs as `./dev run`
starts it, offscreen, beside its own lobbysim. Its resident memory (VmRSS) is read once the table is dealt and
settled, and again once the last line has had time to be read; the client must still be running then, at the
table, and must not have said "receive ring full".

Usage: bench/chat_flood.py [--build DIR] [--lines N] [--rate PER_S] [--settle S]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from startup_probe import read_status, stop

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEATS = [(4, "南山老李"), (2, "西湖雅客"), (1, "北斗星")]


def flood_script(lines, rate):
    with open(f"{ROOT}/tools/tablesim/scripts/table.tss", encoding="utf-8") as f:
        table = [line for line in f.read().splitlines() if not line.startswith("wait 600000")]
    gap = max(1, round(1000 / rate))
    out = table + ["wait 4000"]
    for n in range(1, lines + 1):
        seat, name = SEATS[n % len(SEATS)]
        out.append(f'send 19 seat={seat} text@16="({name})说道: 大家好，快点吧，第{n}句"')
        out.append(f"wait {gap}")
    out.append("wait 600000")
    return "\n".join(out) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--lines", type=int, default=10000)
    p.add_argument("--rate", type=float, default=19.0, help="chat lines a second (the client reads 20 at most)")
    p.add_argument("--settle", type=float, default=10.0)
    args = p.parse_args()

    folder = tempfile.mkdtemp(prefix="tovrak-flood-")
    env = dict(os.environ, XDG_RUNTIME_DIR=folder, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER="dummy")
    script = os.path.join(folder, "flood.tss")
    with open(script, "w", encoding="utf-8") as f:
        f.write(flood_script(args.lines, args.rate))
    procs = []
    try:
        lobby = subprocess.Popen([f"{args.build}/bin/lobbysim"], stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)
        procs.append(lobby)
        for line in lobby.stdout:
            if line.startswith("listening "):
                break
        threading.Thread(target=lambda: [None for _ in lobby.stdout], daemon=True).start()
        server = subprocess.Popen([f"{args.build}/bin/tablesim", "--port", "0", "--quiet", script],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True, bufsize=1)
        procs.append(server)
        m = re.match(r"tablesim: listening on 127\.0\.0\.1:(\d+)", server.stdout.readline())
        if not m:
            raise RuntimeError("tablesim did not start")
        threading.Thread(target=lambda: [None for _ in server.stdout], daemon=True).start()
        log = open(os.path.join(folder, "client.log"), "w+")
        line = f"player1$devkey$127.0.0.1${m.group(1)}$一号桌$0$$0$$$0$Darno山庄$$0$0$"
        client = subprocess.Popen([f"{args.build}/bin/tovrak", line], env=env, stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT)
        procs.append(client)

        # The table fills and is dealt some 4 s after the start; the first line comes 4 s later.
        time.sleep(6.0)
        before = read_status(client.pid, "VmRSS")
        flood_s = args.lines / args.rate
        print(f"chat flood: {args.lines} lines at {args.rate:g} a second ({flood_s:.0f} s), "
              f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores", flush=True)
        start = time.monotonic()
        end = start + flood_s + args.settle
        while time.monotonic() < end and client.poll() is None:
            time.sleep(min(30.0, max(0.0, end - time.monotonic())))
            print(f"  {time.monotonic() - start:5.0f} s: VmRSS {read_status(client.pid, 'VmRSS') / 1024:.1f} MB",
                  flush=True)
        alive = client.poll() is None
        after = read_status(client.pid, "VmRSS") if alive else 0
        peak = read_status(client.pid, "VmHWM") if alive else 0
        log.seek(0)
        ring_full = "receive ring full" in log.read()
        print(f"VmRSS before the flood {before / 1024:.1f} MB, after it {after / 1024:.1f} MB "
              f"({(after - before) / max(1, args.lines) * 1024:.0f} bytes a line), peak {peak / 1024:.1f} MB")
        print(f"client {'still at the table' if alive else f'ended with {client.returncode}'}"
              f"{', receive ring full' if ring_full else ''} (load average {os.getloadavg()[0]:.1f})")
        return 0 if alive and not ring_full else 1
    finally:
        stop(*reversed(procs))
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
