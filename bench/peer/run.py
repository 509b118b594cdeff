#!/usr/bin/env python3
"""make bench-peer: our runtime and the peer engine (Godot 3 from Debian, godot3-runner) on the
same workloads, in interleaved rounds, with the medians and each ratio against its goal.

usage: run.py BUILD_DIR [ROUNDS]
"""
import json
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def ensure_godot():
    if shutil.which("godot3-runner"):
        return
    print("== installing godot3-runner (Debian) for the peer side", flush=True)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "--no-install-recommends", "godot3-runner"],
                   check=True)


def ours(build, data):
    out = subprocess.run(
        [os.path.join(build, "bench", "peer_bench"), "--benchmark_format=json",
         "--benchmark_min_time=0.2"],
        env=dict(os.environ, HOLLYFEN_PEER_DATA=data), check=True, capture_output=True, text=True)
    runs = {b["name"].split("/")[0]: b for b in json.loads(out.stdout)["benchmarks"]}
    load = runs["BM_PeerSceneLoad"]
    scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[load["time_unit"]]
    return {
        "load_ms": load["real_time"] * scale,
        "triggers_us": runs["BM_PeerTriggers"]["us_per_step"],
        "enters": int(runs["BM_PeerTriggers"]["enters"]),
        "dispatch_ns": runs["BM_PeerDispatch"]["ns_per_behaviour"],
    }


def peer(data, workload):
    cmd = ["godot3-runner", "--path", os.path.join(HERE, "godot"), "-s", "peer.gd",
           "--fixed-fps", "50", "--disable-render-loop", "--audio-driver", "Dummy"]
    if not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        cmd = ["xvfb-run", "-a"] + cmd
    out = subprocess.run(cmd, env=dict(os.environ, HOLLYFEN_PEER_DATA=data, PEER_WORKLOAD=workload),
                         capture_output=True, text=True, timeout=600)
    result = {}
    for line in out.stdout.splitlines():
        if not line.startswith("peer "):
            continue
        _, name, value, *extra = line.split()
        result[name] = float(value)
        for e in extra:
            k, v = e.split("=")
            result[k] = float(v)
    if not result:
        sys.exit(f"peer {workload}: no result\n{out.stdout}\n{out.stderr}")
    return result


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    data = os.path.abspath(os.path.join(build, "peer"))
    subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), data], check=True)
    with open(os.path.join(data, "triggers.json")) as f:
        expected = json.load(f)["expected_enters"]
    ensure_godot()
    samples = {}
    for r in range(rounds):
        print(f"== round {r + 1} of {rounds}", flush=True)
        row = ours(build, data)
        row.update({"peer_" + k: v for k, v in peer(data, "load").items()})
        t = peer(data, "triggers")
        row["peer_triggers_us"] = t["triggers_us_per_step"]
        row["peer_enters"] = t["enters"]
        row["peer_dispatch_ns"] = peer(data, "dispatch")["dispatch_ns_per_behaviour"]
        for k, v in row.items():
            samples.setdefault(k, []).append(v)
    m = {k: statistics.median(v) for k, v in samples.items()}
    rows = [
        ("update dispatch, 10k behaviours (ns per behaviour)", m["dispatch_ns"],
         m["peer_dispatch_ns"], 20.0),
        ("load of the 2,000-object scene vs .tscn (ms)", m["load_ms"], m["peer_load_tscn_ms"], 5.0),
        ("load of the 2,000-object scene vs .scn (ms)", m["load_ms"], m["peer_load_scn_ms"], 2.0),
        ("1,000 triggers, 50 probes at 30 m/s (us per step)", m["triggers_us"],
         m["peer_triggers_us"], 3.0),
    ]
    print(f"\nmedians of {rounds} interleaved rounds (peer: Godot 3 godot3-runner, GodotPhysics)")
    print(f"{'measure':54s} {'ours':>10s} {'peer':>10s} {'ratio':>7s} {'goal':>6s}")
    for name, a, b, goal in rows:
        ratio = b / a if a > 0 else float("inf")
        print(f"{name:54s} {a:10.2f} {b:10.2f} {ratio:6.1f}x {goal:5.0f}x "
              f"{'met' if ratio >= goal else 'NOT met'}")
    print(f"enters: ours {m['enters']:.0f}, peer {m['peer_enters']:.0f}, "
          f"exact overlap test {expected}")


if __name__ == "__main__":
    main()
