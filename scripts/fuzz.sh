#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang 14 (libFuzzer, ASan, UBSan) in
# build/fuzz and runs each for SECONDS (default 10), one after the other,
# from a corpus seeded with the files of content/ and tests/. The inputs
# kept in fuzz/regressions/TARGET/ run first and must pass.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   ZARN_FUZZ_JOBS=6 scripts/fuzz.sh 3600     # the targets side by side
#   ZARN_FUZZ_OPT=-O0 scripts/fuzz.sh 12      # quicker to build, slower to run (CI)
#   ZARN_FUZZ_RUNS=10000000 scripts/fuzz.sh 7200 fuzz_scene   # stop at that many inputs
#   ZARN_FUZZ_FORK=3 scripts/fuzz.sh 3600 fuzz_scene   # three worker processes on one corpus
#
# A crash stops the run with a non-zero exit; libFuzzer's input is left in
# build/fuzz/crashes/TARGET/. With workers (ZARN_FUZZ_FORK) the run goes on
# past a crash, a timeout or an out-of-memory input, keeping every one, and
# fails at its end; ZARN_FUZZ_RUNS then counts the inputs of all workers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
shift || true
build="$root/build/fuzz"
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_scene fuzz_scenario fuzz_prefs fuzz_input_bindings fuzz_asset_manifest fuzz_text_tables)
fi

"$root/scripts/setup.sh"
opt="${ZARN_FUZZ_OPT:--O1}"
case "$opt" in -O0 | -O1 | -O2 | -O3) ;; *) echo "fuzz.sh: ZARN_FUZZ_OPT must be -O0 to -O3" >&2; exit 2 ;; esac
runs="${ZARN_FUZZ_RUNS:--1}"
if ! [[ "$runs" =~ ^(-1|[1-9][0-9]{0,11})$ ]]; then
  echo "fuzz.sh: ZARN_FUZZ_RUNS must be a count of inputs" >&2
  exit 2
fi
fork="${ZARN_FUZZ_FORK:-0}"
if ! [[ "$fork" =~ ^[0-9]{1,2}$ ]]; then
  echo "fuzz.sh: ZARN_FUZZ_FORK must be a number of workers" >&2
  exit 2
fi
CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only $opt" -DZARN_FUZZ=ON -DZARN_TESTS=OFF -DZARN_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# Seeds: every file of its kind in content/ and tests/.
seed() {
  local target="$1"
  local dir="$build/corpus/$target"
  mkdir -p "$dir"
  case "$target" in
    fuzz_scene)
      # A scene with its parts, in the target's form: the parts after "===".
      for f in "$root"/content/scenes/*.json "$root"/tests/*/*.content/scenes/*.json \
        "$root"/tests/platform/window/content/scenes/*.json; do
        [ -f "$f" ] || continue
        local name="${f#"$root"/}"
        local parts="${f%.json}"
        if [ -d "$parts" ]; then
          {
            local i=0 list="" p
            for p in "$parts"/*.json; do i=$((i + 1)); list="$list\"P/$i\", "; done
            sed "s#\"include\": *\[[^]]*\]#\"include\": [${list%, }]#" "$f"
            for p in "$parts"/*.json; do printf '\n===\n'; cat "$p"; done
          } >"$dir/${name//\//_}"
        else
          cp "$f" "$dir/${name//\//_}"
        fi
      done
      # Every object and template of the game's scenes and their parts as a
      # scene of its own as well: libFuzzer cuts a seed at -max_len, which
      # leaves the large scenes a broken prefix, and a small input reaches
      # each component's fields in a millisecond instead of a whole scene's
      # load. Without python3 the whole scenes are the only seeds.
      if command -v python3 >/dev/null; then
        python3 - "$root/content/scenes" "$dir" <<'EOF'
import json, pathlib, sys
src, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
for f in sorted(src.rglob("*.json")):
    try:
        doc = json.loads(f.read_text())
    except ValueError:
        continue
    if not isinstance(doc, dict):
        continue
    name = "_".join(f.relative_to(src).with_suffix("").parts)
    for key in ("objects", "templates"):
        for i, o in enumerate(doc.get(key) or []):
            text = json.dumps({key: [o]}, ensure_ascii=False)
            if len(text.encode()) <= 65536:
                (out / f"one_{name}_{key}_{i}.json").write_text(text)
EOF
      fi
      ;;
    fuzz_scenario)
      find "$root/tests/scenarios" -name '*.zsc' -exec cp {} "$dir/" \; ;;
    fuzz_prefs)
      cp "$root"/fuzz/seeds/prefs/* "$dir/" ;;
    fuzz_input_bindings)
      for f in "$root/content/input.json" "$root"/tests/*/*.content/input.json; do
        if [ -f "$f" ]; then cp "$f" "$dir/$(echo "${f#"$root"/}" | tr / _)"; fi
      done
      ;;
    fuzz_asset_manifest)
      if [ -f "$root/content/assets.json" ]; then cp "$root/content/assets.json" "$dir/"; fi
      cp "$root"/content/assets/*.json "$dir/" ;;
    fuzz_text_tables)
      local i=0 f
      for f in subtitles notifications notes hud title; do
        { printf "\\x$(printf %02x $i)"; cat "$root/content/texts/$f.json"; } >"$dir/$f.json"
        i=$((i + 1))
      done
      ;;
  esac
  return 0
}

run() {
  local target="$1"
  local regressions="$root/fuzz/regressions/$target"
  local crashes="$build/crashes/$target"
  mkdir -p "$crashes"
  seed "$target"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$build/fuzz/$target" -runs=0 "$regressions"/* >"$build/$target.regressions.log" 2>&1 || {
      cat "$build/$target.regressions.log"
      echo "fuzz: $target: a kept regression input fails again" >&2
      return 1
    }
  fi
  local mode=()
  if ((fork > 0)); then mode=(-fork="$fork" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1); fi
  local before
  before="$(find "$crashes" -type f | wc -l)"
  "$build/fuzz/$target" "$build/corpus/$target" "${mode[@]}" -max_total_time="$seconds" -runs="$runs" \
    -timeout=10 -rss_limit_mb=2560 -max_len=65536 -dict="$root/fuzz/json.dict" -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$build/$target.log" 2>&1 || {
    tail -n 60 "$build/$target.log"
    echo "fuzz: $target: crash, input in $crashes/" >&2
    return 1
  }
  if (($(find "$crashes" -type f | wc -l) > before)); then
    grep -E 'ERROR|runtime error|==[0-9]+==' "$build/$target.log" | head -n 20
    echo "fuzz: $target: a worker crashed, inputs in $crashes/" >&2
    return 1
  fi
  local execs
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$')"
  # Workers: the run's own count of every worker's inputs, on its last line of figures.
  local took
  took="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$build/$target.log" | grep -o '[0-9]* second' | grep -o '[0-9]*')"
  if ((fork > 0)); then
    local last
    last="$(grep -E '^#[0-9]+: cov' "$build/$target.log" | tail -n 1)"
    execs="$(grep -oE '^#[0-9]+' <<<"$last" | tr -d '#')"
    took="$(grep -oE 'time: [0-9]+s' <<<"$last" | grep -oE '[0-9]+')"
  fi
  echo "fuzz: $target: ${execs:-?} executions in ${took:-$seconds} s, no crash"
}

jobs="${ZARN_FUZZ_JOBS:-1}"
status=0
if ((jobs > 1)); then
  pids=()
  for t in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n || status=1; done
    run "$t" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for t in "${targets[@]}"; do run "$t" || status=1; done
fi
exit "$status"
