#!/usr/bin/env python3
"""Turns the analytics lines of one headless run per level into the level report:
levels.md with a table of every level and the checks, and PNG plots of the difficulty
curve (time, obstacles, cuts per level) drawn with matplotlib.

usage: level_report.py FROM TO RUNS_DIR OUT_DIR   (RUNS_DIR holds N.jsonl and N.out)
Exit status 1 when a level was not won or its groom was not happy."""

import json
import os
import sys


def read_level(runs, level):
    """The finish and tally lines of a level's run, or None where they are missing."""
    finish = tally = None
    path = os.path.join(runs, "%d.jsonl" % level)
    if os.path.exists(path):
        with open(path) as lines:
            for line in lines:
                event = json.loads(line)
                if event.get("level") != level:
                    continue
                if event["event"] == "level_finish" and finish is None:
                    finish = event
                elif event["event"] == "level_tally" and tally is None:
                    tally = event
    return finish, tally


def fault(finish, tally):
    if finish is None or tally is None:
        return "never finished"
    if finish["result"] != "win":
        return "lost at %d%%" % finish["progress"]
    if tally["groom"] != "happy":
        return "groom %s (veil %d)" % (tally["groom"] or "absent", tally["veil"])
    return ""


def plot(out, rows):
    os.environ.setdefault("MPLBACKEND", "Agg")
    import matplotlib.pyplot as plt  # only needed for the pictures

    levels = [r["level"] for r in rows]
    figures = [
        ("levels-time.png", "Time to the finish", "seconds", [r["time"] for r in rows]),
        ("levels-obstacles.png", "Obstacles and holes on the road", "count",
         [r["obstacles"] for r in rows], [r["holes"] for r in rows]),
        ("levels-cuts.png", "Cuts the autopilot took", "cuts", [r["cuts"] for r in rows]),
    ]
    names = []
    for name, title, unit, *series in figures:
        fig, ax = plt.subplots(figsize=(8, 3.2), dpi=100)
        if len(series) == 2:
            ax.bar(levels, series[0], color="#c0392b", label="obstacles")
            ax.bar(levels, series[1], bottom=series[0], color="#2c3e50", label="holes")
            ax.legend(loc="upper left")
        else:
            ax.plot(levels, series[0], marker="o", markersize=3, color="#8e44ad")
        ax.set_title(title)
        ax.set_xlabel("level")
        ax.set_ylabel(unit)
        ax.grid(alpha=0.3)
        fig.tight_layout()
        fig.savefig(os.path.join(out, name))
        plt.close(fig)
        names.append(name)
    return names


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    first, last, runs, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
    rows, faults = [], []
    for level in range(first, last + 1):
        finish, tally = read_level(runs, level)
        problem = fault(finish, tally)
        if problem:
            faults.append("level %d: %s" % (level, problem))
        row = {"level": level, "fault": problem, "result": "—", "time": 0, "progress": 0, "score": 0, "cuts": 0,
               "pickups": 0, "pickupsAvailable": 0, "obstacles": 0, "holes": 0, "veil": 0, "groom": "—"}
        if finish:
            row.update(result=finish["result"], time=finish["time"], progress=finish["progress"])
        if tally:
            row.update({k: tally[k] for k in ("score", "cuts", "pickups", "pickupsAvailable", "obstacles", "holes",
                                              "veil")})
            row["groom"] = tally["groom"] or "—"
        rows.append(row)

    plots = [] if os.environ.get("LEVEL_REPORT_PLOTS") == "0" else plot(out, rows)
    lines = [
        "# Level report",
        "",
        "Levels %d–%d, each played headless by the autopilot from its start (`scripts/level-report.sh %d %d`)."
        % (first, last, first, last),
        "Levels 1–10 are authored; from 11 on they are generated along the difficulty curve in",
        "`content/generation/pieces.json`. A level passes when the autopilot wins it and the groom is happy.",
        "",
        "**%s**" % ("Every level passes." if not faults else "%d level(s) fail: %s." % (len(faults), "; ".join(faults))),
        "",
    ]
    lines += ["![%s](%s)" % (name[:-4], name) for name in plots]
    lines += [
        "",
        "| level | result | time (s) | progress | score | cuts | pick-ups | veil | obstacles | holes | groom |",
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---|",
    ]
    for r in rows:
        lines.append("| %d | %s | %.0f | %d%% | %d | %d | %d/%d | %d | %d | %d | %s |" % (
            r["level"], r["result"] + (" (%s)" % r["fault"] if r["fault"] else ""), r["time"], r["progress"],
            r["score"], r["cuts"], r["pickups"], r["pickupsAvailable"], r["veil"], r["obstacles"], r["holes"],
            r["groom"]))
    with open(os.path.join(out, "levels.md"), "w") as report:
        report.write("\n".join(lines) + "\n")
    for line in faults:
        print(line, file=sys.stderr)
    print("%d levels, %d failing; report in %s" % (len(rows), len(faults), os.path.join(out, "levels.md")))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
