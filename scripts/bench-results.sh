#!/usr/bin/env bash
# bench-results.sh TABLE FIGURES: writes on its output the figures file (bench/results.md) of a run of
# every benchmark. TABLE is bench/README.md, whose table gives each ratio its goal; FIGURES holds the
# lines the benchmarks printed, each after its program's name. The run's facts come in BENCH_STARTED,
# BENCH_RUNS, BENCH_COMMIT, BENCH_COMPILER, BENCH_CORES, BENCH_LOAD_START, BENCH_LOAD_END and
# BENCH_FAILED (the programs that ended in error).
set -euo pipefail
# The figures are read and written with a decimal point, whatever the user's regional settings.
export LC_ALL=C
exec awk -v started="${BENCH_STARTED-}" -v runs="${BENCH_RUNS-}" -v commit="${BENCH_COMMIT-}" \
    -v compiler="${BENCH_COMPILER-}" -v cores="${BENCH_CORES-}" -v load_start="${BENCH_LOAD_START-}" \
    -v load_end="${BENCH_LOAD_END-}" -v failed="${BENCH_FAILED-}" '
  function sorted(list, n,   v, i, j, t) {          # the values of a list "a, b, c", in order
    n = split(list, v, ", ")
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    for (i = 1; i <= n; i++) s[i] = v[i]
    return n
  }
  function median(list,   n) {
    n = sorted(list)
    return n % 2 ? s[(n + 1) / 2] : sprintf("%.2f", (s[n / 2] + s[n / 2 + 1]) / 2)
  }
  # The goals, from the README table: | `ratio` | what | size | goal |
  FILENAME == ARGV[1] {
    if ($0 ~ /^\| `[A-Za-z0-9_.\/-]+` \|/) {
      n = split($0, c, "|"); name = c[2]; gsub(/[ `]/, "", name); g = c[n - 1]; gsub(/ /, "", g); goal[name] = g
      listed[++goals] = name
    }
    next
  }
  # The figures: "program name: median (rounds low to high, n rounds)" or "program name: value"
  {
    program = $1; name = $2; sub(/:$/, "", name)
    if ($4 == "(rounds") {
      lo = $5; hi = $7; sub(/,$/, "", hi)
      if (!(name in value)) { order[++count] = name; value[name] = $3; low[name] = lo; high[name] = hi }
      else value[name] = value[name] ", " $3
      if (lo + 0 < low[name] + 0) low[name] = lo
      if (hi + 0 > high[name] + 0) high[name] = hi
      rounds[name] += $8
    } else {
      line = $0; sub(/^[^ ]+ /, "", line); label = program " " line; sub(/:.*/, "", label)
      if (!(label in seen)) { seen[label] = 1; other[++others] = program ": " line }
    }
  }
  END {
    print "# Benchmark figures"
    print ""
    print "Written by `scripts/bench.sh` at its last run of every benchmark (`bench/README.md` says how to read"
    print "them); a new run rewrites this file."
    print ""
    print "- Run: " started ", " runs " run(s) of each benchmark, commit " commit
    print "- Build: Release, " compiler
    print "- Cores: " cores "; the machine'"'"'s load average " load_start " at the start, " load_end " at the end"
    print ""
    print "| ratio | goal | median | each run | lowest round | highest round | rounds | within goal |"
    print "|---|---|---|---|---|---|---|---|"
    above = 0
    for (i = 1; i <= count; i++) {
      name = order[i]; m = median(value[name]); g = (name in goal) ? goal[name] : "none"
      within = g == "none" ? "no goal" : (m + 0 <= g + 0 ? "yes" : "no")
      if (within != "yes") above++
      printf "| `%s` | %s | %s | %s | %s | %s | %d | %s |\n", name, g, m, value[name], low[name], high[name], rounds[name], within
    }
    # A ratio of the table that no run printed (its benchmark failed) is no ratio within its goal.
    for (i = 1; i <= goals; i++)
      if (!(listed[i] in value)) {
        printf "| `%s` | %s | none | none | | | 0 | no figure |\n", listed[i], goal[listed[i]]
        above++
      }
    print ""
    print (above ? above " ratio(s) not within the goal." : "Every ratio within its goal.")
    if (failed != "") print "Ended with an error, their figures missing or partial: " failed "."
    if (others) {
      print ""
      print "Other figures the benchmarks print (memory in KiB, statements a run, rows held), as the first run gave them:"
      print ""
      for (i = 1; i <= others; i++) print "- " other[i]
    }
  }
' "$@"
