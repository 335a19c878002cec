#!/bin/sh
# Builds the test jars from the sources in src/ (Debian's default-jdk-headless: javac and jar).
# The jars are committed, so the tests need no JDK; run this again after changing a source.
# The stand-ins of the annotations and of CraftTweaker's item stack are compiled but not put in
# any jar (the annotation reader needs only their names).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
javac --release 8 -g -parameters -d "$out" $(find "$here/src" -name '*.java' | sort) 2>&1 |
  grep -v 'bootstrap classpath\|^warning\|^1 warning' || true
cp "$here/src/othermod/mcmod.info" "$out/mcmod.info"
# Entries in a fixed order and time, so that the same sources give the same jar.
find "$out" -exec touch -d '2020-01-01 00:00:00' {} +
(cd "$out" && jar --create --no-manifest --file "$here/testmod.jar" $(find testmod -name '*.class' | sort))
(cd "$out" && jar --create --no-manifest --file "$here/othermod.jar" mcmod.info othermod/OtherMod.class)
