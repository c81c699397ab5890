#!/bin/sh
# tools/setup.sh on a machine that lacks the program's packages: as a user
# who cannot install it prints the one apt-get line (with sudo only where
# there is a sudo) and fails without running apt-get; as root it installs
# them through apt-get. The machine is
# faked by a PATH that holds only stand-ins for id, apt-get, env and sudo.
#   sh tests/tools/setup_test.sh <source directory>
set -u
source_dir=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "$*" >> "%s/apt-get.log"\n' "$fake" > "$fake/apt-get"
ln -s "$(command -v env)" "$fake/env"
fail() { echo "FAIL: $*"; exit 1; }

printf '#!/bin/sh\necho 1000\n' > "$fake/id"
chmod +x "$fake/apt-get" "$fake/id"
# No sudo on the machine: the line is for root.
said=$(PATH=$fake /bin/sh "$source_dir/tools/setup.sh" program 2>&1)
[ $? -eq 1 ] || fail "a user who cannot install is not stopped"
echo "$said" | grep -qx '  apt-get install g++ cmake make' || fail "no apt-get line: $said"
echo "$said" | grep -q 'as root' || fail "not told to be root: $said"
echo "$said" | grep -q sudo && fail "sudo named on a machine without it: $said"
# A sudo that asks for a password: the line uses it.
printf '#!/bin/sh\nexit 1\n' > "$fake/sudo"
chmod +x "$fake/sudo"
said=$(PATH=$fake /bin/sh "$source_dir/tools/setup.sh" program 2>&1)
[ $? -eq 1 ] || fail "a user whose sudo needs a password is not stopped"
echo "$said" | grep -qx '  sudo apt-get install g++ cmake make' || fail "no sudo apt-get line: $said"
rm "$fake/sudo"
[ ! -e "$fake/apt-get.log" ] || fail "apt-get ran: $(cat "$fake/apt-get.log")"

printf '#!/bin/sh\necho 0\n' > "$fake/id"
PATH=$fake /bin/sh "$source_dir/tools/setup.sh" program >/dev/null 2>&1 || fail "root did not install"
grep -qx 'install -y -qq g++ cmake make' "$fake/apt-get.log" || fail "apt-get was run as: $(cat "$fake/apt-get.log")"
echo "PASS"
