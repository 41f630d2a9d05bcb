#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The mod files diff writes, validated against the JSON Schema shipped for text editors:
# a diff of two generated games (fields, texts, pairs and raw bytes), and an empty one.
# Usage: mod_schema_test.sh MAKE_GAME TARVEX_CLI SCHEMA
set -eu
make_game=$1 cli=$2 schema=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_game" --build 2 --seed 1 --out "$work/a" >/dev/null
"$make_game" --build 2 --seed 2 --out "$work/b" >/dev/null
"$cli" diff "$work/a/kdl.exe" "$work/b/kdl.exe" --format json -o "$work/ab.json" || [ $? -eq 1 ]
"$cli" diff "$work/a/kdl.exe" "$work/a/kdl.exe" --format json -o "$work/aa.json"
/usr/bin/python3 - "$schema" "$work/ab.json" "$work/aa.json" <<'PY'
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
kinds = set()
for path in sys.argv[2:]:
    mod = json.load(open(path, encoding="utf-8"))
    errors = list(validator.iter_errors(mod))
    for e in errors[:5]:
        print(f"{path}: {list(e.absolute_path)}: {e.message}", file=sys.stderr)
    if errors:
        sys.exit(1)
    kinds |= {k for c in mod["changes"] for k in c if k not in ("field", "from", "to")}
# The first diff holds every kind of entry a real one does.
for kind in ("item", "executable"):
    if kind not in kinds:
        print(f"no {kind} entry was checked", file=sys.stderr)
        sys.exit(1)
# A file the schema must refuse: an entry without its row.
bad = {"build": {"row": 2}, "changes": [{"field": "Weight", "from": 1, "to": 2}]}
if validator.is_valid(bad):
    print("the schema takes an entry without its row", file=sys.stderr)
    sys.exit(1)
PY
