#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent: asks apt only for what is missing. Must run as root (or with sudo available).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# Ctrl+C ends the set-up with the step it interrupted, whatever that step's
# status: the interrupted query below must not pass for an answer.
trap 'exit 130' INT

mapfile -t wanted < <(grep -Ev '^\s*(#|$)' "$here/packages.txt")
# One question to the package database for all of them: each question reads
# the whole database. Status 1 only says that some package is unknown to it.
listing=""
status=0
listing="$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' -- "${wanted[@]}" 2>/dev/null)" || status=$?
((status <= 1)) || exit "$status"
declare -A installed=()
while read -r state name; do
    [[ $state == ii* ]] && installed[$name]=1
done <<<"$listing"
missing=()
for pkg in "${wanted[@]}"; do
    [[ -n ${installed[$pkg]:-} ]] || missing+=("$pkg")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=""
if [[ "$(id -u)" != 0 ]]; then
    sudo="sudo"
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
