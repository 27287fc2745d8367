#!/usr/bin/env bash
# Runs every reference workload at its reference sizes three times, the
# rounds interleaved so that a slow spell of the machine hits every workload
# alike, and prints a table of the medians of the three runs.
#
#   bench/run-workloads.sh [BUILD_DIR] [FRAMES]
#
# BUILD_DIR defaults to build/release under the repository; the runner is
# BUILD_DIR/bench/workloads. Raw JSON lines are kept in BUILD_DIR/bench/workloads-runs.jsonl.
# ZARN_BENCH_CPU=N pins every run to core N (taskset), so that the figures
# are one core's.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../build/release}"
frames="${2:-600}"
runner="$build/bench/workloads"
if [[ ! -x "$runner" ]]; then
  echo "no workloads runner at $runner (build the 'workloads' target, Release)" >&2
  exit 2
fi

# workload size, in the order of the table
sizes=(
  "update 1000" "update 10000"
  "timers 10000" "timers 100000"
  "triggers 500"
  "raycasts 2000"
  "agents 200"
)
rounds=3
pin=()
if [[ -n "${ZARN_BENCH_CPU:-}" ]]; then
  pin=(taskset -c "$ZARN_BENCH_CPU")
fi
out="$build/bench/workloads-runs.jsonl"
: >"$out"

for ((round = 1; round <= rounds; ++round)); do
  for entry in "${sizes[@]}"; do
    read -r w n <<<"$entry"
    printf 'round %d/%d: %s %s\n' "$round" "$rounds" "$w" "$n" >&2
    set +e
    line="$(${pin[@]+"${pin[@]}"} "$runner" "$w" "$n" "$frames" 2>/dev/null | tail -n 1)"
    rc=$?
    set -e
    if [[ $rc -eq 2 || -z "$line" ]]; then
      printf '{"workload": "%s", "n": %s, "missing": true}\n' "$w" "$n" >>"$out"
    else
      printf '%s\n' "$line" >>"$out"
    fi
  done
done

python3 - "$out" <<'PY'
import json, statistics, sys

# Targets, per frame unless said otherwise (microseconds).
TARGETS = {
    ("update", 10000): ("frame", 40),
    ("timers", 100000): ("frame", 250),
    ("triggers", 500): ("frame", 30),
    ("raycasts", 2000): ("frame", 4000),
    ("agents", 200): ("frame", 20),
}
# Further targets on figures among the checks (same units as reported).
CHECK_TARGETS = {
    ("raycasts", 2000): [("us_per_ray", 1)],
    ("agents", 200): [("navmesh_build_ms", 1000), ("path_query_us_median", 20)],
}
# Figures that some workloads report among their checks.
EXTRA = {
    "update": [],
    "timers": ["wakes_per_frame"],
    "triggers": ["entries", "exits", "mismatched_pair_frames"],
    "raycasts": ["hit_fraction", "us_per_ray"],
    "agents": ["navmesh_build_ms", "path_query_us_median", "failed_queries", "crossing_paths"],
}

runs = {}
order = []
for raw in open(sys.argv[1]):
    r = json.loads(raw)
    key = (r["workload"], r["n"])
    if key not in runs:
        runs[key] = []
        order.append(key)
    runs[key].append(r)

def med(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None

def fmt(v):
    if v is None:
        return "-"
    if isinstance(v, float):
        if abs(v) < 1:
            return f"{v:.4f}"
        return f"{v:,.1f}" if abs(v) >= 100 else f"{v:.2f}"
    return f"{v:,}" if isinstance(v, int) else str(v)

header = ["workload", "n", "frame median us", "frame p90 us", "work median us",
          "setup ms", "target", "met", "checks", "allocs (runs)", "figures (median of runs)"]
rows = []
for key in order:
    rs = runs[key]
    w, n = key
    if any(r.get("missing") for r in rs):
        rows.append([w, fmt(n), "-", "-", "-", "-", "-", "-", "not built", "-", ""])
        continue
    frame = med([r["frame_us"]["median"] for r in rs])
    p90 = med([r["frame_us"]["p90"] for r in rs])
    work = med([(r["work_us"] or {}).get("median") for r in rs])
    setup = med([r["setup_ms"] for r in rs])
    ok = all(r["checks"].get("ok") for r in rs)
    target = TARGETS.get(key)
    met = "-" if not target else ("yes" if frame <= target[1] else "NO")
    for name, limit in CHECK_TARGETS.get(key, []):
        v = med([r["checks"].get(name) for r in rs])
        if v is None or v > limit:
            met = "NO"
    extras = []
    for name in EXTRA.get(w, []):
        v = med([r["checks"].get(name) for r in rs])
        if v is not None:
            extras.append(f"{name}={fmt(v)}")
    # Heap allocations over each run's measured frames, run by run.
    allocs = "/".join(str((r.get("allocs") or {}).get("total", "-")) for r in rs)
    rows.append([w, fmt(n), fmt(frame), fmt(p90), fmt(work), fmt(setup),
                 f"<= {fmt(target[1])}" if target else "-", met,
                 "ok" if ok else "FAILED", allocs, " ".join(extras)])

widths = [max(len(str(x)) for x in col) for col in zip(header, *rows)]
def line(cells):
    return "| " + " | ".join(str(c).ljust(wd) for c, wd in zip(cells, widths)) + " |"
print(line(header))
print("|" + "|".join("-" * (wd + 2) for wd in widths) + "|")
for r in rows:
    print(line(r))
PY
