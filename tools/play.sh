#!/bin/sh
# Starts a local visit to the demo game: `make play` runs this after the build.
#   sh tools/play.sh <path to qel> <game directory>
# The game directory is made when missing and gets a door drop file for a
# local caller. When the game has not been reset yet, it is set up first with
# the default answers to every question, so no question is asked.
set -e
qel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
samples=$(cd "$(dirname "$0")/.." && pwd)/sample
game=${2:-game}
player=${QEL_PLAYER:-Demo Player}

mkdir -p "$game"
cd "$game"

# The sample resource, help-topic and screen files, where the sysop has none.
(cd "$samples" && find . -type f) | while read -r f; do
  if [ ! -e "$f" ]; then
    mkdir -p "$(dirname "$f")"
    cp "$samples/$f" "$f"
  fi
done

# Door drop file: name, ANSI, IBM characters, screen lines, baud, port (0 is
# local), time limit in minutes. The seventh line must end with a line end.
printf '%s\r\n1\r\n1\r\n25\r\n38400\r\n0\r\n60\r\n' "$player" > DOORFILE.VX

if [ ! -f Data/System.II ]; then
  echo "Setting up the demo game in $game/ with the default answers..."
  "$qel" Reset -Reset.Defaults </dev/null >/dev/null 2>&1 ||
    echo "The game could not be set up; see $game/SYSOP.LOG."
fi

exec "$qel"
