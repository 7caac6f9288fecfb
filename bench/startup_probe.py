#!/usr/bin/env python3
"""The client beside bare Qt programs doing the same job, started alternately in N pairs, in two scenes.

The scenes are two tables the client idles at: the waiting table (tools/tablesim/scripts/waiting.tss: logged
in, one other player seated, the table short of players, the chat box in focus with its caret blinking) and
the dealt table (tools/tablesim/scripts/table.tss: the table full and a hand dealt). Each run gets its own
lobby (lobbysim), game server (tablesim playing the scene's script on 127.0.0.1) and runtime folder, as
`./dev run` sets them up. The client is started with the sample command line `./dev run` uses. The
references (bench/bare) open a 1024 x 768 window, connect to the same kind of server and write their login
frame on the fourth tick of a 50 ms timer:

  bare Qt         `bare_qt PORT`, at the dealt table
  bare Qt + edit  `bare_qt --chat PORT`, at the waiting table: a line edit holds the focus, its caret
                  blinking, as the client's chat box does there
  bare Qt + music `bare_qt_music --chat --music FILE PORT`, at the waiting table when the sound sets are in
                  the build's common/ folder (`./dev run` lays them out): the same, and the music the client
                  loops there from its start (common/music/majiang.wav) looped through SDL2_mixer with the
                  mixer's defaults

With the sound sets there, the client loops that music at the waiting table, so it is measured twice there:
as it is, against bare Qt + music, and in a program folder of its own without the sound sets (no music),
against bare Qt + edit. Without them, only the latter. For each run:

  start-up   from the start of the process to the login frame reaching the server
  peak RSS   the process's resident high-water mark (VmHWM) at the end of the run
  idle CPU   CPU time of all threads over the idle window (the scheduler's nanosecond count), in ms and as
             a share of one core
  wake-ups   context switches of all the process's threads per second over the idle window (threads are
             read every second, so one that ends in the window counts up to its last reading)

The idle window opens `--settle` seconds after the login frame (the scene's table is set by then and the
server only listens) and lasts `--idle` seconds. For each comparison the medians of each figure and their
ratio (client / reference) are printed, then the idle CPU ratios of all side by side. Without a display all
run offscreen on a 1024 x 768 screen; with `--display` they run under $DISPLAY.

The sound goes to SDL's dummy driver unless --audio-driver says otherwise: it costs what an open sound card
costs (a block every 46 ms) on a machine that has none.

Usage: bench/startup_probe.py [--build DIR] [--pairs N] [--idle S] [--settle S] [--display]
                              [--audio-driver NAME] [--scene waiting|dealt]...
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_status(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def thread_usage(pid):
    """By thread id: CPU time in nanoseconds (the scheduler's own count, exact where the process's utime and
    stime are sampled in clock ticks) and context switches, voluntary and not."""
    usage = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu = int(f.read().split()[0])
            switches = 0
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        switches += int(line.split()[1])
            usage[task] = (cpu, switches)
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return usage


def idle_usage(pid, seconds):
    """CPU time in milliseconds and context switches of all the process's threads over the next `seconds`.
    Threads are read every second, so a thread that ends in the window still counts up to its last reading."""
    start = thread_usage(pid)
    last = dict(start)
    end = time.monotonic() + seconds
    while True:
        left = end - time.monotonic()
        if left <= 0:
            break
        time.sleep(min(1.0, left))
        last.update(thread_usage(pid))
    cpu = sum(u[0] - start.get(task, (0, 0))[0] for task, u in last.items()) / 1e6
    switches = sum(u[1] - start.get(task, (0, 0))[1] for task, u in last.items())
    return cpu, switches


def stop(*procs):
    """Ends each process that still runs: asked first, killed after 5 s."""
    for p in procs:
        if p.poll() is None:
            p.terminate()
    for p in procs:
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


class Table:
    """A lobby and a game server on 127.0.0.1 in a runtime folder of their own."""

    def __init__(self, build, script):
        self.dir = tempfile.mkdtemp(prefix="tovrak-probe-")
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.dir)
        self.lobby = subprocess.Popen([f"{build}/bin/lobbysim"], stdin=subprocess.DEVNULL,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=self.env, text=True)
        self.server = subprocess.Popen(
            [f"{build}/bin/tablesim", "--port", "0", f"{ROOT}/tools/tablesim/scripts/{script}"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=self.env, text=True, bufsize=1)
        line = self.server.stdout.readline()
        m = re.match(r"tablesim: listening on 127\.0\.0\.1:(\d+)", line)
        if not m:
            raise RuntimeError(f"tablesim did not start: {line!r}")
        self.port = m.group(1)
        for line in self.lobby.stdout:
            if line.startswith("listening "):
                break
        threading.Thread(target=lambda: [None for _ in self.lobby.stdout], daemon=True).start()
        self.login_at = None
        self.logged_in = threading.Event()
        threading.Thread(target=self._watch_server, daemon=True).start()

    def _watch_server(self):
        for line in self.server.stdout:
            # tablesim prints each frame as it takes it off the socket.
            if self.login_at is None and line.startswith("tablesim: recv cmd=18 "):
                self.login_at = time.monotonic()
                self.logged_in.set()

    def close(self):
        stop(self.server, self.lobby)
        shutil.rmtree(self.dir, ignore_errors=True)


# The programs the probe starts: how the report calls each.
KINDS = {"client": "client", "client-quiet": "client without the sound sets", "bare": "bare Qt",
         "edit": "bare Qt + edit", "music": "bare Qt + music"}


def command_for(kind, port, args):
    if kind in ("client", "client-quiet"):
        folder = args.quiet_program if kind == "client-quiet" else f"{args.build}/bin"
        return [f"{folder}/tovrak", f"player1$devkey$127.0.0.1${port}$一号桌$0$$0$$$0$Darno山庄$$0$0$"]
    if kind == "bare":
        return [f"{args.build}/bin/bare_qt", port]
    if kind == "edit":
        return [f"{args.build}/bin/bare_qt", "--chat", port]
    return [f"{args.build}/bin/bare_qt_music", "--chat", "--music", args.music, port]


def run_one(kind, script, args):
    table = Table(args.build, script)
    try:
        env = dict(table.env)
        if not args.display:
            screen = os.path.join(table.dir, "screen.json")
            with open(screen, "w") as f:
                json.dump({"screens": [{"name": "probe", "x": 0, "y": 0, "width": 1024, "height": 768,
                                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}, f)
            env["QT_QPA_PLATFORM"] = f"offscreen:configfile={screen}"
        if args.audio_driver:
            env["SDL_AUDIODRIVER"] = args.audio_driver
        command = command_for(kind, table.port, args)
        started = time.monotonic()
        proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            if not table.logged_in.wait(60):
                raise RuntimeError(f"{kind}: no login frame within 60 s")
            startup = table.login_at - started
            time.sleep(args.settle)
            if proc.poll() is not None:
                raise RuntimeError(f"{kind} ended early with {proc.returncode}")
            t0 = time.monotonic()
            cpu_ms, switches = idle_usage(proc.pid, args.idle)
            t1 = time.monotonic()
            peak = read_status(proc.pid, "VmHWM") / 1024
            return {"startup_ms": startup * 1000, "peak_mb": peak, "idle_cpu_ms": cpu_ms,
                    "idle_cpu_pct": cpu_ms / 10 / (t1 - t0), "wakeups_per_s": switches / (t1 - t0)}
        finally:
            stop(proc)
    finally:
        table.close()


def program_without_sounds(build):
    """A program folder of its own for the client, with no common/ folder beside it: the client found there
    plays no sound file. Its other files are links to the build's; the client itself is a hard link (a copy
    across file systems), as it finds its folder through its own path, which a symbolic link would lead back
    to the build."""
    root = tempfile.mkdtemp(prefix="tovrak-probe-program-")
    folder = os.path.join(root, "bin")
    os.mkdir(folder)
    for name in os.listdir(f"{build}/bin"):
        source, target = os.path.join(build, "bin", name), os.path.join(folder, name)
        if name == "tovrak":
            try:
                os.link(source, target)
            except OSError:
                shutil.copy2(source, target)
        else:
            os.symlink(source, target)
    return root


FIGURES = [("startup_ms", "start-up to the login frame", "ms"), ("peak_mb", "peak resident memory", "MB"),
           ("idle_cpu_ms", "idle CPU", "ms"), ("idle_cpu_pct", "idle CPU", "% of a core"),
           ("wakeups_per_s", "wake-ups", "per s")]

# The scenes: the name on the command line, how the report calls it, and the script tablesim plays.
SCENES = {"waiting": ("waiting table", "waiting.tss"), "dealt": ("dealt table", "table.tss")}

# The idle CPU ratio each comparison is held to.
IDLE_CPU_GOAL = 1.3


def comparisons(scene, sounds):
    """What a scene measures: (how the report calls it, the client's kind, the reference's kind)."""
    if scene == "dealt":
        return [("dealt table", "client", "bare")]
    if not sounds:
        return [("waiting table", "client", "edit")]
    return [("waiting table, no music", "client-quiet", "edit"), ("waiting table, music", "client", "music")]


def medians(results):
    return {key: statistics.median(r[key] for r in results) for key, _, _ in FIGURES}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--pairs", type=int, default=5)
    p.add_argument("--idle", type=float, default=30.0)
    p.add_argument("--settle", type=float, default=6.0)
    p.add_argument("--display", action="store_true", help="run under $DISPLAY rather than offscreen")
    p.add_argument("--audio-driver", default="dummy",
                   help="SDL_AUDIODRIVER for the client and bare Qt + music (default dummy: a device that "
                        "plays into nothing, as a sound card would cost; '' leaves the machine's own)")
    p.add_argument("--scene", action="append", choices=list(SCENES),
                   help="a scene to measure (may be given twice; default both)")
    args = p.parse_args()
    scenes = args.scene or list(SCENES)
    where = f"under display {os.environ.get('DISPLAY')}" if args.display else "offscreen"
    audio = f"SDL audio driver {args.audio_driver}" if args.audio_driver else "the machine's sound device"
    args.music = os.path.join(args.build, "common", "music", "majiang.wav")
    sounds = os.path.isfile(args.music)
    args.quiet_program = None
    print(f"start-up probe: {args.pairs} pairs a comparison, {where}, {audio}, idle window {args.idle:.0f} s "
          f"(load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores)")
    if "waiting" in scenes:
        if sounds:
            args.quiet_program = os.path.join(program_without_sounds(args.build), "bin")
            print(f"  sound sets in {args.build}/common: the client loops {args.music} at the waiting table")
        else:
            print(f"  no sound sets in {args.build}/common (./dev run lays them out): the waiting table is "
                  "measured without music only")
    plan = {scene: comparisons(scene, sounds) for scene in scenes}
    results = {}
    try:
        for i in range(args.pairs):
            for scene in scenes:
                kinds = [kind for _, client, reference in plan[scene] for kind in (client, reference)]
                # Alternate which goes first, so none always meets the machine warmer.
                for kind in (kinds if i % 2 == 0 else kinds[::-1]):
                    r = run_one(kind, SCENES[scene][1], args)
                    results.setdefault((scene, kind), []).append(r)
                    print(f"  pair {i + 1} {SCENES[scene][0]:13} {KINDS[kind]:29}: "
                          + ", ".join(f"{r[k]:.1f} {unit}" for k, _, unit in FIGURES), flush=True)
    finally:
        if args.quiet_program:
            shutil.rmtree(os.path.dirname(args.quiet_program), ignore_errors=True)
    ratios = []
    for scene in scenes:
        for label, client, reference in plan[scene]:
            c = medians(results[(scene, client)])
            b = medians(results[(scene, reference)])
            print(f"{'median, ' + label:34} {'client':>10} {KINDS[reference]:>16} {'ratio':>7}")
            for key, name, unit in FIGURES:
                ratio = f"{c[key] / b[key]:.2f}" if b[key] > 0 else "-"
                print(f"{name + ' (' + unit + ')':34} {c[key]:10.2f} {b[key]:16.2f} {ratio:>7}")
            ratio = c["idle_cpu_ms"] / b["idle_cpu_ms"] if b["idle_cpu_ms"] > 0 else float("inf")
            ratios.append(f"{label} {ratio:.2f} (against {KINDS[reference]})")
    print(f"idle CPU ratio (goal <= {IDLE_CPU_GOAL}): " + ", ".join(ratios)
          + f" (load average {os.getloadavg()[0]:.1f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
